// Battle-demo message files read from a byte-exact CP932 fixture, and the
// two lookups: by name and by a scripted percentage draw.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/demo/demo_msg.h"
#include "database/face_map.h"
#include "framework/file/file_accessor.h"
#include "framework/name_table.h"
#include "platform/text_codec.h"
#include "tests/support/test_folder.h"

namespace {

using namespace QLN;
using namespace QLN::Demo;

// The fixture is read as raw bytes, so its CP932 text and its line ends reach the loader
// unchanged.
const std::string LinesFixture = QLN_FIXTURES "/battle/demo_msg/lines.xml";

// Binary mode keeps CR LF pairs and multibyte bytes as stored; a file that cannot be opened gives
// an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Two faces: the hero with three expressions, the rival with one.
CFaceMap FixtureFaces()
{
    // Face numbers 0 and 1 are the slots the faces are stored under below, so a line's chara
    // resolves to that slot, and FACE_RIVAL resolves to 1.
    FaceNames.Add("FACE_HERO", 0);
    FaceNames.Add("FACE_RIVAL", 1);
    CFaceMap faces;
    auto hero = std::make_unique<CFace>();
    hero->expressionNames.Add("smile", 0);
    hero->expressionNames.Add("angry", 1);
    hero->expressionNames.Add("frown", 2);
    auto rival = std::make_unique<CFace>();
    rival->expressionNames.Add("grin", 0);
    faces.faces[0] = std::move(hero);
    faces.faces[1] = std::move(rival);
    return faces;
}

// Loads `bytes` as a message file from the test's own folder.
class DemoMsgFile : public ::testing::Test {
protected:
    // The bytes go into lines.xml in the test's own folder, and the accessor's base is set to that
    // folder first so the loader's relative name resolves there; the same name prefixes the
    // messages the loader writes to stderr.
    CDemoMsgTable Load(const std::string& bytes)
    {
        folder_.Put("lines.xml", bytes);
        CFileAccessor::SetBaseFolder(folder_.Path().string());
        CDemoMsgTable table;
        LoadDemoMsgFile(table, "lines.xml", faces_);
        return table;
    }

    Testing::CTestFolder folder_;
    // Each test gets its own face map, built before any file is loaded.
    CFaceMap faces_ = FixtureFaces();
};

TEST_F(DemoMsgFile, ReadsListsInFileOrderWithTheirThresholds)
{
    const CDemoMsgTable table = Load(ReadBytes(LinesFixture));
    struct Expected {
        int number;
        int threshold;
        size_t entries;
    };
    // Lists are numbered from 0 in file order; the fixture's list 5 has three lines and list 7 has
    // none.
    const Expected cases[] = {
        {0, 0, 1}, {1, 40, 1}, {2, 80, 1}, {3, NoThreshold, 1}, {4, 100, 1}, {5, 100, 3}, {6, 100, 1}, {7, 100, 0},
    };
    // The count check catches extra lists that the loop over expected numbers would not see.
    ASSERT_EQ(table.lists.size(), std::size(cases));
    for (const Expected& expected : cases) {
        const CDemoMsgList* list = table.GetList(expected.number);
        ASSERT_NE(list, nullptr) << "list " << expected.number;
        EXPECT_EQ(list->threshold, expected.threshold) << "list " << expected.number;
        EXPECT_EQ(list->entries.size(), expected.entries) << "list " << expected.number;
    }
}

TEST_F(DemoMsgFile, LinesKeepSpeakerFaceMaskAndTrimmedText)
{
    const CDemoMsgTable table = Load(ReadBytes(LinesFixture));
    struct Case {
        const char* list;
        size_t line;
        int side;
        int chara;
        int expression;
        bool mask;
        const char* text; // UTF-8
    };
    // Side 0 is a LEFT line and 1 a RIGHT one; chara and expression are slots in the face map, or
    // -1 where the file names one the map lacks.
    const Case cases[] = {
        {"ATK_A", 0, 1, 0, 0, false, "道を　開く！"},            // ends trimmed, inner full-width blank kept
        {"ATK_C", 0, 0, 1, 0, true, "覚悟しろ\\nここまでだ"},    // the escape stays until shown
        {"HIT_SAFE", 0, 0, 1, 0, false, "能力を見せろ"},         // 0x5C second byte, comment between attributes
        {"MANY", 0, 0, -1, -1, false, "一"},                      // unknown face: no expression asked
        {"MANY", 1, 0, 0, 2, false, "二"},                        // beyond `size`: kept
        {"MANY", 2, 1, 0, 0, false, "三"},
        {"NEGATIVE", 0, 1, 0, 0, false, "負"},                    // negative size counts as 0
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(std::string(expected.list) + " line " + std::to_string(expected.line));
        const CDemoMsgList* list = table.Find(expected.list);
        ASSERT_NE(list, nullptr);
        ASSERT_LT(expected.line, list->entries.size());
        const CDemoMsg* message = list->entries[expected.line].get();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->side, expected.side);
        EXPECT_EQ(message->chara, expected.chara);
        EXPECT_EQ(message->expression, expected.expression);
        EXPECT_EQ(message->mask, expected.mask);
        // The stored text stays CP932; ToUtf8 converts it for the comparison with the UTF-8
        // literals.
        EXPECT_EQ(ToUtf8(message->text), expected.text);
    }
}

