// Runs the real executable in its window on a bare virtual X server (Xvfb,
// no window manager), as scripts/play starts it there, and compares what the
// X server shows with the game's own frame: the F4 round trip, the quit
// question and the start-up error that the game draws itself, and a second
// copy bringing the window back to the front. Keys come through xdotool,
// pictures through ImageMagick's import.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialog_box.h"
#include "platform/image_decoder.h"
#include "platform/text_codec.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using QLN::CFastPlane;

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr int FrameWidth = 640;
constexpr int FrameHeight = 480;
// The title is still from about frame 300 on, at any frame rate.
constexpr int StillTitleFrame = 400;

bool RunShell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Polls `condition` while the game and the X server work; false when it
// never held. The bound only stops a broken run.
bool WaitUntil(const std::function<bool()>& condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool LoadPicture(const fs::path& path, CFastPlane& picture)
{
    const std::string bytes = ReadFile(path);
    return !bytes.empty() && QLN::DecodeImage(bytes.data(), bytes.size(), picture);
}

// Pixels whose colour differs; every pixel when the sizes differ.
int CountDifferentPixels(const CFastPlane& a, const CFastPlane& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return FrameWidth * FrameHeight;
    int different = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x) different += ((a.GetPixel(x, y) ^ b.GetPixel(x, y)) & 0xFFFFFF) != 0;
    return different;
}

class GameWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RunShell("{ command -v Xvfb && command -v xdotool && command -v import; } > /dev/null"))
            << "needs Xvfb, xdotool and ImageMagick (scripts/install-deps)";
        StartXServer();
        if (HasFatalFailure()) return;
        // The pointer rests inside the window, off the title's menu: X gives
        // the keys to the window under it.
        ASSERT_TRUE(X("xdotool mousemove " + std::to_string(ScreenWidth / 2) + " " + std::to_string(ScreenHeight / 2)));
    }

    // Starts the demo and waits for its still title, kept as ownFrame_.
    void StartAtTheTitle()
    {
        StartGame("--screenshot " + std::to_string(StillTitleFrame) + ":" + Path("own.png").string());
        if (HasFatalFailure()) return;
        // Polled, not --sync: a search that meets a window SDL is just closing
        // dies of the X error, and the next one finds the game's window.
        ASSERT_TRUE(
            WaitUntil([&] { return GameExited() || X("xdotool search --name '^Quelmarin$' > /dev/null 2>&1"); }))
            << "the game's window never appeared";
        ASSERT_FALSE(GameExited()) << "the game ended before its window appeared; the game said: "
                                   << ReadFile(Path("game.log")) << "the X server "
                                   << (X("xdotool getmouselocation > /dev/null 2>&1") ? "answers" : "does not answer")
                                   << " and said: " << ReadFile(Path("xserver.log"));
        // Sixty frames a second reach the still title sooner.
        ASSERT_TRUE(X("xdotool key F6"));
        ASSERT_TRUE(WaitUntil([&] { return LoadPicture(Path("own.png"), ownFrame_); }))
            << "the game never reached frame " << StillTitleFrame;
    }

    void TearDown() override
    {
        if (!gameEnded_ && fs::exists(Path("game.pid"))) RunShell("kill -TERM " + ReadFile(Path("game.pid")));
        // The server is gone before the next test starts one.
        if (fs::exists(Path("xserver.pid"))) {
            std::string server = ReadFile(Path("xserver.pid"));
            while (!server.empty() && server.back() == '\n') server.pop_back();
            RunShell("kill " + server + "; for try in $(seq 100); do kill -0 " + server +
                     " 2>/dev/null || break; sleep 0.05; done");
        }
    }

    fs::path Path(const std::string& name) const { return folder_ / name; }

    void StartXServer()
    {
        // -noreset: the server stays as it was when its last client leaves, so
        // the game never connects to one that is starting over.
        ASSERT_TRUE(RunShell("Xvfb -displayfd 3 -noreset -screen 0 " + std::to_string(ScreenWidth) + "x" +
                             std::to_string(ScreenHeight) + "x24 3> " + Path("display").string() + " 2> " +
                             Path("xserver.log").string() + " & echo $! > " + Path("xserver.pid").string()));
        ASSERT_TRUE(WaitUntil([&] {
            display_ = ReadFile(Path("display"));
            return display_.ends_with('\n');
        })) << "Xvfb did not start: "
            << ReadFile(Path("xserver.log"));
        display_.pop_back();
    }

    // As scripts/play runs it on a virtual display: --windowed. The game's
    // exit code lands in game.rc. D-Bus, which SDL opens for the desktop,
    // keeps memory until exit that the leak checker of sanitizer builds
    // cannot trace to a caller, so leaks are left to the headless runs.
    void StartGame(const std::string& arguments)
    {
        const std::string game = "XDG_RUNTIME_DIR=" + folder_.Path().string() + " ASAN_OPTIONS=detect_leaks=0" +
                                 " timeout 120 " + QLN_GAME_BINARY + " --windowed --user-dir " +
                                 Path("user").string() + " " + arguments + " > " + Path("game.log").string() + " 2>&1";
        ASSERT_TRUE(X("(" + game + " & echo $! > " + Path("game.pid").string() + "; wait $!; echo $? > " +
                      Path("game.rc").string() + ") &"));
    }

    bool X(const std::string& command) const { return RunShell("export DISPLAY=:" + display_ + "; " + command); }

    // The window's place on the X screen, as captured now.
    bool CaptureWindow(CFastPlane& picture) const
    {
        const std::string crop = std::to_string(FrameWidth) + "x" + std::to_string(FrameHeight) + "+" +
                                 std::to_string((ScreenWidth - FrameWidth) / 2) + "+" +
                                 std::to_string((ScreenHeight - FrameHeight) / 2);
        const fs::path shot = Path("screen.png");
        return X("import -window root -crop " + crop + " +repage " + shot.string()) && LoadPicture(shot, picture);
    }

    bool ScreenShows(const CFastPlane& expected) const
    {
        CFastPlane shown;
        return CaptureWindow(shown) && CountDifferentPixels(shown, expected) == 0;
    }

    bool GameExited() const { return ReadFile(Path("game.rc")).ends_with('\n'); }

    int WaitForExitCode()
    {
        if (!WaitUntil([&] { return GameExited(); })) return -1;
        gameEnded_ = true;
        return std::stoi(ReadFile(Path("game.rc")));
    }

    // The stored display mode: byte 4 of config.ini.
    int StoredFullScreenFlag() const
    {
        const std::string settings = ReadFile(Path("user") / "config.ini");
        return settings.size() > 4 ? settings[4] : -1;
    }

    CFastPlane OwnFrameWithQuitQuestion() const
    {
        CFastPlane frame = ownFrame_;
        QLN::CDialogBox::OkCancel("Quelmarin", QLN::Sjis("本当に終了してよろしいですか？")).DrawOnto(frame);
        return frame;
    }

    QLN::Testing::CTestFolder folder_;
    std::string display_;
    CFastPlane ownFrame_;
    bool gameEnded_ = false;
};

TEST_F(GameWindow, F4TwiceReturnsToTheWindowAndKeepsTheStoredMode)
{
    ASSERT_NO_FATAL_FAILURE(StartAtTheTitle());
    ASSERT_TRUE(ScreenShows(ownFrame_)) << "the window does not show the game's 640x480 frame";
    ASSERT_TRUE(X("xdotool key F4"));
    // Without a window manager full screen is a magnified corner of the frame.
    EXPECT_TRUE(WaitUntil([&] { return !ScreenShows(ownFrame_); })) << "F4 did not leave the window";
    ASSERT_TRUE(X("xdotool key F4"));
    EXPECT_TRUE(WaitUntil([&] { return ScreenShows(ownFrame_); })) << "the second F4 did not restore the window";

    ASSERT_TRUE(RunShell("kill -TERM " + ReadFile(Path("game.pid"))));
    EXPECT_EQ(WaitForExitCode(), 0);
    EXPECT_EQ(StoredFullScreenFlag(), 1) << "a first run stores full screen; F4 and --windowed leave it";
}

