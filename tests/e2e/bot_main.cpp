// quelmarin-bot: the game's own run with the route bot as its input. Takes
// the game's options and --route T|H, --stop-after KEY, --no-suspend,
// --record-input FILE, --spend-log FILE, --tour FOLDER and --battle-caps
// MODE,PHASE,TURN (for the caps' own tests); exits 0 when the route reached its end, else 1
// with one line on standard error naming the step, the frame and the screens.
// --help prints the usage and plays nothing; an unknown option is refused
// with exit code 2.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_run.h"
#include "app/options.h"
#include "tests/e2e/route_bot.h"

namespace {

using namespace QLN;

constexpr int ExitFailed = 1;

struct BotCommandLine {
    RouteOptions route;
    std::string recordFile;
    std::string spendFile;   // the training totals the intermissions paid
    // The bot always plays headless.
    std::vector<const char*> gameWords{"quelmarin-bot", "--headless"};
};

// "MODE,PHASE,TURN": three positive whole numbers.
bool ParseBattleCaps(const std::string& text, BattleCaps& caps)
{
    int* const fields[] = {&caps.modeFrames, &caps.phaseFrames, &caps.turns};
    std::istringstream in(text);
    for (size_t index = 0; index < std::size(fields); ++index) {
        std::string word;
        if (!std::getline(in, word, ',')) return false;
        int value = 0;
        const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (fault != std::errc() || end != word.data() + word.size() || value <= 0) return false;
        *fields[index] = value;
    }
    return in.peek() == std::char_traits<char>::eof();
}

// The bot's own options out of the words; the rest are the game's.
bool SplitCommandLine(int argc, char** argv, BotCommandLine& line, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        const bool takesValue = word == "--route" || word == "--stop-after" || word == "--record-input" ||
                                word == "--spend-log" || word == "--battle-caps" || word == "--tour";
        if (takesValue && i + 1 == argc) {
            error = std::string(word) + " needs a value";
            return false;
        }
        if (word == "--route") {
            const std::string_view route = argv[++i];
            if (route != "T" && route != "H") {
                error = "bad value for --route: " + std::string(route);
                return false;
            }
            line.route.route = route[0];
        } else if (word == "--stop-after") {
            line.route.stopAfter = argv[++i];
        } else if (word == "--record-input") {
            line.recordFile = argv[++i];
        } else if (word == "--spend-log") {
            line.spendFile = argv[++i];
        } else if (word == "--battle-caps") {
            if (!ParseBattleCaps(argv[++i], line.route.battleCaps)) {
                error = "bad value for --battle-caps: " + std::string(argv[i]);
                return false;
            }
        } else if (word == "--tour") {
            line.route.tourFolder = argv[++i];
            if (!std::filesystem::is_directory(line.route.tourFolder)) {
                error = "no folder for --tour: " + line.route.tourFolder;
                return false;
            }
        } else if (word == "--no-suspend") {
            line.route.suspend = false;
        } else {
            line.gameWords.push_back(argv[i]);
        }
    }
    return true;
}

// The bot's own options; the game's follow.
const char* BotUsage()
{
    return "usage: quelmarin-bot [bot options] [game options]\n"
           "plays a hero's route headless through the game's own input; give --user-dir, else the route\n"
           "saves into the player's own user folder\n"
           "  --route T|H            the route to play: T the first hero, H the second (default T)\n"
           "  --stop-after KEY       done when the intermission of chapter KEY (a scenario key) opens\n"
           "  --no-suspend           route T without suspending its first battle and continuing it\n"
           "  --record-input FILE    write what the bot gave in the --input format\n"
           "  --spend-log FILE       write a line per training total read before a confirm\n"
           "  --battle-caps M,P,T    lower the battle's caps (by default 3000,30000,40)\n"
           "  --tour FOLDER          a PNG of every screen the route meets, in the existing FOLDER\n"
           "the game's options (--headless is always given):\n";
}

void PrintUsage(std::FILE* stream)
{
    std::fputs(BotUsage(), stream);
    // The game's usage after its first line.
    const std::string_view game = Usage();
    std::fputs(std::string(game.substr(game.find('\n') + 1)).c_str(), stream);
}

} // namespace

int main(int argc, char** argv)
{
    BotCommandLine line;
    CommandLine options;
    std::string error;
    if (!SplitCommandLine(argc, argv, line, error) ||
        !ParseCommandLine(static_cast<int>(line.gameWords.size()), line.gameWords.data(), options, error)) {
        std::fprintf(stderr, "quelmarin-bot: %s\n", error.c_str());
        PrintUsage(stderr);
        return ExitBadCommandLine;
    }
    // Asked for help, the bot plays nothing: a route writes a save and a
    // suspend file into the user folder.
    if (options.help) {
        PrintUsage(stdout);
        return 0;
    }
    if (!CheckOutputFiles(options, error)) {
        std::fprintf(stderr, "quelmarin-bot: %s\n", error.c_str());
        return ExitBadCommandLine;
    }
    if (!options.userFolder.empty()) line.route.screenshotPath = options.userFolder + "/stuck.png";
    line.route.missedHintsFail = options.seed && IsRouteTestSeed(*options.seed);
    CRouteBot bot(line.route);
    if (const int runCode = RunGame(options, RouteBotHooks(bot)); runCode != 0) return runCode;
    if (!line.recordFile.empty()) std::ofstream(line.recordFile, std::ios::binary) << bot.Recording();
    if (!line.spendFile.empty()) std::ofstream(line.spendFile, std::ios::binary) << bot.SpendLog();
    if (const CScreenTour* tour = bot.Tour()) {
        std::printf("quelmarin-bot: %d tour pictures in %s\n", tour->Written(), line.route.tourFolder.c_str());
        std::ofstream(line.route.tourFolder + "/buttons.txt", std::ios::binary) << bot.Buttons().Report();
        if (!tour->Failure().empty()) {
            std::fprintf(stderr, "quelmarin-bot: %s\n", tour->Failure().c_str());
            return ExitFailed;
        }
    }
    if (bot.ExitCode() == 0) return 0;
    const std::string& failure = bot.Failure();
    std::fprintf(stderr, "quelmarin-bot: %s\n", failure.empty() ? "the game ended before the route did" : failure.c_str());
    return ExitFailed;
}
