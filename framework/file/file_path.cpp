/*
 * Implements the name helpers over Shift-JIS bytes: each scan for separators or letters steps over
 * the second byte of a double-byte character, since that byte can equal '\' or an ASCII letter.
 * SplitAtSeparators and ScanSeparators are the two scanners; SplitFileName, FileNamePart and
 * ParentFolder build on them, and SuffixOf builds on FileNamePart.
 */
#include "framework/file/file_path.h"

#include <algorithm>

#include "platform/text_codec.h"

namespace QLN {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Splits at separators outside double-byte characters.
std::vector<std::string> SplitAtSeparators(std::string_view name)
{
    // The list starts with one empty part, so text before the first separator has a slot; each
    // separator opens a new part, so "a//b" gives "a", "", "b".
    std::vector<std::string> parts(1);
    for (size_t index = 0; index < name.size(); ++index) {
        char c = name[index];
        if (IsSeparator(c)) {
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
        // A lead byte takes the next byte with it; a lead byte that ends the text stays alone.
        if (IsSjisLeadByte(static_cast<unsigned char>(c)) && index + 1 < name.size()) parts.back() += name[++index];
    }
    return parts;
}

struct SeparatorScan {
    std::vector<size_t> positions;   // of the separators outside double-byte characters
    bool unfinished = false;         // the text ends in the first byte of a double-byte character
};

SeparatorScan ScanSeparators(std::string_view path)
{
    SeparatorScan scan;
    for (size_t index = 0; index < path.size(); ++index) {
        if (IsSjisLeadByte(static_cast<unsigned char>(path[index]))) {
            // Set on every lead byte, so only the last one decides: it stays true only when that
            // lead byte is the final byte.
            scan.unfinished = index + 1 == path.size();
            ++index;
        } else if (IsSeparator(path[index])) {
            scan.positions.push_back(index);
        }
    }
    return scan;
}

} // namespace

std::optional<std::vector<std::string>> SplitFileName(std::string_view name)
{
    bool isUnc = name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1]);
    if (isUnc || name.find(':') != std::string_view::npos) return std::nullopt;
    std::vector<std::string> steps;
    // Empty parts from doubled, leading or trailing separators vanish like "."; a ".." with no
    // step to remove is dropped, so "../a" and "a/../../a" both give the single step "a".
    for (std::string& part : SplitAtSeparators(name)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!steps.empty()) steps.pop_back();
            continue;
        }
        steps.push_back(std::move(part));
    }
    return steps;
}

std::string JoinEntryName(const std::vector<std::string>& steps, size_t first)
{
    std::string joined;
    for (size_t index = first; index < steps.size(); ++index) {
        if (index > first) joined += '\\';
        joined += steps[index];
    }
    return joined;
}

std::string LowerCaseName(std::string_view text)
{
    std::string lower(text);
    for (size_t index = 0; index < lower.size(); ++index) {
        char& c = lower[index];
        if (IsSjisLeadByte(static_cast<unsigned char>(c))) ++index;
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool EqualsLowerCased(std::string_view text, std::string_view lowerText)
{
    if (text.size() != lowerText.size()) return false;
    for (size_t index = 0; index < text.size(); ++index) {
        char c = text[index];
        // A lead byte at the very end fails this test and is compared as a single byte, which the
        // A-Z lowering leaves unchanged.
        if (IsSjisLeadByte(static_cast<unsigned char>(c)) && index + 1 < text.size()) {
            if (c != lowerText[index] || text[index + 1] != lowerText[index + 1]) return false;
            ++index;
            continue;
        }
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerText[index]) return false;
    }
    return true;
}

std::string FileNamePart(std::string_view path)
{
    const SeparatorScan scan = ScanSeparators(path);
    return std::string(scan.positions.empty() ? path : path.substr(scan.positions.back() + 1));
}

std::string SuffixOf(std::string_view path)
{
    const std::string name = FileNamePart(path);
    // For "save\a.b.yga" the name is "a.b.yga" and the suffix "yga"; "a." gives an empty suffix,
    // as does a dot only in a folder name.
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

int ParentFolder(std::string& path)
{
    if (path.empty()) return 1;
    const SeparatorScan scan = ScanSeparators(path);
    auto first = scan.positions.begin();
    if (path.starts_with("\\\\")) {
        if (path.size() == 2) return 1;
        // The walk starts after the separator that ends the server name.
        first = std::upper_bound(scan.positions.begin(), scan.positions.end(), size_t{1});
        if (first != scan.positions.end()) ++first;
    }
    std::vector<size_t> found(first, scan.positions.end());
    const bool endsInSeparator = !scan.positions.empty() && scan.positions.back() + 1 == path.size();
    if (!endsInSeparator && !scan.unfinished) {
        if (found.empty()) path += '\\';
        else path.resize(found.back() + 1);
        return 0;
    }
    // The final separator (or the unfinished character) stays out of the
    // choice: the cut is at the separator before it.
    if (endsInSeparator && !found.empty() && found.back() + 1 == path.size()) found.pop_back();
    if (found.empty()) return 1;
    path.resize(found.back() + 1);
    return 0;
}

} // namespace QLN
