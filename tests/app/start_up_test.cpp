// What the real executable says when it cannot start: damaged data folders,
// no display, no home, command-line mistakes and unwritable output files.
// Each exits by itself with a non-zero code and one clear line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/game_command.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// The demo's config.xml, found relative to the game binary; the truncated-config cases copy their
// first bytes from it.
const fs::path DemoConfig = fs::path(QLN_GAME_BINARY).parent_path() / "../demo/data1/config.xml";

// Standard error without the data loaders' own notes ("qln: FILE: parse
// stopped ..."), which a damaged file may add; anything else, a sanitizer's
// report included, stays.
std::vector<std::string> GameLines(const std::string& errors)
{
    // Splits on '\n' with getline, so a last line without a newline is kept; empty input gives no
    // lines at all.
    std::vector<std::string> lines;
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("qln: ")) lines.push_back(line);
    return lines;
}

// Reads the whole file in binary and keeps at most `count` bytes; a missing or shorter file gives
// fewer bytes, which the damaged-data test checks before relying on them.
std::string FirstBytes(const fs::path& file, size_t count)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    return bytes.substr(0, count);
}

// Fixed seed 32, so every run writes the same bytes and the expected fault line stays the same.
std::string RandomBytes(size_t count)
{
    std::mt19937 generator(32);
    std::string bytes(count, '\0');
    // Each byte keeps only the low 8 bits of one 32-bit draw.
    for (char& byte : bytes) byte = static_cast<char>(generator());
    return bytes;
}

// Each test gets its own folder_; UserDir sends the game's settings into "user" inside it, and Run
// hands the environment and argument strings to RunGame along with that folder.
class StartUp : public ::testing::Test {
protected:
    fs::path Path(const std::string& name) const { return folder_ / name; }
    std::string UserDir() const { return "--user-dir " + Path("user").string(); }
    QLN::Testing::GameExit Run(const std::string& environment, const std::string& arguments) const
    {
        return QLN::Testing::RunGame(folder_.Path(), environment, arguments);
    }

    QLN::Testing::CTestFolder folder_;
};

// Each case makes the data folder "data" inside the test's folder.
struct DataCase {
    // Used as the test's name suffix and by PrintTo.
    const char* name;
    // Builds the broken data under the test's folder; MissingFolder builds nothing.
    std::function<void(const QLN::Testing::CTestFolder& folder)> make;
    // The text expected after "cannot read the game data in DATA/: ".
    const char* fault;
};

// The three truncated or random configs expect different lists of missing GUI entries, so they pin
// how far parsing gets.
const DataCase DataCases[] = {
    {"MissingFolder", [](const auto&) {}, "the folder does not exist"},
    {"EmptyFolder", [](const auto& folder) { fs::create_directory(folder / "data"); }, "data1/config.xml is missing"},
    {"EmptyDataOne", [](const auto& folder) { fs::create_directories(folder / "data/data1"); },
     "data1/config.xml is missing"},
    {"FileInPlaceOfTheFolder", [](const auto& folder) { folder.Put("data", "x"); }, "it is not a folder"},
    {"FolderSymlinkLoop", [](const auto& folder) { fs::create_directory_symlink("data", folder / "data"); },
     "the folder cannot be opened (Too many levels of symbolic links)"},
    {"ConfigSymlinkLoop",
     [](const auto& folder) {
         // The link target is the link's own name, so resolving it loops.
         fs::create_directories(folder / "data/data1");
         fs::create_symlink("config.xml", folder / "data/data1/config.xml");
     },
     "data1/config.xml cannot be opened (Too many levels of symbolic links)"},
    {"FolderInPlaceOfConfig", [](const auto& folder) { fs::create_directories(folder / "data/data1/config.xml"); },
     "data1/config.xml is a folder"},
    // Nothing ever writes into it: opening it for reading would wait for ever.
    {"FifoInPlaceOfConfig",
     [](const auto& folder) {
         fs::create_directories(folder / "data/data1");
         // An ASSERT in this lambda returns only from the lambda; the failure is still recorded
         // and the game still runs.
         ASSERT_EQ(mkfifo((folder / "data/data1/config.xml").c_str(), 0600), 0);
     },
     "data1/config.xml is not a regular file"},
    {"ConfigCutAt400Bytes",
     [](const auto& folder) { folder.Put("data/data1/config.xml", FirstBytes(DemoConfig, 400)); },
     "data1/config.xml is damaged: it names no file for TITLE_GUI"},
    {"ConfigCutAt100Bytes",
     [](const auto& folder) { folder.Put("data/data1/config.xml", FirstBytes(DemoConfig, 100)); },
     "data1/config.xml is damaged: it names no file for GUI, TITLE_GUI"},
    {"RandomConfig", [](const auto& folder) { folder.Put("data/data1/config.xml", RandomBytes(5000)); },
     "data1/config.xml is damaged: it names no file for GUI, TITLE_GUI"},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DataCase& test, std::ostream* out) { *out << test.name; }

