// The sprite elements drawn onto a small screen and read back pixel by pixel:
// offsets, composition with the parent, clipping, ratios, stretching,
// rotation and fixed-point placement.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <initializer_list>
#include <memory>

#include "element_screen.h"
#include "framework/draw/sprite_node.h"

namespace QLN {
namespace {

using namespace DrawTest;

// 4x2, colour-keyed green ('g').
CPlane KeyedPlane()
{
    // The 'g' pixel at (1, 0) matches the key 0x00FF00 and is skipped, so it shows as '.' in the
    // expected rows. 'n' differs from 'g' by one bit and is drawn.
    CPlane plane = LetterPlane({"RgBW", "nkWY"});
    plane->SetColorKey(0x00FF00);
    return plane;
}

// setUp runs after the loop's common setup and changes only what its case is about.
struct PlainCase {
    const char* name;
    std::function<void(CSpriteNode&)> setUp;
    std::string expected;
};

// Common setup: the 4x2 sprite with offset (1, -2) at (5, 5) lands at (4, 7). In the partial case
// the rectangle is first cut to the plane, giving {2, 0, 4, 1}, and that cut is placed at (4, 7).
// At (-1, -3) the origin is (-2, -1), so row 1's "WY" lands at (0, 0). At (15, 7) only 'R' fits,
// at (14, 9), and the keyed 'g' beside it is skipped.
TEST(CSpriteNode, DrawsItsRectangleAtThePositionLessTheOffset)
{
    const PlainCase cases[] = {
        {"offset subtracted", [](CSpriteNode&) {}, ScreenWith(7, {"....R.BW........", "....nkWY........"})},
        {"rectangle partly outside its plane draws the part inside",
         [](CSpriteNode& node) { node.GetSprite().rect = {2, -1, 9, 1}; },
         ScreenWith(7, {"....BW.........."})},
        {"inverted rectangle", [](CSpriteNode& node) { node.GetSprite().rect = {3, 2, 1, 0}; }, ScreenWith(0, {})},
        {"never attached", [](CSpriteNode& node) { node.GetSprite() = Draw::CSprite(); }, ScreenWith(0, {})},
        {"hidden", [](CSpriteNode& node) { node.SetVisible(false); }, ScreenWith(0, {})},
        {"clipped at the left and top edges", [](CSpriteNode& node) { node.SetPosition(-1, -3); },
         ScreenWith(0, {"WY.............."})},
        {"clipped at the right and bottom edges", [](CSpriteNode& node) { node.SetPosition(15, 7); },
         ScreenWith(9, {"..............R."})},
        {"position and offset that leave int", [](CSpriteNode& node) {
             // Position minus offset lies outside int on both axes, and the expected screen is
             // blank.
             node.SetPosition(INT_MIN, INT_MAX);
             node.GetSprite().offsetX = INT_MAX;
             node.GetSprite().offsetY = INT_MIN;
         }, ScreenWith(0, {})},
    };
    for (const PlainCase& c : cases) {
        ElementScreen screen;
        CSpriteNode node;
        node.GetSprite() = WholeSprite(KeyedPlane(), 1, -2);
        node.SetPosition(5, 5);
        c.setUp(node);
        screen.Draw(node);
        EXPECT_EQ(screen.Rows(), c.expected) << c.name;
    }
}

TEST(CSpriteNode, ComposesWithItsParentAndHiddenParentsDrawNothing)
{
    for (bool parentVisible : {true, false}) {
        ElementScreen screen;
        CNodeList parent;
        // The parent's (2, 1) plus the child's (3, 4) give the same (5, 5) as the plain test,
        // hence the same expected rows.
        parent.SetPosition(2, 1);
        auto node = std::make_unique<CSpriteNode>();
        node->GetSprite() = WholeSprite(KeyedPlane(), 1, -2);
        node->SetPosition(3, 4);
        parent.AddChild(std::move(node), 0);
        parent.SetVisible(parentVisible);
        screen.Draw(parent);
        const std::string expected =
            parentVisible ? ScreenWith(7, {"....R.BW........", "....nkWY........"}) : ScreenWith(0, {});
        EXPECT_EQ(screen.Rows(), expected) << (parentVisible ? "visible parent" : "hidden parent");
    }
}

struct RatioCase {
    const char* name;
    int alpha;
    int parentAlpha;
    uint32_t expected;   // white drawn over black
};

TEST(CSpriteNode, DrawsWithTheComposedAlphaClampedToAByte)
{
    // The alphas multiply. 128 under 128 gives about a quarter of 255, 0x40 on each channel. 300
    // under 255 composes above 255 and clamps to opaque.
    const RatioCase cases[] = {
        {"opaque", 255, 255, 0xFFFFFFFF},
        {"half under half is a quarter", 128, 128, 0xFF404040},
        {"above 255 draws opaque instead of wrapping round", 300, 255, 0xFFFFFFFF},
        {"zero draws nothing", 0, 255, 0xFF000000},
        {"below zero draws nothing", -5, 255, 0xFF000000},
    };
    for (const RatioCase& c : cases) {
        ElementScreen screen;
        screen.Plane().Fill(0xFF000000);
        CNodeList parent;
        parent.SetAlpha(c.parentAlpha);
        auto node = std::make_unique<CSpriteNode>();
        node->GetSprite() = WholeSprite(LetterPlane({"W"}));
        node->SetAlpha(c.alpha);
        parent.AddChild(std::move(node), 0);
        screen.Draw(parent);
        EXPECT_EQ(screen.Plane().GetPixel(0, 0), c.expected) << c.name;
    }
}

struct TransformCase {
    const char* name;
    int scaleX;
    int scaleY;
    int angle;
    int alpha;
    std::string expected;
};

// Unscaled, the origin is 8 - 2 = 6. At half width the 4 pixels become 2 and the offset becomes 1,
// so the origin is 7 and every other pixel, "RW", is drawn. At double width the sprite is 8 wide
// with origin 4.
TEST(CSizeSpriteNode, StretchesByTheScaleAndMovesTheOffsetPoint)
{
    // 4x1 opaque, offset (2, 0), at (8, 2).
    const TransformCase cases[] = {
        {"unscaled", 256, 256, 0, 255, ScreenWith(2, {"......RBWY......"})},
        {"half width, offset point halved too", 128, 256, 0, 255, ScreenWith(2, {".......RW......."})},
        {"double width", 512, 256, 0, 255, ScreenWith(2, {"....RRBBWWYY...."})},
        {"double height", 256, 512, 0, 255, ScreenWith(2, {"......RBWY......", "......RBWY......"})},
        {"zero width draws nothing", 0, 256, 0, 255, ScreenWith(0, {})},
        {"negative width draws nothing", -128, 256, 0, 255, ScreenWith(0, {})},
        {"angle does not apply", 256, 256, 128, 255, ScreenWith(2, {"......RBWY......"})},
    };
    for (const TransformCase& c : cases) {
        ElementScreen screen;
        CSizeSpriteNode node;
        node.GetSprite() = WholeSprite(LetterPlane({"RBWY"}), 2, 0);
        node.SetPosition(8, 2);
        node.SetScale(c.scaleX, c.scaleY);
        node.SetAngle(c.angle);
        screen.Draw(node);
        EXPECT_EQ(screen.Rows(), c.expected) << c.name;
    }
}

TEST(CSizeSpriteNode, ExtentIsTheStretchedSizeComposedWithTheParent)
{
    CNodeList parent;
    // Width: 4 × 256/256 × 128/256 = 2. Height: 2 × 384/256 = 3. GetSize ignores both scales.
    parent.SetScale(128, 256);
    auto owned = std::make_unique<CSizeSpriteNode>();
    CSizeSpriteNode& node = *owned;
    node.GetSprite() = WholeSprite(LetterPlane({"RBWY", "RBWY"}));
    node.SetScale(256, 384);
    parent.AddChild(std::move(owned), 0);
    int width = 0, height = 0;
    node.GetExtent(width, height);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
    node.GetSize(width, height);
    EXPECT_EQ(width, 4) << "the size is the rectangle's";
    EXPECT_EQ(height, 2);
}

// With offset (0, 0) the picture is centred on the position: 4x2 about (8, 5) covers columns 6-9
// and rows 4-5. An angle of 128 is a quarter turn, giving a 2x4 block at columns 7-8 and rows 3-6.
// Zoom 2 gives 8x4 at columns 4-11.
TEST(CRotateSpriteNode, TurnsClockwiseAndZoomsByScaleXAlone)
{
    // 4x2 opaque, two equal rows, centred on (8, 5).
    const char* twoRows = "......RBWY......";
    const TransformCase cases[] = {
        {"no turn is centred", 256, 256, 0, 255, ScreenWith(4, {twoRows, twoRows})},
        {"a quarter turn makes the rows columns, left end on top", 256, 256, 128, 255,
         ScreenWith(3, {".......RR.......", ".......BB.......", ".......WW.......", ".......YY......."})},
        {"scaleY and alpha do not apply", 256, 1024, 0, 0, ScreenWith(4, {twoRows, twoRows})},
        {"zoom 2 from scaleX", 512, 256, 0, 255,
         ScreenWith(3, {"....RRBBWWYY....", "....RRBBWWYY....", "....RRBBWWYY....", "....RRBBWWYY...."})},
        {"zero zoom draws nothing", 0, 256, 0, 255, ScreenWith(0, {})},
    };
    for (const TransformCase& c : cases) {
        ElementScreen screen;
        CRotateSpriteNode node;
        node.GetSprite() = WholeSprite(LetterPlane({"RBWY", "RBWY"}));
        node.SetPosition(8, 5);
        node.SetScale(c.scaleX, c.scaleY);
        node.SetAngle(c.angle);
        node.SetAlpha(c.alpha);
        screen.Draw(node);
        EXPECT_EQ(screen.Rows(), c.expected) << c.name;
    }
}

// At zoom 2 the picture is 8x2, centred on columns 4-11 and rows 4-5. The offset (1, 1) doubled
// shifts it by 2 on both axes, to columns 2-9 and rows 2-3.
TEST(CRotateSpriteNode, OffsetScalesWithScaleXOnBothAxes)
{
    ElementScreen screen;
    CRotateSpriteNode node;
    node.GetSprite() = WholeSprite(LetterPlane({"RBWY"}), 1, 1);
    node.SetPosition(8, 5);
    node.SetScale(512, 256);
    screen.Draw(node);
    EXPECT_EQ(screen.Rows(), ScreenWith(2, {"..RRBBWWYY......", "..RRBBWWYY......"}));
}

struct FixedCase {
    const char* name;
    int parentX;
    int x;
    int expectedColumn;
};

TEST(CFixedSpriteNode, RoundsItsComposedPositionHalvesAwayFromZero)
{
    // Positions are in 1/65536 pixel, so y = 2 * One draws on row 2.
    constexpr int One = 65536;
    // Offset -4, so the pixel lands on round(x) + 4.
    const FixedCase cases[] = {
        {"half rounds up", 0, One / 2, 5},
        {"minus half rounds down", 0, -One / 2, 3},
        {"just under one and a half", 0, One + One / 2 - 1, 5},
        {"one and a half", 0, One + One / 2, 6},
        {"minus one and a half", 0, -(One + One / 2), 2},
        {"the parent's position is added before rounding", One / 2, One / 2, 5},
    };
    for (const FixedCase& c : cases) {
        ElementScreen screen;
        CNodeList parent;
        parent.SetPosition(c.parentX, 0);
        auto node = std::make_unique<CFixedSpriteNode>();
        node->GetSprite() = WholeSprite(LetterPlane({"W"}), -4, 0);
        node->SetPosition(c.x, 2 * One);
        parent.AddChild(std::move(node), 0);
        screen.Draw(parent);
        std::string row(16, '.');
        row[c.expectedColumn] = 'W';
        EXPECT_EQ(screen.Rows(), ScreenWith(2, {row.c_str()})) << c.name;
    }
}

TEST(CSpriteNode, NoScreenInTheContextDrawsNothing)
{
    // The default context is never given a screen. Drawing must return quietly, and GetExtent
    // still reports the unscaled 4x2.
    CSceneContext context;
    CSpriteNode node;
    node.GetSprite() = WholeSprite(KeyedPlane());
    node.Dispatch(context);   // must not crash
    int width = 0, height = 0;
    node.GetExtent(width, height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
}

// A definition's coordinates can be any int: sizes saturate instead of
// overflowing, and every kind of element still draws (clipped) or nothing.
TEST(CSpriteNode, RectanglesSpanningTheIntRangeSaturateTheirSize)
{
    // Each element is handed to a unique_ptr on the next line, so all four are freed when their
    // iteration ends.
    for (CSpriteNode* node : std::initializer_list<CSpriteNode*>{
             new CSpriteNode, new CSizeSpriteNode, new CRotateSpriteNode, new CFixedSpriteNode}) {
        const std::unique_ptr<CSpriteNode> owned(node);
        node->GetSprite() = WholeSprite(KeyedPlane(), INT_MIN, INT_MAX);
        // INT_MAX - INT_MIN does not fit an int, and the test expects width and height of INT_MAX.
        // The Draw below has no expectation beyond returning.
        node->GetSprite().rect = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
        node->SetPosition(INT_MAX, INT_MIN);
        int width = 0, height = 0;
        node->GetSize(width, height);
        EXPECT_EQ(width, INT_MAX);
        EXPECT_EQ(height, INT_MAX);
        node->GetExtent(width, height);
        EXPECT_EQ(width, INT_MAX);
        ElementScreen screen;
        screen.Draw(*node);
    }
}

} // namespace
} // namespace QLN