// An expression its face lacks and a speaker the face list lacks give -1,
// and each is said once with its line.
TEST_F(DemoMsgFile, UnknownExpressionOrFaceIsMinusOneAndSaidWithItsLine)
{
    const std::string file = "<?xml?>\r\n<demo_msg><msglist name=\"A\" size=\"2\">\r\n"
                             "<msg side=\"LEFT\" chara=\"FACE_RIVAL\" face=\"smile\">x</msg>\r\n"
                             "<msg side=\"LEFT\" chara=\"FACE_NOBODY\" face=\"smile\">y</msg>\r\n"
                             "</msglist></demo_msg>\r\n";
    testing::internal::CaptureStderr();
    const CDemoMsgTable table = Load(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "qln: lines.xml: line 3 names an unknown expression: smile\n"
              "qln: lines.xml: line 4 names an unknown face: FACE_NOBODY\n");
    const CDemoMsgList* list = table.Find("A");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->entries.size(), 2u);
    EXPECT_EQ(list->entries[0]->chara, 1);
    EXPECT_EQ(list->entries[0]->expression, -1);
    EXPECT_EQ(list->entries[1]->chara, -1);
    EXPECT_EQ(list->entries[1]->expression, -1);
}

// `size` is only a hint: a list holds the lines the file gives, however
// many it declares, so a damaged count asks for no memory.
TEST_F(DemoMsgFile, ListHoldsTheLinesTheFileGivesWhateverItsSize)
{
    const struct {
        const char* size;
        int lines;
    } cases[] = {{"2147483647", 1}, {"5", 2}, {"1", 3}, {"0", 0}, {"-2147483648", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("size ") + c.size);
        std::string file = std::string("<?xml?><demo_msg><msglist name=\"A\" size=\"") + c.size + "\">";
        for (int line = 0; line < c.lines; ++line) file += "<msg side=\"LEFT\" chara=\"FACE_HERO\" face=\"smile\">x</msg>";
        const CDemoMsgTable table = Load(file + "</msglist></demo_msg>");
        ASSERT_NE(table.Find("A"), nullptr);
        const auto& entries = table.Find("A")->entries;
        ASSERT_EQ(entries.size(), static_cast<size_t>(c.lines));
        for (const auto& entry : entries) EXPECT_NE(entry, nullptr);
    }
}

TEST_F(DemoMsgFile, SecondListOfOneNameKeepsItsNumberButFindGivesTheFirst)
{
    const CDemoMsgTable table = Load(ReadBytes(LinesFixture));
    // List 4 is the second list of a name: Find returns list 0, while list 4 stays reachable by
    // number with its own text.
    EXPECT_EQ(table.Find("ATK_A"), table.GetList(0));
    ASSERT_NE(table.GetList(4), nullptr);
    EXPECT_EQ(ToUtf8(table.GetList(4)->First()->text), "二つ目");
}

