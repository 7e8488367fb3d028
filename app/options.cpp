/*
 * Turns the command line into a CommandLine: a flag sets a bool, and an option listed in
 * ValueOptions takes the next argument, which SetValue stores or parses and range-checks. After
 * the loop, ParseCommandLine refuses combinations of options that cannot work together.
 * CheckOutputFiles is a separate pass that asks the file system whether every log and screenshot
 * path can be written. Usage holds the help text that main prints.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/file_system.h"

namespace QLN {
namespace {

// Membership here decides whether an option consumes the next argument; SetValue handles exactly
// these names.
constexpr std::string_view ValueOptions[] = {"--data",   "--user-dir", "--input",      "--scene-log",  "--sound-log", "--frames",
                                             "--seed",   "--screenshot", "--battle-log", "--stage-log", "--stage",
                                             "--exchange", "--campaign-log", "--draw-every"};

template <typename Number>
bool ParseNumber(std::string_view text, Number& value)
{
    // The whole text must be the number, so "10k" or an empty value fails; Number is whatever
    // field type the caller passes.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseScreenshot(std::string_view text, Screenshot& shot)
{
    // Split at the first colon, so the path may hold colons: "30:a:b.png" is frame 30 and path
    // "a:b.png". An empty path or a frame below 1 is refused.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) return false;
    shot.path = std::string(text.substr(colon + 1));
    return ParseNumber(text.substr(0, colon), shot.frame) && shot.frame > 0;
}

// False when `option` is no flag.
bool SetFlag(std::string_view option, CommandLine& options)
{
    if (option == "--windowed") options.windowed = true;
    else if (option == "--headless") options.headless = true;
    else if (option == "--help" || option == "-h") options.help = true;
    else return false;
    return true;
}

// `option` is one of ValueOptions; false for a value it refuses.
bool SetValue(std::string_view option, std::string_view value, CommandLine& options)
{
    // Only ValueOptions reach here, so the final else is --screenshot, and each one appends a
    // shot. --frames must be above 0, --draw-every at least 0 (0 draws none), and --seed takes any
    // value ParseNumber accepts.
    if (option == "--data") options.dataFolder = value;
    else if (option == "--user-dir") options.userFolder = value;
    else if (option == "--input") options.inputFile = value;
    else if (option == "--scene-log") options.sceneLogFile = value;
    else if (option == "--stage-log") options.stageLogFile = value;
    else if (option == "--stage") options.stageFile = value;
    else if (option == "--exchange") options.exchangeFile = value;
    else if (option == "--sound-log") options.soundLogFile = value;
    else if (option == "--battle-log") options.battleLogFile = value;
    else if (option == "--campaign-log") options.campaignLogFile = value;
    else if (option == "--draw-every") return ParseNumber(value, options.drawEvery.emplace()) && *options.drawEvery >= 0;
    else if (option == "--frames") return ParseNumber(value, options.frames) && options.frames > 0;
    else if (option == "--seed") return ParseNumber(value, options.seed.emplace());
    else return ParseScreenshot(value, options.screenshots.emplace_back());
    return true;
}

bool CheckOutputFile(std::string_view option, const std::string& path, std::string& error)
{
    // An empty path means the option was not given.
    if (path.empty()) return true;
    const std::string reason = FileSystem::DescribeWriteError(path);
    // An empty reason means the path can be written; otherwise the message reads "--scene-log:
    // cannot write PATH: reason".
    if (reason.empty()) return true;
    error = std::string(option) + ": cannot write " + path + ": " + reason;
    return false;
}

} // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& options, std::string& error)
{
    // Index 0 is the program's name; a repeated option overwrites the earlier value, except
    // --screenshot, which adds one more.
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (SetFlag(option, options)) continue;
        // Anything that is neither a flag nor a value option, including a stray positional word,
        // is refused.
        if (std::find(std::begin(ValueOptions), std::end(ValueOptions), option) == std::end(ValueOptions)) {
            error = "unknown option: " + std::string(option);
            return false;
        }
        // A forgotten value must not swallow the next option.
        if (i + 1 == argc || std::string_view(argv[i + 1]).starts_with("--")) {
            error = std::string(option) + " needs a value";
            return false;
        }
        // A value starting with a single dash passes the check above, so "--seed -5" reads -5; the
        // ++i makes the loop skip the consumed value.
        const std::string_view value = argv[++i];
        if (!SetValue(option, value, options)) {
            error = "bad value for " + std::string(option) + ": " + std::string(value);
            return false;
        }
    }
    // Windowed play reads the real mouse and keyboard; a script there would
    // be silently ignored.
    if (!options.inputFile.empty() && !options.headless) {
        error = "--input needs --headless";
        return false;
    }
    // Both take the logo's place.
    if (!options.stageFile.empty() && !options.exchangeFile.empty()) {
        error = "--stage and --exchange exclude each other";
        return false;
    }
    // --draw-every 0 also counts as given here, since the optional is set.
    if (options.drawEvery && !options.headless) {
        error = "--draw-every needs --headless";
        return false;
    }
    return true;
}

bool CheckOutputFiles(const CommandLine& options, std::string& error)
{
    // Checked in a fixed order, stopping at the first failure, so at most one error is reported.
    if (!CheckOutputFile("--scene-log", options.sceneLogFile, error)) return false;
    if (!CheckOutputFile("--stage-log", options.stageLogFile, error)) return false;
    if (!CheckOutputFile("--sound-log", options.soundLogFile, error)) return false;
    if (!CheckOutputFile("--battle-log", options.battleLogFile, error)) return false;
    if (!CheckOutputFile("--campaign-log", options.campaignLogFile, error)) return false;
    for (const Screenshot& shot : options.screenshots)
        if (!CheckOutputFile("--screenshot", shot.path, error)) return false;
    return true;
}

// One line per option, shown by main after a parse error or for --help.
const char* Usage()
{
    return "usage: quelmarin [options]\n"
           "  --data DIR           folder holding data1/ (default: the demo data beside the program)\n"
           "  --user-dir DIR       folder for config.ini and savedata/ (default: the user's data folder)\n"
           "  --windowed           start in a window whatever the settings say\n"
           "  --headless           run without a window or sound (tests)\n"
           "  --frames N           end after N frames\n"
           "  --input FILE         scripted input (with --headless only)\n"
           "  --scene-log FILE     write \"frame type\" for every root scene made\n"
           "  --stage FILE         play the stage file as a one-battle chapter after loading, then the title\n"
           "  --exchange FILE      show the exchange the file describes in the battle demo, print its frames, end\n"
           "  --stage-log FILE     write \"frame what values\" for every stage happening of a battle\n"
           "  --sound-log FILE     write the sound calls of a headless run, one a line\n"
           "  --battle-log FILE    write a line for every exchange resolved and applied\n"
           "  --campaign-log FILE  write \"frame what values\" for every campaign happening\n"
           "  --draw-every N       with --headless: draw only every N-th frame (0: none)\n"
           "  --seed N             seed the game's random numbers\n"
           "  --screenshot N:FILE  write frame N as a PNG file (repeatable)\n";
}

} // namespace QLN
