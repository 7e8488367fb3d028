#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_folder.h"

namespace QLN {
namespace {

bool Parse(std::vector<const char*> words, CommandLine& options, std::string& error)
{
    words.insert(words.begin(), "quelmarin");
    return ParseCommandLine(static_cast<int>(words.size()), words.data(), options, error);
}

TEST(CommandLine, ReadsEveryOption)
{
    CommandLine options;
    std::string error;
    ASSERT_TRUE(Parse({"--data", "d", "--user-dir", "u", "--windowed", "--headless", "--frames", "90", "--input",
                       "in.txt", "--seed", "7", "--screenshot", "3:a.png", "--screenshot", "9:b:c.png"},
                      options, error))
        << error;
    EXPECT_EQ(options.dataFolder, "d");
    EXPECT_EQ(options.userFolder, "u");
    EXPECT_TRUE(options.windowed);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.inputFile, "in.txt");
    EXPECT_EQ(options.seed, 7u);
    ASSERT_EQ(options.screenshots.size(), 2u);
    EXPECT_EQ(options.screenshots[1].frame, 9);
    EXPECT_EQ(options.screenshots[1].path, "b:c.png");
}

struct RefusedCase {
    std::vector<const char*> words;
    const char* error;
};

TEST(CommandLine, RefusesMistakesNamingTheOption)
{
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
    std::vector<const char*> words;   // "@" stands for the test's folder
    const char* error;                // empty: accepted
};

TEST(CommandLine, OutputFilesAreCheckedBeforeTheGameStarts)
{
    QLN::Testing::CTestFolder folder;
    folder.Put("taken/file.txt", "");
    const OutputCase cases[] = {
        {"files in a folder that exists", {"--scene-log", "@/s.txt", "--sound-log", "@/taken/file.txt", "--screenshot", "1:@/a.png"}, ""},
        {"the null device", {"--scene-log", "/dev/null"}, ""},
        {"scene log in a missing folder", {"--scene-log", "@/no/s.txt"}, "--scene-log: cannot write @/no/s.txt: No such file or directory"},
        {"sound log onto a folder", {"--sound-log", "@/taken"}, "--sound-log: cannot write @/taken: Is a directory"},
        {"sound log under a file", {"--sound-log", "@/taken/file.txt/s.txt"}, "--sound-log: cannot write @/taken/file.txt/s.txt: Not a directory"},
        {"second screenshot in a missing folder", {"--screenshot", "1:@/a.png", "--screenshot", "2:@/no/b.png"}, "--screenshot: cannot write @/no/b.png: No such file or directory"},
    };
    const auto withFolder = [&folder](std::string text) {
        for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1))
            text.replace(at, 1, folder.Path().string());
        return text;
    };
    for (const OutputCase& test : cases) {
        std::vector<std::string> words;
        for (const char* word : test.words) words.push_back(withFolder(word));
        std::vector<const char*> pointers;
        for (const std::string& word : words) pointers.push_back(word.c_str());
        CommandLine options;
        std::string error;
        ASSERT_TRUE(Parse(pointers, options, error)) << test.name << ": " << error;
        const bool accepted = CheckOutputFiles(options, error);
        EXPECT_EQ(accepted, *test.error == '\0') << test.name;
        if (!accepted) {
            EXPECT_EQ(error, withFolder(test.error)) << test.name;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "s.txt")) << "the check creates nothing";
}

} // namespace
} // namespace QLN