TEST_F(DemoMsgFile, FileCutInTheMiddleKeepsWhatWasRead)
{
    const std::string whole = ReadBytes(LinesFixture);
    // Cut inside the text of ATK_C's line: the lists before it stay whole,
    // ATK_C stays without its line.
    const size_t cut = whole.find("\x8a\x6f\x8c\xe5"); // 覚悟
    ASSERT_NE(cut, std::string::npos);
    // Keeping two bytes past the match ends the file right after the first of the two characters,
    // inside ATK_C's text; the three lists begun before that point are kept, and the next never
    // starts.
    const CDemoMsgTable table = Load(whole.substr(0, cut + 2));
    ASSERT_EQ(table.lists.size(), 3u);
    EXPECT_NE(table.Find("ATK_B")->First(), nullptr);
    EXPECT_EQ(table.Find("ATK_C")->First(), nullptr);
    EXPECT_EQ(table.Find("HIT_SAFE"), nullptr);
}

TEST_F(DemoMsgFile, ValuesTheGameCannotUseStopTheFileThere)
{
    // A valid first list, then the damaged one: the file stops at the
    // damage, the first list stays and the damaged list keeps no line.
    const std::string first = "<?xml version=\"1.0\"?>\r\n<demo_msg>\r\n<msglist name=\"OK\" size=\"1\" cond=\"50\">"
                              "<msg side=\"LEFT\" chara=\"FACE_HERO\" face=\"smile\">a</msg></msglist>\r\n";
    struct Case {
        const char* what;
        std::string list;
    };
    // One case has a cond one past INT_MAX; the other has a line whose closing tag is misspelt,
    // placed before a second, well-formed line.
    const Case cases[] = {
        {"a threshold past an int", "<msglist name=\"BAD\" size=\"1\" cond=\"2147483648\"><msg side=\"LEFT\" "
                                    "chara=\"FACE_HERO\" face=\"smile\">b</msg></msglist>"},
        {"misspelt end of a line", "<msglist name=\"BAD\" size=\"1\" cond=\"0\"><msg side=\"LEFT\" chara=\"FACE_HERO\" "
                                   "face=\"smile\">b</ms-><msg side=\"LEFT\" chara=\"FACE_HERO\" face=\"smile\">c</msg>"
                                   "</msglist>"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const CDemoMsgTable table = Load(first + c.list + "\r\n</demo_msg>\r\n");
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_NE(table.Find("OK"), nullptr) << c.what;
        EXPECT_NE(table.Find("OK")->First(), nullptr) << c.what;
        const CDemoMsgList* damaged = table.Find("BAD");
        // Either result is accepted for the damaged list: not kept at all, or kept with no line.
        EXPECT_TRUE(damaged == nullptr || damaged->First() == nullptr) << c.what;
        EXPECT_NE(said.find("qln: lines.xml: parse stopped at byte"), std::string::npos) << c.what;
        EXPECT_NE(said.find("(line 4)"), std::string::npos) << c.what << ": " << said;
    }
}

// Any int is a threshold: lists meant to be found by name only carry
// 2147483647 or another value above 99, and the lists after them are read.
TEST_F(DemoMsgFile, AnyIntIsAThresholdAndTheListsAfterItAreRead)
{
    // Extremes of int, values above 99 and negatives are all read as thresholds; each must equal
    // std::stoi of its text, and the list that follows must still be read.
    for (const char* cond : {"2147483647", "101", "100", "-1", "-2147483648"}) {
        SCOPED_TRACE(cond);
        const std::string text = std::string("<?xml?><demo_msg><msglist name=\"ONLY_BY_NAME\" size=\"1\" cond=\"") +
                                 cond + "\"><msg side=\"LEFT\" chara=\"FACE_HERO\" face=\"smile\">a</msg></msglist>"
                                 "<msglist name=\"LATER\" size=\"1\" cond=\"0\"><msg side=\"RIGHT\" chara=\"FACE_HERO\" "
                                 "face=\"smile\">b</msg></msglist></demo_msg>";
        const CDemoMsgTable table = Load(text);
        const CDemoMsgList* list = table.Find("ONLY_BY_NAME");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->threshold, std::stoi(cond));
        EXPECT_NE(list->First(), nullptr);
        ASSERT_NE(table.Find("LATER"), nullptr) << "the next list is read too";
        EXPECT_NE(table.Find("LATER")->First(), nullptr);
    }
}

