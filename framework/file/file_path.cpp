#include "framework/file/file_path.h"

#include "platform/text_codec.h"

namespace QLN {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Splits at separators outside double-byte characters.
std::vector<std::string> SplitAtSeparators(std::string_view name)
{
    std::vector<std::string> parts(1);
    for (size_t index = 0; index < name.size(); ++index) {
        char c = name[index];
        if (IsSeparator(c)) {
            parts.emplace_back();
            continue;
        }
        parts.back() += c;
        if (IsSjisLeadByte(static_cast<unsigned char>(c)) && index + 1 < name.size()) parts.back() += name[++index];
    }
    return parts;
}

} // namespace

std::optional<std::vector<std::string>> SplitFileName(std::string_view name)
{
    bool isUnc = name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1]);
    if (isUnc || name.find(':') != std::string_view::npos) return std::nullopt;
    std::vector<std::string> steps;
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

std::string SuffixOf(std::string_view path)
{
    std::vector<std::string> parts = SplitAtSeparators(path);
    const std::string& last = parts.back();
    size_t dot = last.find_last_of('.');
    return dot == std::string::npos ? std::string() : last.substr(dot + 1);
}

} // namespace QLN
