// The data-file grammar frame over a tiny test grammar: skipping, literals,
// text, integer and keyword values, and what a failed parse leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/parser/data_grammar.h"

namespace {

using namespace QLN::Parser;

// One parsed element. When the parse stops before an attribute's action runs, value keeps 0 and
// kind keeps -1, so a halfway failure reads as "b:0:-1".
struct Item {
    std::string name;
    int value = 0;
    int kind = -1;
};

// <list> { <item name="text" value="int" kind="keyword"/> } </list>
// Each attribute acts as soon as it has matched, as the real grammars do.
class CTestParser : public classic::grammar<CTestParser> {
public:
    explicit CTestParser(std::vector<Item>& items) : m_items(items)
    {
        // REDDISH shares its start with RED, which lets a case check that the longest keyword
        // wins.
        m_kinds.add("RED", 0)("REDDISH", 1)("BLUE", 2);
    }

    template <typename ScannerT>
    struct definition {
        explicit definition(const CTestParser& self)
        {
            using classic::str_p;
            auto& items = self.m_items;
            // The name action pushes a new Item, and the later actions write to back(). This only
            // works because name is matched first in every item.
            item = str_p("<item")
                >> TextAttribute("name")[([&items](const std::string& name) { items.push_back({name}); })]
                >> IntAttribute("value")[([&items](int value) { items.back().value = value; })]
                >> KeywordAttribute("kind", self.m_kinds)[([&items](int kind) { items.back().kind = kind; })]
                >> str_p("/>");
            // The declaration in front of this root is the frame's business. The cases show that a
            // text without one loads nothing.
            root = str_p("<list>") >> *item >> str_p("</list>");
        }
        // start() is how a Spirit Classic grammar names the rule that a parse begins with.
        classic::rule<ScannerT> item, root;
        const classic::rule<ScannerT>& start() const { return root; }
    };

private:
    std::vector<Item>& m_items;
    classic::symbols<int> m_kinds;
};

// "name:value:kind" per item, joined by "|".
std::string Describe(const std::vector<Item>& items)
{
    std::string out;
    for (const Item& item : items) {
        if (!out.empty()) out += "|";
        out += item.name + ":" + std::to_string(item.value) + ":" + std::to_string(item.kind);
    }
    return out;
}

// behaviour labels a failing case. expected is what Describe gives for the items loaded.
struct Case {
    const char* behaviour;
    std::string text;
    std::string expected;
};

const std::string Decl = "<?xml version=\"1.0\"?>";
const std::string ItemA = "<item name=\"a\" value=\"1\" kind=\"RED\"/>";
const std::string ItemB = "<item name=\"b\" value=\"2\" kind=\"BLUE\"/>";

std::string ItemText(const std::string& name, const std::string& value = "1", const std::string& kind = "RED")
{
    return "<item name=\"" + name + "\" value=\"" + value + "\" kind=\"" + kind + "\"/>";
}

// Wraps a body in the declaration and the list tags that every loadable text needs.
std::string List(const std::string& body) { return Decl + "<list>" + body + "</list>"; }

// For "integer out of range fails halfway", name has already acted, so a is pushed with value 0
// and kind -1, and ItemB is never reached. A space before the equals sign fails the first item and
// with it the whole list, so nothing is loaded.
const Case Cases[] = {
    {"no declaration loads nothing", "<list>" + ItemA + "</list>", ""},
    {"declaration with attributes", "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\r\n<list>" + ItemA + "</list>",
     "a:1:0"},
    {"bare declaration", "<?xml?><list>" + ItemA + "</list>", "a:1:0"},
    {"tokens need no space between them", List(ItemA + ItemB), "a:1:0|b:2:2"},
    {"comment between two attributes", List("<item name=\"a\"<!-- note --> value=\"1\" kind=\"RED\"/>"), "a:1:0"},
    {"comments and white space between elements", List("\t<!--x-->\r\n " + ItemA + "<!---->\v\f" + ItemB), "a:1:0|b:2:2"},
    {"unclosed comment stops the parse there", List(ItemA + "<!-- open " + ItemB), "a:1:0"},
    {"text value drops leading and trailing spaces", List(ItemText("  two  words  ")), "two  words:1:0"},
    {"comment inside a value stays as written", List(ItemText(" a <!-- c --> b ")), "a <!-- c --> b:1:0"},
    {"comment at a value's edges is skipped", List(ItemText("<!--x--> a <!--y-->")), "a:1:0"},
    {"unclosed comment inside a value is text", List(ItemText("a<!--b")), "a<!--b:1:0"},
    {"empty and blank values", List(ItemText("") + ItemText(" \t ")), ":1:0|:1:0"},
    {"LF bytes are skipped between tokens and kept in values", List("\n" + ItemText("a\nb") + "\n"), "a\nb:1:0"},
    {"space before the equals sign fails", List("<item name =\"a\" value=\"1\" kind=\"RED\"/>" + ItemB), ""},
    {"space after the equals sign fails", List("<item name= \"a\" value=\"1\" kind=\"RED\"/>"), ""},
    {"no space inside a literal", List("< item name=\"a\" value=\"1\" kind=\"RED\"/>"), ""},
    {"value without closing quote fails its element", List(ItemA + "<item name=\"b"), "a:1:0"},
    {"integer with spaces inside the quotes", List(ItemText("a", " 42 ") + ItemText("b", "+7")), "a:42:0|b:7:0"},
    {"most negative integer", List(ItemText("a", "-2147483648")), "a:-2147483648:0"},
    {"integer out of range fails halfway", List(ItemText("a", "2147483648") + ItemB), "a:0:-1"},
    {"nothing skipped between sign and digits", List(ItemText("a", "- 5")), "a:0:-1"},
    {"element failing halfway keeps its earlier actions", List(ItemA + ItemText("b", "x")), "a:1:0|b:0:-1"},
    {"longest keyword wins", List(ItemText("a", "1", "REDDISH")), "a:1:1"},
    {"keywords are case-sensitive", List(ItemText("a", "1", "red")), "a:1:-1"},
    {"keyword with a space inside fails", List(ItemText("a", "1", "RE D")), "a:1:-1"},
    {"keyword followed by more text fails", List(ItemText("a", "1", "BLUEISH")), "a:1:-1"},
    {"text after the root element is ignored", List(ItemA) + "junk" + ItemB, "a:1:0"},
    {"a NUL byte ends the text", List(ItemA + std::string(1, '\0') + ItemB), "a:1:0"},
    {"Shift-JIS bytes pass through a value", List(ItemText("\x95\x5C\x8E\xA6")), "\x95\x5C\x8E\xA6:1:0"},
};

TEST(DataGrammar, MatchesTheFrameRules)
{
    for (const Case& c : Cases) {
        std::vector<Item> items;
        // The returned ParseStop is ignored here. Only what the actions left in items is checked.
        ParseDataText(c.text, CTestParser(items));
        EXPECT_EQ(Describe(items), c.expected) << c.behaviour;
    }
}

// stopOffset is where in the text the parse got stuck. The bad integer stops at the x inside the
// quotes. The unclosed comment stops at "<!--", not at the blank before it. With no declaration,
// the leading blanks are passed and the parse stops at "<list>".
TEST(DataGrammar, ReportsWhereTheParseGotStuck)
{
    struct Stop {
        const char* behaviour;
        std::string text;
        std::string stuckAt; // the text from the expected offset on
    };
    const Stop stops[] = {
        {"bad integer", List(ItemA + "<item name=\"b\" value=\"x\"/>"), "x\"/></list>"},
        {"unclosed comment", List(ItemA + " <!-- " + ItemB), "<!-- " + ItemB + "</list>"},
        {"no declaration", "  <list></list>", "<list></list>"},
    };
    for (const Stop& s : stops) {
        std::vector<Item> items;
        const ParseStop stop = ParseDataText(s.text, CTestParser(items));
        EXPECT_FALSE(stop.matched) << s.behaviour;
        EXPECT_EQ(s.text.substr(stop.stopOffset), s.stuckAt) << s.behaviour;
    }
    std::vector<Item> items;
    // A complete list parses with matched set, as the counterpart to the stuck cases.
    EXPECT_TRUE(ParseDataText(List(ItemA), CTestParser(items)).matched);
}

// <r> { <n v="int in -1..100"/> | <t>text</t> } </r>: the ranged integer and
// the text that stops at any end tag, as the loaders use them.
class CCheckedParser : public classic::grammar<CCheckedParser> {
public:
    explicit CCheckedParser(std::vector<std::string>& values) : m_values(values) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CCheckedParser& self)
        {
            using classic::str_p;
            auto& values = self.m_values;
            // Both bounds of IntRange are allowed. An integer outside it fails the element at the
            // integer's first character, and values loaded before it remain.
            number = str_p("<n") >> IntAttribute("v", IntRange{-1, 100})[(
                [&values](int v) { values.push_back(std::to_string(v)); })] >> "/>";
            // lexeme_d turns off skipping, so the bytes are taken as written. The action builds
            // the value from the matched range. The cases show the text keeps a lone < or > but
            // ends at "</", so "</t-" and "</n" stop the whole parse.
            text = str_p("<t>") >> classic::lexeme_d[*TextByte()][(
                [&values](Iterator first, Iterator last) { values.emplace_back(first, last); })] >> "</t>";
            root = str_p("<r>") >> *(number | text) >> str_p("</r>");
        }
        classic::rule<ScannerT> number, text, root;
        const classic::rule<ScannerT>& start() const { return root; }
    };

