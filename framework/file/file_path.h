// Game file names: Shift-JIS text with '\' or '/' between folders. Splitting
// them into folder steps, keeping them inside their root, and the case and
// suffix helpers that must leave double-byte characters alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QLN {

// The folder steps of a name relative to a root. "." steps vanish and ".."
// steps go up, never above the root. Names that point elsewhere on purpose,
// UNC names (two leading separators) and drive names (any ':'), are refused
// with an empty optional. A leading single separator is still relative.
std::optional<std::vector<std::string>> SplitFileName(std::string_view name);

// Joins steps with backslashes, the separator of archive entry names.
std::string JoinEntryName(const std::vector<std::string>& steps, size_t first);

// Lower-cases the single-byte letters A-Z and leaves double-byte characters,
// whose second byte may look like a letter, unchanged.
std::string LowerCaseName(std::string_view text);

// True when LowerCaseName(text) equals `lowerText`, without making a copy.
bool EqualsLowerCased(std::string_view text, std::string_view lowerText);

// Everything after the last separator; the whole path when it has none.
std::string FileNamePart(std::string_view path);

// The text after the last '.' of FileNamePart; empty when there is none.
std::string SuffixOf(std::string_view path);

// Moves a folder path one level up: the last name goes and the separator
// before it stays (C:\a\b and C:\a\b\ both become C:\a\). A path with no
// separator is a drive name and becomes its root (C: becomes C:\). 0 moved,
// 1 when there is no higher folder: an empty path or a root (C:\, /, or
// \\server\share\, as a UNC name never goes above its share).
int ParentFolder(std::string& path);

} // namespace QLN
