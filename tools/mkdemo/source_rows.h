// Reading the row sources of data/ (growth, faces, maps): words separated
// by blanks, '#' comments, and the helpers every generated file needs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/config_table.h"

namespace QLN::DemoMaker {

inline constexpr const char* XmlDeclaration = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";

using Row = std::vector<std::string>;

// The rows of a source, blank and '#' lines left out. With `columns` above
// 0 every row must have that many words; throws naming the line otherwise.
std::vector<Row> ReadRows(const std::filesystem::path& path, size_t columns);
// A whole word as a number; throws otherwise.
int Number(const std::string& word);
// "VESTOR" of PLAYER_VESTOR: the part of a character key after the first
// "_", which names the character's files.
std::string KeyStem(const std::string& key);
std::string Lowered(std::string text);
// The file of a config key; throws when config.xml has none.
std::string PathOf(const CConfigTable& config, const std::string& key);

} // namespace QLN::DemoMaker
