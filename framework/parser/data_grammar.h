// What every data-file grammar shares: the comment skipper, the XML
// declaration, attribute rules for text, integer and keyword values, and the
// loader that reads a file's lines, joins them and parses the text once.
#pragma once

#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_symbols.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A file kind's grammar, in its own .cpp (Spirit is slow to compile):
//
//   class CThingParser : public Parser::classic::grammar<CThingParser> {
//   public:
//       explicit CThingParser(CThingTable& table) : m_table(table) {}
//       template <typename ScannerT> struct definition {
//           explicit definition(const CThingParser& self) {
//               CThingTable& table = self.m_table;
//               thing = str_p("<thing") >> Parser::TextAttribute("name")[([&table](const std::string& name) {...})]
//                   >> Parser::IntAttribute("x")[...] >> str_p("/>");
//               root = str_p("<things>") >> *thing >> str_p("</things>");
//           }
//           Parser::classic::rule<ScannerT> thing, root;
//           const Parser::classic::rule<ScannerT>& start() const { return root; }
//       };
//       CThingTable& m_table;   // counters and values under construction: mutable members
//   };
//   void LoadThingFile(CThingTable& table, const std::string& fileName)
//   { Parser::LoadDataFile(fileName, CThingParser(table)); }
//
// The declaration comes from LoadDataFile; the root names only the root element.

namespace QLN::Parser {

namespace classic = boost::spirit::classic;

// Every grammar reads the joined text through plain byte pointers.
using Iterator = const char*;

// The skipper that runs before every token: one white-space byte (space or
// 0x09..0x0D) or one comment "<!--" .. "-->". A comment that is never closed
// does not match, so the token after it fails and the parse stops there.
class skip_comment : public classic::parser<skip_comment> {
public:
    using self_t = skip_comment;

    template <typename ScannerT>
    typename classic::parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const
    {
        static_assert(std::is_same_v<typename ScannerT::iterator_t, Iterator>);
        const Iterator start = scan.first;
        if (m_furthest == nullptr || start > m_furthest) m_furthest = start;
        const std::size_t length = MatchLength(start, scan.last);
        if (length == 0) return scan.no_match();
        scan.first += length;
        return scan.create_match(length, classic::nil_t(), start, scan.first);
    }

    // The furthest byte a token was tried at: where a failed parse got stuck.
    Iterator Furthest() const { return m_furthest; }

private:
    // Runs before every byte of a text value, so the common bytes are
    // decided here and only a '<' goes on to look for a comment.
    std::size_t MatchLength(Iterator at, Iterator last) const
    {
        if (at == last) return 0;
        const char byte = *at;
        if (byte == ' ' || (byte >= '\x09' && byte <= '\x0D')) return 1;
        return byte == '<' ? CommentLength(at, last) : 0;
    }
    std::size_t CommentLength(Iterator at, Iterator last) const;

    mutable Iterator m_furthest = nullptr;

    // Where an unclosed "<!--" was found: no "-->" follows it, so no comment
    // starting at or after it can close either. Without this a value full of
    // "<!--" would rescan the rest of the text once per byte.
    mutable Iterator m_unclosedFrom = nullptr;
};

// "<?xml", any bytes, and the first "?>" after them. Every file kind's text
// starts with it; the load helper puts it in front of the root grammar.
inline auto XmlDeclaration()
{
    return classic::lexeme_d[classic::str_p("<?xml") >> *(classic::anychar_p - "?>") >> "?>"];
}

// The integers a value may take, both ends included.
struct IntRange {
    int low;
    int high;
};

// A length in frames, of a fade, a tune's fade or a keyframe: ten minutes at
// most, so that a wait on it ends.
constexpr IntRange FrameRange{0, 36000};

namespace detail {

// The raw bytes from the first to the last byte that is not skipped before
// the closing quote: the range of the whole repetition, not the characters
// one by one, so white space and comments inside the value stay as written.
struct TextValue {
    using value_type = std::string;
    template <typename ScannerT>
    static bool Parse(const ScannerT& scan, value_type& value)
    {
        return (*(classic::anychar_p - '"'))[classic::assign_a(value)].parse(scan);
    }
};

// The bytes one by one, each after the skipper: white space and comments
// inside the value are dropped (story texts are written wrapped and
// indented; the full-width space is a character like any other).
struct BlanklessTextValue {
    using value_type = std::string;
    template <typename ScannerT>
    static bool Parse(const ScannerT& scan, value_type& value)
    {
        const auto append = [&value](Iterator first, Iterator last) { value.append(first, last); };
        return (*(classic::anychar_p - '"')[append]).parse(scan);
    }
};

// An optional sign and decimal digits within the signed 32-bit range.
struct IntValue {
    using value_type = int;
    template <typename ScannerT>
    static bool Parse(const ScannerT& scan, value_type& value)
    {
        return classic::int_p[classic::assign_a(value)].parse(scan);
    }
};

// An integer that must also lie in a range: a value outside fails like a
// number that does not parse, so the file's parse stops there and the stop
// is reported with its line; the value is never used.
struct RangedIntValue {
    using value_type = int;
    IntRange range;
    template <typename ScannerT>
    bool Parse(const ScannerT& scan, value_type& value) const
    {
        return IntValue::Parse(scan, value) && value >= range.low && value <= range.high;
    }
};

// The same with a range the file itself sets (a count read earlier bounds
// the indices after it): the range is read at each match, not at build.
struct FileBoundIntValue {
    using value_type = int;
    const IntRange* range;
    template <typename ScannerT>
    bool Parse(const ScannerT& scan, value_type& value) const
    {
        return RangedIntValue{*range}.Parse(scan, value);
    }
};

// `name="` value `"`: the opening is one literal, so no white space or comment
// may stand inside it. The match carries the value to the action behind it.
template <typename ValueRule>
class attribute_parser : public classic::parser<attribute_parser<ValueRule>> {
public:
    using self_t = attribute_parser;
    using value_type = typename ValueRule::value_type;

