// The non-template half of the data-file grammar frame: the skipper's
// matching, reading and joining a file's lines, and the line about a stop.
#include "framework/parser/data_grammar.h"

#include <algorithm>
#include <cstdio>

#include "framework/file/file_accessor.h"
#include "framework/load_log.h"
#include "platform/text_codec.h"

namespace QLN::Parser {
namespace {

constexpr std::string_view CommentOpen = "<!--";
constexpr std::string_view CommentClose = "-->";

} // namespace

std::size_t skip_comment::CommentLength(Iterator at, Iterator last) const
{
    // Matches the whole comment with both markers: "<!-- a -->" gives 10. The search for the close
    // starts after the opening, so "<!-->" does not close itself.
    const std::string_view rest(at, static_cast<std::size_t>(last - at));
    if (!rest.starts_with(CommentOpen)) return 0;
    if (m_unclosedFrom != nullptr && at >= m_unclosedFrom) return 0;
    const std::size_t close = rest.find(CommentClose, CommentOpen.size());
    if (close == std::string_view::npos) {
        m_unclosedFrom = at;
        return 0;
    }
    return close + CommentClose.size();
}

std::string_view ParsedPart(std::string_view text)
{
    // Without a NUL, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

std::size_t DataText::FileOffset(std::size_t joinedOffset) const
{
    if (lineStartsInFile.empty()) return joinedOffset;
    const std::size_t line = LineNumber(joinedOffset) - 1;
    const std::size_t joinedLineStart = line == 0 ? 0 : lineEnds[line - 1];
    return lineStartsInFile[line] + (joinedOffset - joinedLineStart);
}

std::size_t DataText::LineNumber(std::size_t joinedOffset) const
{
    // An offset at a line's end belongs to the next line, where the parse
    // would go on; the last line keeps the end of the text.
    const auto endsBefore = std::upper_bound(lineEnds.begin(), lineEnds.end(), joinedOffset);
    const auto linesBefore = static_cast<std::size_t>(endsBefore - lineEnds.begin());
    return std::min(linesBefore, lineEnds.empty() ? 0 : lineEnds.size() - 1) + 1;
}

DataText ReadDataText(const std::string& fileName)
{
    DataText text;
    CFileAccessor accessor;
    text.read = accessor.Read(fileName) == ReadResult::Loaded;
    if (!text.read) return text;
    // The file's size bounds the joined text, since line ends are dropped.
    text.joined.reserve(accessor.GetSize());
    std::string line;
    // Each line's file start is the read position after the previous line, 0 for the first.
    for (std::size_t start = 0; accessor.ReadLine(line) == LineResult::Line; start = accessor.GetReadPosition()) {
        text.joined += line;
        text.lineEnds.push_back(text.joined.size());
        text.lineStartsInFile.push_back(start);
    }
    return text;
}

void LogParseStop(const std::string& fileName, const DataText& text, const ParseStop& stop)
{
    const std::string name = ToUtf8(fileName);
    if (!text.read) {
        // A missing file loads nothing by design and some are optional;
        // only the verbose log names it.
        if (IsVerboseLoadLog())
            std::fprintf(stderr, "qln: %s: not read; parse stopped at byte 0\n", name.c_str());
        return;
    }
    std::fprintf(stderr, "qln: %s: parse stopped at byte %zu (line %zu)\n", name.c_str(),
                 text.FileOffset(stop.stopOffset), text.LineNumber(stop.stopOffset));
}

void LogTextAfterRoot(const std::string& fileName, const DataText& text, const ParseStop& stop)
{
    std::fprintf(stderr, "qln: %s: text after the end of the file's root element at byte %zu (line %zu)\n",
                 ToUtf8(fileName).c_str(), text.FileOffset(stop.rootEnd), text.LineNumber(stop.rootEnd));
}

void LogUnusableValue(const std::string& fileName, const DataText& text, Iterator at, const std::string& what)
{
    // `at` must point into text.joined, whose start the offset is measured from; only the line is
    // told, not the byte.
    const auto offset = static_cast<std::size_t>(at - text.joined.data());
    std::fprintf(stderr, "qln: %s: line %zu %s\n", ToUtf8(fileName).c_str(), text.LineNumber(offset),
                 ToUtf8(what).c_str());
}

void LogUnknownNames(const std::string& fileName, const DataText& text, const std::vector<UnknownName>& unknown,
                     const std::string& what)
{
    // Each name is told on the line where its element starts, after the words in `what`.
    for (const UnknownName& name : unknown) LogUnusableValue(fileName, text, name.element, what + name.name);
}

void LogUnknownSprites(const std::string& fileName, const DataText& text, const std::vector<UnknownName>& unknown)
{
    LogUnknownNames(fileName, text, unknown, "names no sprite of its set: ");
}

} // namespace QLN::Parser
