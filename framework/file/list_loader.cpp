#include "framework/file/list_loader.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "framework/file/file_accessor.h"

namespace QLN {
namespace {

// The game's lists never hold longer lines; a longer one arrives in pieces of
// this length, each read as a line of its own, and data may rely on that.
constexpr int kLineBufferSize = 256;

bool IsBlankOrComma(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

std::string_view SkipBlanksAndCommas(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && IsBlankOrComma(text[start])) ++start;
    return text.substr(start);
}

// The name runs to the first comma or '/': folders inside an entry are
// written with backslashes, and blanks before a comma belong to the name.
std::string_view TakeName(std::string_view& line)
{
    line = SkipBlanksAndCommas(line);
    size_t end = line.find_first_of(",/");
    if (end == std::string_view::npos) end = line.size();
    std::string_view name = line.substr(0, end);
    line = SkipBlanksAndCommas(line.substr(end));
    return name;
}

// An optional sign, then decimal digits; what follows them is ignored.
std::optional<int> TakeNumber(std::string_view rest)
{
    if (rest.starts_with('+')) {
        rest.remove_prefix(1);
        if (rest.starts_with('-')) return std::nullopt;
    }
    int number = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (error != std::errc()) return std::nullopt;
    return number;
}

} // namespace

ListResult CListLoader::ReadListFile(const std::string& name, bool numbered)
{
    if (!enabled_) return ListResult::Read;
    CFileAccessor file;
    if (file.Read(name) != ReadResult::Loaded) return ListResult::CannotRead;
    char buffer[kLineBufferSize];
    int count = 0;
    while (file.ReadLineBuffer(buffer, sizeof buffer) != LineResult::End) {
        std::string_view line(buffer);
        if (line.empty() || line.starts_with("//")) continue;
        std::string_view rest = line;
        std::string_view fileName = TakeName(rest);
        int number = count;
        if (numbered) {
            std::optional<int> parsed = TakeNumber(rest);
            if (!parsed) return ListResult::BadNumber;
            number = *parsed;
        }
        CListEntry& entry = entries_[number];
        entry.fileName = folder_ + std::string(fileName);
        OnEntryAdded(number, entry);
        ++count;
    }
    return ListResult::Read;
}

const CListEntry* CListLoader::GetEntry(int number) const
{
    auto found = entries_.find(number);
    return found == entries_.end() ? nullptr : &found->second;
}

} // namespace QLN
