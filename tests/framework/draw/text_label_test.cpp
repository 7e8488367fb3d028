// Text labels: the rendered plane drawn at the composed position with the
// composed alpha. Glyph shapes are the font's, so only where pixels land and
// whether they are drawn at all are checked.
#include <gtest/gtest.h>

#include "element_screen.h"
#include "framework/draw/text_label.h"

namespace QLN {
namespace {

using namespace DrawTest;

// Holds the smallest box around changed pixels, with right and bottom one past the last pixel. It
// starts with right at -1, so Empty() stays true until some pixel widens it.
struct Bounds {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;   // of the changed pixels
    bool Empty() const { return right < 0; }
};

// Compares every pixel with Background, so the result only means something on a screen that starts
// filled with that colour.
Bounds ChangedPixels(const CFastPlane& screen)
{
    Bounds bounds;
    for (int y = 0; y < screen.GetHeight(); ++y)
        for (int x = 0; x < screen.GetWidth(); ++x)
            if (screen.GetPixel(x, y) != Background) {
                bounds.left = std::min(bounds.left, x);
                bounds.top = std::min(bounds.top, y);
                // The +1 makes the box exclusive: a single changed pixel at (14, 9) gives the box
                // 14,9,15,10.
                bounds.right = std::max(bounds.right, x + 1);
                bounds.bottom = std::max(bounds.bottom, y + 1);
            }
    return bounds;
}

TEST(CTextLabel, StartsWithTheLabelDefaults)
{
    CTextLabel label;
    EXPECT_EQ(label.GetFont().GetFace(), CFontSettings::MinchoFace);
    EXPECT_EQ(label.GetFont().GetHeight(), 14);
    EXPECT_EQ(label.GetFont().GetLinePitch(), 14);
    EXPECT_EQ(label.GetFont().GetShadowX(), 0);
    EXPECT_EQ(label.GetFont().GetShadowY(), 1);
    EXPECT_EQ(label.GetFont().GetColor(), 0x36393Fu);
    EXPECT_TRUE(label.GetTextPlane().GetPlane()->IsEmpty()) << "nothing rendered yet";
}

TEST(CTextLabel, DrawsTheRenderedPlaneInsideItsBoxAtTheComposedPosition)
{
    ElementScreen screen(60, 40);
    CNodeList parent;
    parent.SetPosition(4, 3);
    auto owned = std::make_unique<CTextLabel>();
    CTextLabel& label = *owned;
    label.GetFont().SetFace(CFontSettings::GothicFace);
    label.GetFont().SetSize(12);
    label.GetFont().SetColor(0xFFFFFF);
    label.GetFont().SetText("AB");
    label.UpdateText();
    label.SetPosition(10, 6);
    parent.AddChild(std::move(owned), 0);
    // The parent sits at 4,3 and the label at 10,6 inside it, so the text plane lands at 14,9.
    screen.Draw(parent);

    const CFastPlane& text = *label.GetTextPlane().GetPlane();
    ASSERT_FALSE(text.IsEmpty());
    const Bounds drawn = ChangedPixels(screen.Plane());
    ASSERT_FALSE(drawn.Empty());
    // Glyph pixels may start inside the text plane, so only bounds are checked. Changes begin at
    // or after (14, 9) and end within the plane's width and height from there.
    EXPECT_GE(drawn.left, 14);
    EXPECT_GE(drawn.top, 9);
    EXPECT_LE(drawn.right, 14 + text.GetWidth());
    EXPECT_LE(drawn.bottom, 9 + text.GetHeight());

    int width = -1, height = -1;
    label.GetSize(width, height);
    EXPECT_EQ(width, 0) << "a label reports no size";
    EXPECT_EQ(height, 0);
}

TEST(CTextLabel, TransparentOrUnrenderedLabelsDrawNothing)
{
    // The first pass sets text without calling UpdateText; the second renders it but gives it
    // alpha 0. Neither may change a pixel.
    for (bool rendered : {false, true}) {
        ElementScreen screen(60, 40);
        CTextLabel label;
        label.GetFont().SetText("AB");
        if (rendered) {
            label.UpdateText();
            label.SetAlpha(0);
        }
        screen.Draw(label);
        EXPECT_TRUE(ChangedPixels(screen.Plane()).Empty()) << (rendered ? "alpha 0" : "text set, not rendered");
    }
}

} // namespace
} // namespace QLN
