// Text planes: sizes from the fixed-pitch faces, the plane sized to text and
// shadow, colours as COLORREF, and crisp glyphs. Glyph shapes are the font's
// business, so no test compares them pixel for pixel.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_codec.h"
#include "platform/text_plane.h"

namespace QLN {
namespace {

// One row of the measuring table: the face, size and line pitch set on a fresh CFontSettings, the
// text, and the width and height GetSize must report for them.
struct SizeCase {
    const char* name;
    int face;
    int size;
    int pitch;
    std::string text;
    int width;
    int height;
};

TEST(CFontSettings, MeasuresFixedPitchText)
{
    // A full-width character is as wide as the size and a half-width one half of it, so "HP１０" at
    // 16 gives 8+8+16+16 = 48. Lines stand a pitch apart, so two lines at size 13 and pitch 20 are
    // 20+13 = 33 high and as wide as the longer one, 6 × 13 = 78. "\r" counts for nothing, so
    // "AB\r\nCDEF\r" is 24 by 24. A trailing "\n" opens an empty second line, 15+12 = 27 high.
    const SizeCase cases[] = {
        {"full width", 0, 12, 12, Sjis("ＡＢ"), 24, 12},
        {"half width", 0, 12, 12, "AB", 12, 12},
        {"mincho full width", 2, 14, 14, Sjis("セーブしますか？"), 112, 14},
        {"mincho mixed", 2, 16, 16, Sjis("HP１０"), 48, 16},
        {"unknown face is gothic", 7, 12, 12, Sjis("ＡＢ"), 24, 12},
        {"two lines a pitch apart", 0, 13, 20, Sjis("タイトルに\n戻りますか？"), 78, 33},
        {"carriage returns ignored", 0, 12, 12, "AB\r\nCDEF\r", 24, 24},
        {"trailing line feed adds a line", 0, 12, 15, "AB\n", 12, 27},
        {"no text", 0, 12, 12, "", 0, 0},
        {"no size", 0, 0, 12, "AB", 0, 0},
    };
    for (const SizeCase& c : cases) {
        CFontSettings font;
        font.SetFace(c.face);
        font.SetSize(c.size);
        font.SetLinePitch(c.pitch);
        font.SetText(c.text);
        // Both outputs start at -1, so a GetSize that leaves one unwritten fails the row instead
        // of passing on a stale value.
        int width = -1;
        int height = -1;
        font.GetSize(width, height);
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

TEST(CFontSettings, StartsAsALabelsDefaults)
{
    CFontSettings font;
    EXPECT_EQ(font.GetFace(), 2);
    EXPECT_EQ(font.GetHeight(), 14);
    EXPECT_EQ(font.GetLinePitch(), 14);
    EXPECT_EQ(font.GetColor(), 0x36393Fu);
    EXPECT_EQ(font.GetShadowX(), 0);
    EXPECT_EQ(font.GetShadowY(), 1);
    // Setting the size also moves the line pitch to that size.
    font.SetSize(12);
    EXPECT_EQ(font.GetLinePitch(), 12);
}

struct PlaneCase {
    const char* name;
    int shadowX;
    int shadowY;
};

TEST(CTextPlane, SizesThePlaneToTextAndShadow)
{
    // The plane grows by the absolute shadow offset on each axis whichever way the shadow points.
    // For example, (-2, -3) turns three 12-pixel glyphs into a 38 × 15 plane.
    const PlaneCase cases[] = {{"default shadow", 0, 1}, {"no shadow", 0, 0}, {"shadow up and left", -2, -3}};
    for (const PlaneCase& c : cases) {
        CTextPlane text;
        text.GetFont().SetFace(0);
        text.GetFont().SetSize(12);
        text.GetFont().SetShadowOffset(c.shadowX, c.shadowY);
        text.GetFont().SetText(Sjis("撃墜数"));
        text.UpdateText();
        const CFastPlane* plane = text.GetPlane();
        EXPECT_TRUE(plane->HasAlpha()) << c.name;
        EXPECT_EQ(plane->GetWidth(), 36 + std::abs(c.shadowX)) << c.name;
        EXPECT_EQ(plane->GetHeight(), 12 + std::abs(c.shadowY)) << c.name;
    }
}

// The text colour shows wherever a glyph covers a pixel fully and no shadow
// lies above it; the shadow (black by default) shows below.
TEST(CTextPlane, DrawsInTheColorRefColour)
{
    CTextPlane text;
    text.GetFont().SetFace(0);
    text.GetFont().SetSize(24);
    text.GetFont().SetShadowOffset(0, 0);
    // COLORREF keeps red in the low byte, so 0x2525DA is red 0xDA with green and blue at 0x25. It
    // is read back from the plane as the ARGB pixel 0xFFDA2525.
    text.GetFont().SetColor(0x2525DA);
    text.GetFont().SetText(Sjis("■"));
    text.UpdateText();
    const CFastPlane* plane = text.GetPlane();
    int solid = 0;
    for (int y = 0; y < plane->GetHeight(); ++y)
        for (int x = 0; x < plane->GetWidth(); ++x) {
            uint32_t pixel = plane->GetPixel(x, y);
            // Only fully opaque pixels are compared; partly covered edge pixels are skipped.
            if (pixel >> 24 != 0xFF) continue;
            ++solid;
            ASSERT_EQ(pixel, 0xFFDA2525u) << "at (" << x << ", " << y << ")";
        }
    // More than 100 solid pixels shows the square was drawn at all, so the loop cannot pass on a
    // clear plane.
    EXPECT_GT(solid, 100);
}

TEST(CTextPlane, ShadowLiesUnderTheTextAtItsOffset)
{
    CTextPlane text;
    text.GetFont().SetFace(0);
    text.GetFont().SetSize(24);
    text.GetFont().SetShadowOffset(0, 3);
    // Green reads 0xFF00FF00 in either byte order and the white text reads 0xFFFFFFFF, so every
    // solid pixel belongs to exactly one of the two.
    text.GetFont().SetShadowColor(0x00FF00);
    text.GetFont().SetColor(0xFFFFFF);
    text.GetFont().SetText(Sjis("■"));
    text.UpdateText();
    const CFastPlane* plane = text.GetPlane();
    // The lowest solid row of each colour: the shadow's is three rows lower.
    int textBottom = -1;
    int shadowBottom = -1;
    for (int y = 0; y < plane->GetHeight(); ++y)
        for (int x = 0; x < plane->GetWidth(); ++x) {
            // Rows run top down and each match overwrites, so each variable ends at the lowest row
            // holding that colour.
            if (plane->GetPixel(x, y) == 0xFFFFFFFF) textBottom = y;
            if (plane->GetPixel(x, y) == 0xFF00FF00) shadowBottom = y;
        }
    ASSERT_GE(textBottom, 0);
    EXPECT_EQ(shadowBottom, textBottom + 3);
}

TEST(CTextPlane, CrispGlyphsAreSolidOrClear)
{
    CTextPlane text;
    text.GetFont().SetFace(2);
    text.GetFont().SetSize(14);
    text.GetFont().SetCrisp(true);
    text.GetFont().SetText(Sjis("戻りますか"));
    text.UpdateText();
    const CFastPlane* plane = text.GetPlane();
    int solid = 0;
    for (int y = 0; y < plane->GetHeight(); ++y)
        for (int x = 0; x < plane->GetWidth(); ++x) {
            uint32_t alpha = plane->GetPixel(x, y) >> 24;
            // Crisp drawing must leave no partial coverage; the ASSERT stops at the first pixel
            // with a middle alpha.
            ASSERT_TRUE(alpha == 0 || alpha == 255) << "alpha " << alpha;
            solid += alpha == 255;
        }
    // The count guards against a plane that passes only by being entirely clear.
    EXPECT_GT(solid, 20);
}

TEST(CTextPlane, NoTextGivesAnEmptyPlaneThatDrawsNothing)
{
    CTextPlane text;
    text.GetFont().SetText("AB");
    text.UpdateText();
    EXPECT_FALSE(text.GetPlane()->IsEmpty());
    // UpdateText rebuilds the plane from the current text, so clearing the text must drop the
    // earlier "AB" plane rather than keep it. Drawing the empty result onto a small screen must
    // still give 1.
    text.GetFont().SetText("");
    text.UpdateText();
    EXPECT_TRUE(text.GetPlane()->IsEmpty());
    CFastPlane screen(4, 4);
    EXPECT_EQ(screen.BltAuto(text.GetPlane(), 0, 0), 1);
}

} // namespace
} // namespace QLN
