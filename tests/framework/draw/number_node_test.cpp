// Number displays drawn from twelve slots of one strip picture: the digits
// from the right, the sign, overlaps, the most negative value and the size.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "element_screen.h"
#include "framework/draw/number_node.h"

namespace QLN {
namespace {

using namespace DrawTest;

// The node is placed at x = RightEdge, and the drawing ends just left of it. The four columns to
// its right must stay blank.
constexpr int ScreenWidth = 32;
constexpr int RightEdge = 28;

// Slot s is 2x1 pixels of colour 0xFF1000s0 on one strip: digits 0 to 9,
// minus, plus.
uint32_t SlotColour(int slot) { return 0xFF100000u + static_cast<uint32_t>(slot) * 0x10; }
// Indices 10 and 11 are the minus and plus slots.
char SlotLetter(int slot) { return "0123456789-+"[slot]; }

// All twelve slots share one 24x1 strip, each a 2x1 rectangle of its own colour. Only the digit
// slots (0 to 9) get digitOverlap as offsetX; the sign slots keep 0.
void AttachStrip(CNumberNode& node, int digitOverlap = 0)
{
    auto strip = std::make_shared<CFastPlane>(2 * CNumberNode::SlotCount, 1);
    for (int slot = 0; slot < CNumberNode::SlotCount; ++slot) {
        strip->SetPixel(2 * slot, 0, SlotColour(slot));
        strip->SetPixel(2 * slot + 1, 0, SlotColour(slot));
        Draw::CSprite& sprite = node.GetSprites()[slot];
        sprite.plane = CPlane(strip);
        sprite.rect = {2 * slot, 0, 2 * slot + 2, 1};
        sprite.offsetX = slot < 10 ? digitOverlap : 0;
        sprite.offsetY = 7;   // not used
    }
}

// The bottom row above the node's y, as slot letters.
std::string DrawnRow(ElementScreen& screen, int y)
{
    // Each slot has its own colour, so at most one slot matches a pixel. Anything else reads as
    // '.'.
    std::string row;
    for (int x = 0; x < ScreenWidth; ++x) {
        char letter = '.';
        for (int slot = 0; slot < CNumberNode::SlotCount; ++slot)
            if (screen.Plane().GetPixel(x, y) == SlotColour(slot)) letter = SlotLetter(slot);
        row += letter;
    }
    return row;
}

struct Case {
    const char* name;
    int value;
    bool plus;
    int overlap;
    std::string drawn;   // ending at the right edge
    int width;
};

// With overlap 1, 12 draws "2" at columns 26-27 and then "1" one column further left, at 25-26,
// over the 2's first pixel: "112". INT_MIN's row holds the digits of 2147483648, a magnitude no
// int can hold.
TEST(CNumberNode, DrawsDigitsFromTheRightWithTheSignLeftOfThem)
{
    const Case cases[] = {
        {"zero draws one digit", 0, false, 0, "00", 2},
        {"minus five", -5, false, 0, "--55", 4},
        {"twelve with the plus flag", 12, true, 0, "++1122", 6},
        {"twelve without it", 12, false, 0, "1122", 4},
        {"a negative value shows minus, not plus", -12, true, 0, "--1122", 6},
        {"largest value", INT_MAX, false, 0, "22114477448833664477", 20},
        {"most negative value", INT_MIN, false, 0, "--22114477448833664488", 22},
        {"the next digit overlaps by the offset", 12, false, 1, "112", 2},
        {"the sign overlaps the last digit too", -12, false, 1, "--12", 4},
    };
    for (const Case& c : cases) {
        ElementScreen screen(ScreenWidth, 4);
        CNumberNode node;
        AttachStrip(node, c.overlap);
        node.SetValue(c.value);
        node.SetPlusShown(c.plus);
        node.SetPosition(RightEdge, 3);
        screen.Draw(node);
        // For example, "--55" gives 24 dots, then "--55", then 4 dots: 32 columns in all.
        const std::string expected = std::string(RightEdge - c.drawn.size(), '.') + c.drawn +
                                     std::string(ScreenWidth - RightEdge, '.');
        // The node at y = 3 draws its 1-pixel-high slots on row 2. Row 3 must stay blank, and the
        // offsetY of 7 set in AttachStrip shows no effect.
        EXPECT_EQ(DrawnRow(screen, 2), expected) << c.name << ": bottom-aligned on the row above y";
        EXPECT_EQ(DrawnRow(screen, 3), std::string(ScreenWidth, '.')) << c.name;

        int width = 0, height = 0;
        node.GetSize(width, height);
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, 1) << c.name;
    }
}

TEST(CNumberNode, HeightIsTheTallestSlotDrawn)
{
    CNumberNode node;
    AttachStrip(node);
    // The minus slot is made 3 tall and digit 7 2 tall. Then 5 gives 1, 75 gives 2 from the 7, and
    // -5 gives 3 from the minus: only slots that are drawn count.
    node.GetSprites()[CNumberNode::MinusSlot].rect.bottom = 3;
    node.GetSprites()[7].rect.bottom = 2;
    const struct {
        int value;
        int height;
    } cases[] = {{5, 1}, {75, 2}, {-5, 3}};
    for (const auto& c : cases) {
        node.SetValue(c.value);
        int width = 0, height = 0;
        node.GetSize(width, height);
        EXPECT_EQ(height, c.height) << c.value;
    }
}

TEST(CNumberNode, WithoutSpritesDrawsNothing)
{
    ElementScreen screen;
    CNumberNode node;
    node.SetValue(-123);
    node.SetPosition(10, 5);
    screen.Draw(node);
    EXPECT_TRUE(screen.IsUntouched());
    // Both start at 1, so zeros show that GetSize wrote them.
    int width = 1, height = 1;
    node.GetSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

} // namespace
} // namespace QLN