TEST_F(DemoMsgFile, MissingFileGivesAnEmptyTable)
{
    // Nothing is put in the folder, so absent.xml is not there; the empty name asks for a draw,
    // which finds no list.
    CFileAccessor::SetBaseFolder(folder_.Path().string());
    CDemoMsgTable table;
    LoadDemoMsgFile(table, "absent.xml", faces_);
    EXPECT_TRUE(table.lists.empty());
    EXPECT_EQ(table.Find(""), nullptr);
}

// A table whose lists have the given thresholds, and the draws it is given.
struct DrawnTable {
    // Lists are named L0, L1 and so on in the order of the thresholds given, and they hold no
    // lines; the random source is replaced so each draw comes from the test.
    explicit DrawnTable(const std::vector<int>& thresholds)
    {
        int number = 0;
        for (int threshold : thresholds) {
            auto list = std::make_unique<CDemoMsgList>();
            list->threshold = threshold;
            table.names.Add("L" + std::to_string(number), number);
            table.lists[number++] = std::move(list);
        }
        // The source captures this, so a DrawnTable must stay where it was built; a copy would
        // still draw from the original's queue.
        table.SetRandomSource([this] {
            ++drawsMade;
            // An empty queue draws 0; drawsMade counts every call either way.
            const uint32_t draw = draws.empty() ? 0 : draws.front();
            if (!draws.empty()) draws.pop_front();
            return draw;
        });
    }
    // Maps the pointer PickRandom returns back to its number by scanning the table; a null or
    // unmatched pointer gives -1.
    int Picked() const
    {
        const CDemoMsgList* picked = table.PickRandom();
        for (const auto& [number, list] : table.lists)
            if (list.get() == picked) return number;
        return -1;
    }
    CDemoMsgTable table;
    // Mutable because Picked is const, yet the source it triggers consumes draws and counts them.
    mutable std::deque<uint32_t> draws;
    mutable int drawsMade = 0;
};

TEST(DemoMsgDraw, LastListWhoseThresholdTheDrawReachesWins)
{
    struct Case {
        std::vector<int> thresholds;
        uint32_t draw;
        int picked;
    };
    // The draw is taken modulo 100, and the last list in number order whose threshold is at most
    // that value wins. For example, with {0, 40, 80} and a draw of 79, thresholds 0 and 40 are
    // reached but 80 is not, so list 1 wins. Thresholds above 99 never qualify, and order rather
    // than the largest threshold decides: {0, -5} picks list 1.
    const Case cases[] = {
        {{0, 40, 80}, 39, 0},
        {{0, 40, 80}, 40, 1},
        {{0, 40, 80}, 79, 1},
        {{0, 40, 80}, 99, 2},
        {{0, 40, 80}, 140, 1},                       // modulo 100
        {{0, 40, 80}, 0xFFFFFFFFu, 2},               // unsigned: 4294967295 % 100 = 95
        {{50, 60}, 10, 0},                           // none qualifies: the first
        {{0, NoThreshold, 100}, 99, 0},              // above 99: out of the draw
        {{0, -5}, 3, 1},                             // a negative threshold is always reached
    };
    for (const Case& test : cases) {
        DrawnTable drawn(test.thresholds);
        drawn.draws = {test.draw};
        EXPECT_EQ(drawn.Picked(), test.picked) << "draw " << test.draw;
    }
}

TEST(DemoMsgDraw, OnlyAnEmptyNameDrawsAndOnlyOnce)
{
    // With a draw of 45 both thresholds, 0 and 40, are reached, so the empty name picks list 1;
    // the named and unknown lookups that follow take no draw.
    DrawnTable drawn({0, 40});
    drawn.draws = {45};
    EXPECT_EQ(drawn.table.Find(""), drawn.table.GetList(1));
    EXPECT_EQ(drawn.drawsMade, 1);
    EXPECT_EQ(drawn.table.Find("L0"), drawn.table.GetList(0));
    EXPECT_EQ(drawn.table.Find("UNKNOWN"), nullptr);
    EXPECT_EQ(drawn.drawsMade, 1);
    EXPECT_EQ(drawn.table.lists.size(), 2u) << "an unknown name inserts nothing";
}

TEST(DemoMsgDraw, TableWithoutListsAnswersNone)
{
    // With no lists, both the direct draw and the empty-name lookup give null.
    DrawnTable drawn({});
    EXPECT_EQ(drawn.table.PickRandom(), nullptr);
    EXPECT_EQ(drawn.table.Find(""), nullptr);
}

} // namespace