    template <typename ScannerT>
    struct result {
        using type = typename classic::match_result<ScannerT, value_type>::type;
    };

    attribute_parser(const char* name, ValueRule rule) : m_opening(std::string(name) + "=\""), m_rule(rule) {}

    template <typename ScannerT>
    typename classic::parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const
    {
        scan.at_end(); // skip first, so the match starts at the opening
        const Iterator start = scan.first;
        value_type value{};
        const bool matched = classic::str_p(m_opening.c_str()).parse(scan)
            && m_rule.Parse(scan, value) && classic::ch_p('"').parse(scan);
        if (!matched) return scan.no_match();
        return scan.create_match(scan.first - start, value, start, scan.first);
    }

private:
    std::string m_opening;
    ValueRule m_rule;
};

// The longest keyword of the table that the text continues with.
struct KeywordValue {
    using value_type = int;
    const classic::symbols<int>* table;
    template <typename ScannerT>
    bool Parse(const ScannerT& scan, value_type& value) const
    {
        return (*table)[classic::assign_a(value)].parse(scan);
    }
};

} // namespace detail

// A text attribute; `TextAttribute("src")[action]` calls action(const std::string&).
inline detail::attribute_parser<detail::TextValue> TextAttribute(const char* name)
{
    return {name, detail::TextValue{}};
}

// A text attribute whose white space and comments are dropped.
inline detail::attribute_parser<detail::BlanklessTextValue> BlanklessTextAttribute(const char* name)
{
    return {name, detail::BlanklessTextValue{}};
}

// An integer attribute; the action gets the int. Out-of-range numbers fail.
inline detail::attribute_parser<detail::IntValue> IntAttribute(const char* name)
{
    return {name, detail::IntValue{}};
}

// An integer attribute whose value must lie in `range`; a value outside
// stops the parse as a malformed one does.
inline detail::attribute_parser<detail::RangedIntValue> IntAttribute(const char* name, IntRange range)
{
    return {name, detail::RangedIntValue{range}};
}

// An integer attribute checked against `*range` as it is read; the range
// must outlive the grammar and may change while the file is parsed.
inline detail::attribute_parser<detail::FileBoundIntValue> IntAttribute(const char* name, const IntRange* range)
{
    return {name, detail::FileBoundIntValue{range}};
}

// A keyword attribute; the action gets the keyword's number. The table must
// outlive the grammar (make it a member of the grammar object).
inline detail::attribute_parser<detail::KeywordValue> KeywordAttribute(
    const char* name, const classic::symbols<int>& table)
{
    return {name, detail::KeywordValue{&table}};
}

// One byte of an element's text: anything but the start of an end tag, so
// a misspelt end tag stops the parse instead of being read as text.
inline auto TextByte()
{
    return classic::anychar_p - "</";
}

// Where one parse ended: `matched` is true when the root's closing literal
// was reached; `stopOffset`, in bytes of the joined text, is the furthest
// byte a token was tried at, which is where a failed parse got stuck.
// `rootEnd` is where the matched root ended and `trailing` whether anything
// but blanks and comments follows it: a closing tag moved up by damage.
struct ParseStop {
    bool matched = false;
    std::size_t stopOffset = 0;
    std::size_t rootEnd = 0;
    bool trailing = false;
};

// The bytes a parse sees: the text up to its first NUL byte.
std::string_view ParsedPart(std::string_view text);

// Whether a text starts with the XML declaration. Every file kind needs it
// but the map file, where it may be left out; a single element read on its
// own (a training set) has none.
enum class Declaration { Required, Optional, None };

// Runs the declaration and then `root` once over the text with the skipper.
// Whatever the actions did stays done, matched or not.
template <typename RootGrammar>
ParseStop ParseDataText(std::string_view text, const RootGrammar& root, Declaration declaration = Declaration::Required)
{
    const std::string_view parsed = ParsedPart(text);
    const Iterator first = parsed.data();
    const Iterator last = first + parsed.size();
    const skip_comment skipper;
    const auto parseWith = [&](const auto& grammar) { return classic::parse(first, last, grammar, skipper); };
    const classic::parse_info<Iterator> info = declaration == Declaration::Required ? parseWith(XmlDeclaration() >> root)
        : declaration == Declaration::Optional ? parseWith(!XmlDeclaration() >> root)
                                               : parseWith(root);
    const Iterator stop = skipper.Furthest() != nullptr ? skipper.Furthest() : first;
    // Blanks and comments may follow the root; anything else is never read.
    const Iterator rootEnd = info.hit ? classic::parse(info.stop, last, *skipper).stop : info.stop;
    return {info.hit, static_cast<std::size_t>(stop - first), static_cast<std::size_t>(rootEnd - first),
            info.hit && rootEnd != last};
}

// A data file read for parsing: its lines joined without a separator, where
// each line ends in the joined text and where it starts in the file, to tell
// file offsets in the log whatever the line ends were.
struct DataText {
    bool read = false;
    std::string joined;
    std::vector<std::size_t> lineEnds;
    std::vector<std::size_t> lineStartsInFile;

