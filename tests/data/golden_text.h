// Text dumps held against golden copies in tests/fixtures: reading a copy,
// the first line where two texts part, and whether QLN_UPDATE_GOLDEN=1 asks
// for the copies to be rewritten.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace QLN::DemoData {

inline std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Where two texts first part: the 1-based line number and both lines;
// empty when the texts are equal.
inline std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    std::istringstream expectedLines(expected);
    std::istringstream actualLines(actual);
    for (int number = 1;; ++number) {
        std::string wanted;
        std::string got;
        const bool hasWanted = static_cast<bool>(std::getline(expectedLines, wanted));
        const bool hasGot = static_cast<bool>(std::getline(actualLines, got));
        if (!hasWanted && !hasGot) return expected == actual ? "" : "the texts differ only in their line ends";
        if (hasWanted != hasGot || wanted != got)
            return "line " + std::to_string(number) + "\n  golden: " + (hasWanted ? wanted : "(end of file)") +
                   "\n  loaded: " + (hasGot ? got : "(end of file)");
    }
}

inline bool UpdatingGolden()
{
    const char* update = std::getenv("QLN_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

} // namespace QLN::DemoData
