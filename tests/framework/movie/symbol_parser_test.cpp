// Symbol files read into a library's records: ids in file order, references
// that fail, every content element, the draw units and where a bad file
// stops.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "framework/file/file_accessor.h"
#include "framework/movie/symbol_library.h"
#include "framework/name_table.h"
#include "tests/framework/movie/movie_data.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

// Prints x, y, alpha, scaleX, scaleY and angle in that order, so transforms compare as strings and
// a failure shows all six values.
std::string TransformText(const CTransform& t)
{
    std::ostringstream text;
    text << "(" << t.x << "," << t.y << "," << t.alpha << "," << t.scaleX << "," << t.scaleY << "," << t.angle << ")";
    return text.str();
}

// Writes "tween" or "key", then the content (a special node's kind with its two parameters, "keep"
// for KeepPreviousNode, or the symbol id), then the duration and start transform; a tween adds its
// end transform and its edging.
std::string KeyframeText(const CKeyframeRecord& record)
{
    std::ostringstream text;
    text << (record.kind == KeyframeTween ? "tween " : "key ");
    if (record.special) {
        text << "node " << record.nodeKind << " (" << record.parameters[0] << "," << record.parameters[1] << ")";
    } else if (record.symbol == KeepPreviousNode) {
        text << "keep";
    } else {
        text << "symbol " << record.symbol;
    }
    text << " d" << record.duration << " " << TransformText(record.transform);
    if (record.kind == KeyframeTween) text << " -> " << TransformText(record.endTransform) << " e" << record.edging;
    return text.str();
}

// One line per symbol, layer and keyframe.
std::string LibraryText(CSymbolLibrary& library)
{
    std::ostringstream text;
    // Records are listed in the order GetSymbols iterates; any record that is not a graphic is
    // cast by reference to a clip, so a record of another type would throw std::bad_cast instead
    // of printing.
    for (const auto& [id, record] : library.GetSymbols()) {
        if (const auto* graphic = dynamic_cast<const CGraphicRecord*>(record.get())) {
            text << id << " graphic type " << graphic->type << " sprite " << graphic->sprite << "\n";
            continue;
        }
        text << id << " clip\n";
        for (const CLayerRecord& layer : dynamic_cast<const CMovieClipRecord&>(*record).layers) {
            text << " layer\n";
            for (const CKeyframeRecord& keyframe : layer.keyframes) text << "  " << KeyframeText(keyframe) << "\n";
        }
    }
    return text.str();
}

struct SymbolFileTest : testing::Test {
    void SetUp() override
    {
        // Points file access at the movie fixtures and reloads their configuration; the sound
        // names OK = 0 and CURE = 1 are what the sound keyframes in the files resolve against, and
        // TearDown empties the global table again so no later test sees them.
        test::UseMovieData();
        SeNames = CNameTable();
        SeNames.Add("OK", 0);
        SeNames.Add("CURE", 1);
    }
    void TearDown() override { SeNames = CNameTable(); }

    CSymbolLibrary library;
};

TEST_F(SymbolFileTest, ReadsEveryElementInFileOrder)
{
    LoadSymbolFile(library, "records.xml");
    // The units are those of the draw attributes: angle 255 for 180 degrees, alpha 127 for 50
    // percent, and scale 384 and 192 for 150 and 75 percent.
    const std::string expected =
        "0 clip\n"
        " layer\n"
        "  key symbol -1 d1 (0,0,255,256,256,0)\n"
        "  key keep d3 (0,0,255,256,256,255)\n"
        "  tween symbol 0 d1 (0,0,255,256,256,0) -> (4,0,255,256,256,0) e0\n"
        " layer\n"
        "1 graphic type 0 sprite 1\n"
        "2 graphic type 2 sprite 1\n"
        "3 clip\n"
        " layer\n"
        "  key node 1 (1,1) d1 (0,0,255,256,256,0)\n"
        "  key node 1 (7,0) d1 (0,0,255,256,256,0)\n"
        "  key node 2 (0,0) d1 (0,0,255,256,256,0)\n"
        "  key node 1 (0,-1) d1 (0,0,255,256,256,0)\n"
        "  key node 0 (0,0) d0 (0,0,255,256,256,0)\n"
        "  key node 4 (0,0) d1 (0,0,255,256,256,0)\n"
        "  key node 5 (13,0) d1 (0,0,255,256,256,0)\n"
        "  key node 5 (0,0) d1 (0,0,255,256,256,0)\n"
        "  key node 6 (0,0) d1 (0,0,255,256,256,0)\n"
        "  key node 7 (12,0) d1 (0,0,255,256,256,0)\n"
        "  tween symbol 1 d4 (10,0,127,256,256,0) -> (-20,3,255,384,192,127) e-60\n"
        "  tween keep d1 (0,2,255,256,256,0) -> (0,0,255,256,256,0) e0\n"
        "4 graphic type 1 sprite -1\n";
    EXPECT_EQ(LibraryText(library), expected);
    EXPECT_EQ(library.GetNames().Find("A"), 0);
    EXPECT_EQ(library.GetNames().Find("B"), 1) << "a repeated name keeps its first id";
    EXPECT_EQ(library.GetNames().Find("D"), 3);
}