private:
    std::vector<std::string>& m_values;
};

TEST(DataGrammar, RangedIntegersAndTextStopAtWhatTheGameCannotUse)
{
    struct Checked {
        const char* behaviour;
        std::string body;
        bool matched;
        std::string values;  // joined by "|"
        std::string stuckAt; // the body from the stop on, when not matched
    };
    const Checked cases[] = {
        {"both ends of the range", "<n v=\"-1\"/><n v=\"100\"/>", true, "-1|100", ""},
        {"one above the range", "<n v=\"0\"/><n v=\"101\"/><n v=\"1\"/>", false, "0", "101\"/><n v=\"1\"/></r>"},
        {"one below the range", "<n v=\"-2\"/>", false, "", "-2\"/></r>"},
        {"most negative integer", "<n v=\"-2147483648\"/>", false, "", "-2147483648\"/></r>"},
        {"text with < and > in it", "<t>a < b > c</t>", true, "a < b > c", ""},
        {"misspelt end tag", "<t>one</t-><t>two</t>", false, "one", "</t-><t>two</t></r>"},
        {"end tag of another element", "<t>one</n><n v=\"1\"/>", false, "one", "</n><n v=\"1\"/></r>"},
    };
    // The values collected are joined with "|" to compare as one string.
    for (const Checked& c : cases) {
        std::vector<std::string> values;
        const std::string text = Decl + "<r>" + c.body + "</r>";
        const ParseStop stop = ParseDataText(text, CCheckedParser(values));
        std::string joined;
        for (const std::string& value : values) joined += (joined.empty() ? "" : "|") + value;
        EXPECT_EQ(stop.matched, c.matched) << c.behaviour;
        EXPECT_EQ(joined, c.values) << c.behaviour;
        // The stopping place is only meaningful, and so only checked, when the parse failed.
        if (!c.matched) EXPECT_EQ(text.substr(stop.stopOffset), c.stuckAt) << c.behaviour;
    }
}

