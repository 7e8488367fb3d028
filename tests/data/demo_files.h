// Reading a demo tree's data files as text, through the game's own file
// access, for the tests that check what the loaders made of them.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "framework/file/file_accessor.h"

namespace QLN::DemoData {

// The file's lines; none when it cannot be read.
inline std::vector<std::string> Lines(const std::string& fileName)
{
    std::vector<std::string> lines;
    CFileAccessor file;
    if (file.Read(fileName) != ReadResult::Loaded) return lines;
    for (std::string line; file.ReadLine(line) == LineResult::Line;) lines.push_back(line);
    return lines;
}

// The values of one attribute of one element, as the file writes them.
inline std::vector<std::string> AttributeValues(const std::string& fileName, const std::string& element,
                                                const std::string& attribute)
{
    std::string text;
    for (const std::string& line : Lines(fileName)) text += line;
    const std::regex pattern("<" + element + "\\b[^>]*\\s" + attribute + "=\"([^\"]*)\"");
    std::vector<std::string> values;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator(); ++match)
        values.push_back((*match)[1]);
    return values;
}

} // namespace QLN::DemoData