    // The byte offset in the file.
    std::size_t FileOffset(std::size_t joinedOffset) const;
    // The 1-based line that holds the offset.
    std::size_t LineNumber(std::size_t joinedOffset) const;
};

// Reads the file's lines through the file accessor (loose files, then
// archives); a file that cannot be read gives no lines.
DataText ReadDataText(const std::string& fileName);

// One line on standard error naming the file and where its parse stopped:
// the shipped data never stops, so a stop means a damaged or edited file.
// A file that could not be read is named only with QLN_LOG set. Output only.
void LogParseStop(const std::string& fileName, const DataText& text, const ParseStop& stop);

// One line naming the file and where text follows its root element: what
// follows is never read, so it is damage (a closing tag moved up, say).
void LogTextAfterRoot(const std::string& fileName, const DataText& text, const ParseStop& stop);

// One line naming the file, the line of `at` (a byte of the parsed text)
// and what is wrong there, for a value a grammar read but cannot use.
void LogUnusableValue(const std::string& fileName, const DataText& text, Iterator at, const std::string& what);

// A name an element gives that its file cannot resolve (a sprite its sprite
// set lacks, a symbol not defined before it), and where the element starts.
// What it names is drawn blank; the loader tells of each by line, saying
// what kind of name it missed.
struct UnknownName {
    Iterator element;
    std::string name;
};
void LogUnknownNames(const std::string& fileName, const DataText& text, const std::vector<UnknownName>& unknown,
                     const std::string& what);
void LogUnknownSprites(const std::string& fileName, const DataText& text, const std::vector<UnknownName>& unknown);

// Parses a text read with ReadDataText and says where it stopped or what
// follows its root, for a loader that goes on to tell of values by line.
template <typename RootGrammar>
void ParseReadText(const std::string& fileName, const DataText& text, const RootGrammar& root,
                   Declaration declaration = Declaration::Required)
{
    const ParseStop stop = ParseDataText(text.joined, root, declaration);
    if (!stop.matched) LogParseStop(fileName, text, stop);
    if (stop.trailing) LogTextAfterRoot(fileName, text, stop);
}

// The load every data file goes through: read, join, parse once. Nothing is
// reported to the caller; a missing file loads nothing.
template <typename RootGrammar>
void LoadDataFile(const std::string& fileName, const RootGrammar& root, Declaration declaration = Declaration::Required)
{
    ParseReadText(fileName, ReadDataText(fileName), root, declaration);
}

} // namespace QLN::Parser
