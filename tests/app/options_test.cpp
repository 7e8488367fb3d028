/*
 * Tests the command-line parser and the output-file check that runs after it. Parse builds an
 * argv-style array from a word list and hands it to ParseCommandLine, and each test reads the
 * filled CommandLine or the error text. Refused input must fail with an exact message that names
 * the faulty option. Output paths go to CheckOutputFiles only after a successful parse, inside a
 * temporary folder, and the check must not create any file.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_folder.h"

namespace QLN {
namespace {

// The vector is taken by value, so the insert below leaves the caller's list untouched, and the
// pointers in it must outlive the call.
bool Parse(std::vector<const char*> words, CommandLine& options, std::string& error)
{
    // The first slot is the program name in argc/argv form, so the test's words go through as real
    // options; without it "stray" below would not reach the parser as an option.
    words.insert(words.begin(), "quelmarin");
    return ParseCommandLine(static_cast<int>(words.size()), words.data(), options, error);
}

TEST(CommandLine, ReadsEveryOption)
{
    CommandLine options;
    std::string error;
    // "--draw-every 0" is accepted here because "--headless" is present, while "--frames" must be
    // at least 1 and "--seed" must not be negative (see the refused cases).
    ASSERT_TRUE(Parse({"--data", "d", "--user-dir", "u", "--windowed", "--headless", "--frames", "90", "--input",
                       "in.txt", "--stage-log", "l.txt", "--stage", "data1/stage/t02.xml", "--seed", "7", "--screenshot",
                       "3:a.png", "--screenshot", "9:b:c.png", "--battle-log", "battle.txt", "--campaign-log", "c.txt",
                       "--draw-every", "0"},
                      options, error))
        << error;
    EXPECT_EQ(options.dataFolder, "d");
    EXPECT_EQ(options.userFolder, "u");
    EXPECT_TRUE(options.windowed);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.inputFile, "in.txt");
    EXPECT_EQ(options.stageLogFile, "l.txt");
    EXPECT_EQ(options.stageFile, "data1/stage/t02.xml");
    EXPECT_EQ(options.battleLogFile, "battle.txt");
    EXPECT_EQ(options.campaignLogFile, "c.txt");
    EXPECT_EQ(options.drawEvery, 0);
    EXPECT_EQ(options.seed, 7u);
    ASSERT_EQ(options.screenshots.size(), 2u);
    // The screenshot value splits at its first colon only, so "9:b:c.png" gives frame 9 and the
    // path "b:c.png".
    EXPECT_EQ(options.screenshots[1].frame, 9);
    EXPECT_EQ(options.screenshots[1].path, "b:c.png");
}

TEST(CommandLine, ReadsTheExchangeFile)
{
    CommandLine options;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--exchange", "hit.txt"}, options, error)) << error;
    EXPECT_EQ(options.exchangeFile, "hit.txt");
}

struct RefusedCase {
    std::vector<const char*> words;
    const char* error;
};

TEST(CommandLine, RefusesMistakesNamingTheOption)
{
    // A following word that starts with "--" counts as a missing value: "--data --headless" and
    // "--scene-log --frames 3" both report the first option. Screenshot frames start at 1, and
    // "--input" and "--draw-every" need "--headless" even when "--windowed" is given.
    const RefusedCase cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--data", "--headless"}, "--data needs a value"},
        {{"--headless", "--data"}, "--data needs a value"},
        {{"--scene-log", "--frames", "3"}, "--scene-log needs a value"},
        {{"--frames", "0"}, "bad value for --frames: 0"},
        {{"--frames", "x"}, "bad value for --frames: x"},
        {{"--seed", "-1"}, "bad value for --seed: -1"},
        {{"--screenshot", "a.png"}, "bad value for --screenshot: a.png"},
        {{"--screenshot", "0:a.png"}, "bad value for --screenshot: 0:a.png"},
        {{"--unknown"}, "unknown option: --unknown"},
        {{"stray"}, "unknown option: stray"},
        {{"--input", "in.txt"}, "--input needs --headless"},
        {{"--windowed", "--input", "in.txt"}, "--input needs --headless"},
        {{"--stage", "s.xml", "--exchange", "e.txt"}, "--stage and --exchange exclude each other"},
        {{"--headless", "--draw-every", "-1"}, "bad value for --draw-every: -1"},
        {{"--draw-every", "3"}, "--draw-every needs --headless"},
    };
    for (const RefusedCase& test : cases) {
        CommandLine options;
        std::string error;
        EXPECT_FALSE(Parse(test.words, options, error)) << test.error;
        EXPECT_EQ(error, test.error);
    }
}

struct OutputCase {
    const char* name;
    std::vector<std::string> words;
    std::string error;   // empty: accepted
};

TEST(CommandLine, OutputFilesAreCheckedBeforeTheGameStarts)
{
    // "taken" is both an existing folder and the parent of a file, which gives the "Is a
    // directory" and "Not a directory" cases.
    QLN::Testing::CTestFolder folder;
    folder.Put("taken/file.txt", "");
    const std::string at = folder.Path().string();
    const OutputCase cases[] = {
        {"files in a folder that exists",
         {"--scene-log", at + "/s.txt", "--sound-log", at + "/taken/file.txt", "--screenshot", "1:" + at + "/a.png"},
         ""},
        {"the null device", {"--scene-log", "/dev/null"}, ""},
        {"stage log in a missing folder", {"--stage-log", at + "/no/l.txt"},
         "--stage-log: cannot write " + at + "/no/l.txt: No such file or directory"},
        {"scene log in a missing folder", {"--scene-log", at + "/no/s.txt"},
         "--scene-log: cannot write " + at + "/no/s.txt: No such file or directory"},
        {"sound log onto a folder", {"--sound-log", at + "/taken"},
         "--sound-log: cannot write " + at + "/taken: Is a directory"},
        {"sound log under a file", {"--sound-log", at + "/taken/file.txt/s.txt"},
         "--sound-log: cannot write " + at + "/taken/file.txt/s.txt: Not a directory"},
        {"campaign log in a missing folder", {"--campaign-log", at + "/no/c.txt"},
         "--campaign-log: cannot write " + at + "/no/c.txt: No such file or directory"},
        {"battle log in a missing folder", {"--battle-log", at + "/no/b.txt"},
         "--battle-log: cannot write " + at + "/no/b.txt: No such file or directory"},
        {"second screenshot in a missing folder",
         {"--screenshot", "1:" + at + "/a.png", "--screenshot", "2:" + at + "/no/b.png"},
         "--screenshot: cannot write " + at + "/no/b.png: No such file or directory"},
    };
    for (const OutputCase& test : cases) {
        std::vector<const char*> words;
        // The c_str pointers stay valid because test.words outlives this iteration.
        for (const std::string& word : test.words) words.push_back(word.c_str());
        CommandLine options;
        std::string error;
        // Every case parses; only CheckOutputFiles may refuse, naming the option, the path and the
        // system's error text.
        ASSERT_TRUE(Parse(words, options, error)) << test.name << ": " << error;
        // CheckOutputFiles returns true exactly when the case expects no error.
        EXPECT_EQ(CheckOutputFiles(options, error), test.error.empty()) << test.name;
        if (!test.error.empty()) {
            EXPECT_EQ(error, test.error) << test.name;
        }
    }
    // s.txt was a writable path in the first case, so its absence shows the check probed it
    // without leaving a file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "s.txt")) << "the check creates nothing";
}

} // namespace
} // namespace QLN