// trailing is set only when the root matched and something other than blanks or comments follows
// it. rootEnd points past the skipped blanks, so the junk case yields "junk" and not "\r\n junk".
TEST(DataGrammar, TellsOfTextAfterTheRootElement)
{
    struct Trailing {
        const char* behaviour;
        std::string text;
        bool trailing;
        std::string after; // the text from rootEnd on, when trailing
    };
    const Trailing cases[] = {
        {"blanks and comments after the root", List(ItemA) + "\r\n<!-- end -->\r\n \t", false, ""},
        {"a root closed early by a moved tag", List(ItemA) + ItemB + "</list>", true, ItemB + "</list>"},
        {"junk after the root", List(ItemA) + "\r\n junk", true, "junk"},
        {"a failed parse is no trailing text", List("<item") + "junk", false, ""},
    };
    for (const Trailing& c : cases) {
        std::vector<Item> items;
        const ParseStop stop = ParseDataText(c.text, CTestParser(items));
        EXPECT_EQ(stop.trailing, c.trailing) << c.behaviour;
        if (c.trailing) EXPECT_EQ(c.text.substr(stop.rootEnd), c.after) << c.behaviour;
    }
}

// The joined text has its line ends removed. lineEnds holds each line's end in the joined text,
// and lineStartsInFile each line's start in the file.
TEST(DataGrammar, FileOffsetsCountTheRemovedLineEnds)
{
    DataText text;
    text.read = true;
    text.joined = "abcdef";
    // "ab" CR LF, "" LF, "cdef": line ends of both kinds.
    text.lineEnds = {2, 2, 6};
    text.lineStartsInFile = {0, 4, 5};
    struct Offset {
        std::size_t joined, file, line;
    };
    for (const Offset& o : {Offset{0, 0, 1}, Offset{1, 1, 1}, Offset{2, 5, 3}, Offset{3, 6, 3}, Offset{6, 9, 3}}) {
        EXPECT_EQ(text.FileOffset(o.joined), o.file) << o.joined;
        EXPECT_EQ(text.LineNumber(o.joined), o.line) << o.joined;
    }
}

} // namespace