TEST_F(GameWindow, QuitQuestionIsDrawnOverTheLastFrameAndAnsweredByKeys)
{
    ASSERT_NO_FATAL_FAILURE(StartAtTheTitle());
    const CFastPlane asking = OwnFrameWithQuitQuestion();
    ASSERT_TRUE(X("xdotool key Escape"));
    ASSERT_TRUE(WaitUntil([&] { return ScreenShows(asking); })) << "the quit question did not appear as drawn";
    // Esc answers Cancel: the title again, still running.
    ASSERT_TRUE(X("xdotool key Escape"));
    ASSERT_TRUE(WaitUntil([&] { return ScreenShows(ownFrame_); })) << "Cancel did not close the question";
    ASSERT_TRUE(X("xdotool key Escape"));
    ASSERT_TRUE(WaitUntil([&] { return ScreenShows(asking); }));
    // Enter answers the focused button, OK.
    ASSERT_TRUE(X("xdotool key Return"));
    EXPECT_EQ(WaitForExitCode(), 0);
}

TEST_F(GameWindow, TerminateWhileTheQuitQuestionIsOpenQuitsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartAtTheTitle());
    ASSERT_TRUE(X("xdotool key Escape"));
    ASSERT_TRUE(WaitUntil([&] { return ScreenShows(OwnFrameWithQuitQuestion()); }));
    ASSERT_TRUE(RunShell("kill -TERM " + ReadFile(Path("game.pid"))));
    EXPECT_EQ(WaitForExitCode(), 0);
}

// The window carries the game's class hint, and a second copy started while
// another window covers it brings it back to the front, says so and ends.
TEST_F(GameWindow, SecondCopyBringsTheWindowOfTheGamesClassToTheFront)
{
    ASSERT_NO_FATAL_FAILURE(StartAtTheTitle());
    EXPECT_TRUE(X("xdotool search --all --class --classname '^QLN_BY_VANTREO$' > /dev/null"))
        << "no window has the game's class";
    // ImageMagick's viewer, filling the screen with one colour.
    ASSERT_TRUE(X("display -geometry " + std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) +
                  "+0+0 -size " + std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) +
                  " xc:'#204060' > /dev/null 2>&1 &"));
    ASSERT_TRUE(WaitUntil([&] { return !ScreenShows(ownFrame_); })) << "the other window never covered the game";

    const std::string second = "XDG_RUNTIME_DIR=" + folder_.Path().string() + " timeout 60 " + QLN_GAME_BINARY +
                               " --windowed --user-dir " + Path("user").string() + " 2> " + Path("second.log").string();
    EXPECT_TRUE(X(second)) << "the second copy failed";
    EXPECT_EQ(ReadFile(Path("second.log")), "quelmarin is already running\n");
    EXPECT_TRUE(WaitUntil([&] { return ScreenShows(ownFrame_); })) << "the game's window stayed behind";

    ASSERT_TRUE(RunShell("kill -TERM " + ReadFile(Path("game.pid"))));
    EXPECT_EQ(WaitForExitCode(), 0);
}

TEST_F(GameWindow, StartUpErrorIsShownInTheGamesOwnBoxUntilClosed)
{
    ASSERT_NO_FATAL_FAILURE(StartGame("--data " + Path("no-such-folder").string()));
    // The box says what the line on standard error says.
    const std::string prefix = "quelmarin: ";
    std::string said;
    ASSERT_TRUE(WaitUntil([&] {
        said = ReadFile(Path("game.log"));
        return said.starts_with(prefix) && said.ends_with('\n');
    })) << said;
    said = said.substr(prefix.size(), said.find('\n') - prefix.size());
    CFastPlane expected(FrameWidth, FrameHeight);
    QLN::CDialogBox::Message("Quelmarin", QLN::ToCp932(said)).DrawOnto(expected);
    EXPECT_TRUE(WaitUntil([&] { return ScreenShows(expected); })) << "no box saying: " << said;
    ASSERT_TRUE(X("xdotool key Return"));
    const int exitCode = WaitForExitCode();
    EXPECT_GT(exitCode, 0);
}

} // namespace