TEST_F(SymbolFileTest, DrawValuesBecomeTransformUnits)
{
    struct Case {
        const char* draw;
        CTransform transform;
    };
    // Every case fits a value scaled and truncated toward zero: width and height by 256/100 (150
    // gives 384, -50 gives -128), alpha by 255/100 (50 gives 127), and degrees by 511/360 (90
    // gives 127, -90 gives -127, 3600 gives 5110); with no draw the identity remains.
    const Case cases[] = {
        {"angle 180", {0, 0, 255, 256, 256, 255}},
        {"alpha 50, width 150, angle 90", {0, 0, 127, 384, 256, 127}},
        {"angle 360", {0, 0, 255, 256, 256, 511}},
        {"x -5, y 7, height -50, angle -90", {-5, 7, 255, 256, -128, -127}},
        {"the ends of the ranges", {0, 0, 255, 25600, -25600, 5110}},
        {"no draw", {0, 0, 255, 256, 256, 0}},
    };
    LoadSymbolFile(library, "draw_values.xml");
    const auto* clip = dynamic_cast<const CMovieClipRecord*>(library.FindSymbol(0));
    ASSERT_NE(clip, nullptr);
    // at(0) throws instead of reading out of range when the clip has no layer.
    const auto& keyframes = clip->layers.at(0).keyframes;
    ASSERT_EQ(keyframes.size(), std::size(cases));
    for (std::size_t index = 0; index < keyframes.size(); ++index) {
        EXPECT_EQ(TransformText(keyframes[index].transform), TransformText(cases[index].transform))
            << cases[index].draw;
    }
}

TEST_F(SymbolFileTest, ABackWithBothAttributesStopsTheParse)
{
    LoadSymbolFile(library, "back_both.xml");
    // "before" is read ahead of the faulty element; "after" comes after it and is never reached.
    EXPECT_EQ(library.GetNames().Find("before"), 0);
    EXPECT_EQ(library.GetNames().Find("after"), -1);
    const auto* clip = dynamic_cast<const CMovieClipRecord*>(library.FindSymbol(0));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->layers.at(0).keyframes.size(), 1u) << "the keyframe begun before the fault stays";
}

// The last graphic names a sprite its set lacks, the first keyframe a
// symbol defined only after it, and a sound keyframe a sound the list
// lacks: none draws or plays anything, and each is said once with its line.
// The names that resolve are not mentioned.
TEST_F(SymbolFileTest, NamesThatResolveToNothingAreSaidWithTheirLines)
{
    testing::internal::CaptureStderr();
    LoadSymbolFile(library, "records.xml");
    // The exact text pins both the order of the three reports and that each fault is reported
    // once.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "qln: records.xml: line 39 names no sprite of its set: again\n"
              "qln: records.xml: line 7 names no symbol defined before it: B\n"
              "qln: records.xml: line 23 names an unknown sound: NO_SUCH_SOUND\n");
}

// A number no movie can show stops the file at that element: the clip
// after it is never read. The same element at the edge of its range is read.
TEST_F(SymbolFileTest, ANumberOutOfItsRangeStopsTheFile)
{
    struct Case {
        const char* element;   // with % where the number goes
        const char* usable;
        const char* unusable;
    };
    // Each pair gives a number at or within the edge of its range and one past it, such as alpha
    // 100 and 101, width -10000 and 10001, or msg no 0 and -1.
    const Case cases[] = {
        {"<keyframe><no/><draw x=\"%\"/></keyframe>", "-16384", "-2147483648"},
        {"<keyframe><no/><draw alpha=\"%\"/></keyframe>", "100", "101"},
        {"<keyframe><no/><draw width=\"%\"/></keyframe>", "-10000", "10001"},
        {"<keyframe><no/><draw angle=\"%\"/></keyframe>", "-3600", "99999999"},
        {"<keyframe><no/><change value=\"%\"/></keyframe>", "36000", "-1"},
        {"<keyframe><msg no=\"%\"/></keyframe>", "0", "-1"},
        {"<tween><symbol name=\"*\"/><draw/><draw/><edging value=\"%\"/></tween>", "-1000", "2147483647"},
    };
    for (const Case& c : cases) {
        for (const char* number : {c.usable, c.unusable}) {
            std::string element = c.element;
            element.replace(element.find('%'), 1, number);
            SCOPED_TRACE(element);
            Testing::CTestFolder folder;
            folder.Put("clip.xml", "<?xml version=\"1.0\"?>\r\n<symbol>\r\n<spritedef src=\"NONE\"/>\r\n"
                                   "<movieclip name=\"before\"><layer>\r\n" + element +
                                   "\r\n</layer></movieclip>\r\n<movieclip name=\"after\"></movieclip>\r\n</symbol>\r\n");
            // Points file access at the temporary folder; the next test's SetUp points it back at
            // the fixtures.
            CFileAccessor::SetBaseFolder(folder.Path().string() + "/");
            CSymbolLibrary read;
            testing::internal::CaptureStderr();
            LoadSymbolFile(read, "clip.xml");
            const std::string errors = testing::internal::GetCapturedStderr();
            // A pointer comparison, which works because number is always one of the two pointers
            // taken from c.
            const bool usable = number == c.usable;
            // "after" is registered only when reading got past the element under test.
            EXPECT_EQ(read.GetNames().Find("after") >= 0, usable);
            EXPECT_EQ(errors.find("qln: clip.xml: parse stopped at byte") != std::string::npos, !usable) << errors;
            if (!usable) EXPECT_NE(errors.find("(line 5)"), std::string::npos) << errors;
        }
    }
}

TEST_F(SymbolFileTest, AMissingFileLoadsNothing)
{
    // A file that does not exist leaves the library with no symbols.
    LoadSymbolFile(library, "no_such_file.xml");
    EXPECT_TRUE(library.GetSymbols().empty());
}

} // namespace
} // namespace QLN
