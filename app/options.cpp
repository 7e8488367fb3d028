#include "app/options.h"

#include <charconv>
#include <string_view>

namespace QLN {
namespace {

template <typename Number>
bool ParseNumber(std::string_view text, Number& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseScreenshot(std::string_view text, Screenshot& shot)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) return false;
    shot.path = std::string(text.substr(colon + 1));
    return ParseNumber(text.substr(0, colon), shot.frame) && shot.frame > 0;
}

} // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool hasValue = i + 1 < argc;
        auto value = [&]() -> std::string_view { return hasValue ? argv[++i] : ""; };
        bool ok = true;
        if (option == "--windowed") options.windowed = true;
        else if (option == "--headless") options.headless = true;
        else if (option == "--help" || option == "-h") options.help = true;
        else if (!hasValue && option.starts_with("--")) ok = false;
        else if (option == "--data") options.dataFolder = value();
        else if (option == "--user-dir") options.userFolder = value();
        else if (option == "--input") options.inputFile = value();
        else if (option == "--scene-log") options.sceneLogFile = value();
        else if (option == "--sound-log") options.soundLogFile = value();
        else if (option == "--frames") ok = ParseNumber(value(), options.frames) && options.frames > 0;
        else if (option == "--seed") ok = ParseNumber(value(), options.seed.emplace());
        else if (option == "--screenshot") ok = ParseScreenshot(value(), options.screenshots.emplace_back());
        else ok = false;
        if (!ok) {
            error = "bad option or value: " + std::string(option);
            return false;
        }
    }
    return true;
}

const char* Usage()
{
    return "usage: quelmarin [options]\n"
           "  --data DIR           folder holding data1/ (default: the demo data beside the program)\n"
           "  --user-dir DIR       folder for config.ini and savedata/ (default: the user's data folder)\n"
           "  --windowed           start in a window whatever the settings say\n"
           "  --headless           run without a window or sound (tests)\n"
           "  --frames N           end after N frames\n"
           "  --input FILE         scripted input (headless)\n"
           "  --scene-log FILE     write \"frame type\" for every root scene made\n"
           "  --sound-log FILE     write the sound calls of a headless run, one a line\n"
           "  --seed N             seed the game's random numbers\n"
           "  --screenshot N:FILE  write frame N as a PNG file (repeatable)\n";
}

} // namespace QLN