// The fixture supplies the folder and Run; the parameter supplies one DataCase.
class DamagedData : public StartUp, public testing::WithParamInterface<DataCase> {};

TEST_P(DamagedData, ExitsWithOneLineNamingTheFault)
{
    // Without 100 real bytes, the cut-config cases would test an empty file instead.
    ASSERT_EQ(FirstBytes(DemoConfig, 100).size(), 100u) << "the demo data is built beside the game";
    GetParam().make(folder_);
    const QLN::Testing::GameExit exit =
        Run("", "--headless --frames 100 " + UserDir() + " --data " + Path("data").string());
    EXPECT_EQ(exit.code, 1);
    // The folder is named with a trailing slash, and exactly one line is expected besides the
    // loaders' own "qln: " notes.
    const std::vector<std::string> expected = {"quelmarin: cannot read the game data in " + Path("data/").string() +
                                               ": " + GetParam().fault};
    EXPECT_EQ(GameLines(exit.errors), expected);
}

// The name generator uses param.name, so listings show e.g. StartUp/DamagedData.RandomConfig.
INSTANTIATE_TEST_SUITE_P(StartUp, DamagedData, testing::ValuesIn(DataCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, WithoutADisplayExitsInsteadOfRunningInvisibly)
{
    // The -u entries remove all three display variables, so a --windowed run has nowhere to open.
    const QLN::Testing::GameExit exit =
        Run("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--windowed --frames 100 " + UserDir());
    EXPECT_EQ(exit.code, 1);
    const std::vector<std::string> lines = GameLines(exit.errors);
    // Asserted first so lines[0] is never read from an empty vector.
    ASSERT_EQ(lines.size(), 1u) << exit.errors;
    // starts_with leaves room for any detail after the fixed advice.
    EXPECT_TRUE(lines[0].starts_with("quelmarin: no display: run under a desktop, under xvfb-run, or with --headless"))
        << lines[0];
}

TEST_F(StartUp, EmptyXdgDataHomeMeansTheFolderUnderHome)
{
    const QLN::Testing::GameExit exit =
        Run("XDG_DATA_HOME= HOME=" + Path("home").string(), "--headless --frames 3");
    EXPECT_EQ(exit.code, 0) << exit.errors;
    EXPECT_TRUE(fs::is_regular_file(Path("home/.local/share/quelmarin/config.ini")));
}

TEST_F(StartUp, WithoutAHomeAndNoUserDirExitsBeforeWritingAnything)
{
    // Both an unset HOME and an empty HOME with a relative XDG_DATA_HOME count as having no home,
    // and both give the same line.
    for (const char* environment : {"-u HOME -u XDG_DATA_HOME", "HOME= XDG_DATA_HOME=relative"}) {
        const QLN::Testing::GameExit exit = Run(environment, "--headless --frames 3");
        EXPECT_EQ(exit.code, 1) << environment;
        const std::vector<std::string> expected = {
            "quelmarin: no folder for the settings: HOME is not set to an absolute path (set HOME or XDG_DATA_HOME, or "
            "give --user-dir)"};
        EXPECT_EQ(GameLines(exit.errors), expected) << environment;
    }
}

// Command-line mistakes exit with 2 before the game starts.
TEST_F(StartUp, CommandLineMistakesExitWithTwoBeforeTheGameStarts)
{
    struct Case {
        std::string arguments;
        std::string line;
    };
    const std::string folder = folder_.Path().string();
    // The --input case has no --headless; the three log cases point into a missing folder or at a
    // directory.
    const Case cases[] = {
        {"--headless --frames 1 --no-such-option", "quelmarin: unknown option: --no-such-option"},
        {"--headless --data --frames 3", "quelmarin: --data needs a value"},
        {"--input " + folder + "/missing.txt --frames 3", "quelmarin: --input needs --headless"},
        {"--headless --frames 3 --scene-log " + folder + "/no/scenes.txt",
         "quelmarin: --scene-log: cannot write " + folder + "/no/scenes.txt: No such file or directory"},
        {"--headless --frames 3 --sound-log " + folder,
         "quelmarin: --sound-log: cannot write " + folder + ": Is a directory"},
        {"--headless --frames 3 --screenshot 2:" + folder + "/no/shot.png",
         "quelmarin: --screenshot: cannot write " + folder + "/no/shot.png: No such file or directory"},
    };
    for (const Case& test : cases) {
        // UserDir comes first, so "user/config.ini" can only appear if the game really started.
        const QLN::Testing::GameExit exit = Run("", UserDir() + " " + test.arguments);
        EXPECT_EQ(exit.code, 2) << test.arguments;
        ASSERT_FALSE(exit.errors.empty()) << test.arguments;
        // Only the first line is compared; when there is no '\n', find gives npos and the whole
        // text is used.
        EXPECT_EQ(exit.errors.substr(0, exit.errors.find('\n')), test.line);
        // The absence of config.ini shows the mistake was caught before any settings were written.
        EXPECT_FALSE(fs::exists(Path("user/config.ini"))) << "the game started for " << test.arguments;
    }
}

} // namespace
