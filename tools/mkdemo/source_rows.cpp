/*
 * Reads blank-separated words from data files, skipping blank and '#' lines and checking word
 * counts, with small helpers shared by the generators: whole-word numbers, key stems, lowercasing
 * and config file lookups.
 */
#include "tools/mkdemo/source_rows.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace QLN::DemoMaker {

std::vector<Row> ReadRows(const std::filesystem::path& path, size_t columns)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<Row> rows;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::istringstream words(line);
        Row row;
        for (std::string word; words >> word;) row.push_back(word);
        // Skipped lines still advance lineNumber, so error messages name the file's real line.
        if (row.empty() || row[0].starts_with('#')) continue;
        if (columns > 0 && row.size() != columns)
            throw std::runtime_error(path.filename().string() + " line " + std::to_string(lineNumber) + ": needs "
                                     + std::to_string(columns) + " words");
        rows.push_back(std::move(row));
    }
    return rows;
}

int Number(const std::string& word)
{
    size_t used = 0;
    const int value = std::stoi(word, &used);
    // stoi takes only a leading number; for "12x" used is 2 of 3, so this throws.
    if (used != word.size()) throw std::runtime_error("not a number: " + word);
    return value;
}

std::string KeyStem(const std::string& key)
{
    // With no '_', find gives npos and npos + 1 wraps to 0, returning the whole key.
    return key.substr(key.find('_') + 1);
}

std::string Lowered(std::string text)
{
    // The unsigned char parameter keeps tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string PathOf(const CConfigTable& config, const std::string& key)
{
    const std::string path = config.GetFileName(key);
    if (path.empty()) throw std::runtime_error("config.xml has no file for " + key);
    return path;
}

} // namespace QLN::DemoMaker
