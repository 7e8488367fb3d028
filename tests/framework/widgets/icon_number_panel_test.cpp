// The panels draw their parts in order, whatever the parts' own flags, and
// only in the draw pass.
#include <gtest/gtest.h>

#include "framework/widgets/icon_number_panel.h"
#include "tests/framework/widgets/widget_world.h"

namespace QLN {
namespace {

using WidgetTest::WidgetWorld;

// Reads the sprite's own source pixel at (x, y) inside its rect. The screen pixel can then be
// compared with what the part should have copied there.
uint32_t PixelOf(const Draw::CSprite& sprite, int x, int y)
{
    return sprite.plane->GetPixel(sprite.rect.left + x, sprite.rect.top + y);
}

TEST(IconNumberPanel, DrawsPartsEvenWhenTheyAreHidden)
{
    WidgetWorld world;
    CIconNumberBarPanel panel;
    panel.SetPosition(100, 100);
    // The last two arguments are the part's offset within the panel. Each screen check adds the
    // panel's 100,100, that offset and the in-sprite point (2, 5).
    world.Layout().AttachSprite(panel.GetBarBackground(), 31, 0, 0);
    world.Layout().AttachSprite(panel.GetBar(), 32, 4, 0);
    world.Layout().AttachSprite(panel.GetIcon(), 4, 8, 0);
    panel.GetIcon().SetVisible(false);
    world.context.pass = false;
    panel.Dispatch(world.context);
    CFastPlane& screen = world.Screen();
    EXPECT_EQ(screen.GetPixel(102, 5 + 100), PixelOf(panel.GetBarBackground().GetSprite(), 2, 5));
    // The bar at offset 4 overlaps its background, so it must be drawn after the background to
    // show at 106.
    EXPECT_EQ(screen.GetPixel(106, 105), PixelOf(panel.GetBar().GetSprite(), 2, 5)) << "the bar over its background";
    EXPECT_EQ(screen.GetPixel(110, 105), PixelOf(panel.GetIcon().GetSprite(), 2, 5)) << "the icon on top";
}

TEST(IconNumberPanel, HiddenPanelAndUpdatePassDrawNothing)
{
    WidgetWorld world;
    CIconNumberPanel panel;
    world.Layout().AttachSprite(panel.GetIcon(), 4, 10, 10);
    // Captures what the screen holds before any dispatch, so the check can show that neither pass
    // changed it.
    const uint32_t before = world.Screen().GetPixel(12, 12);
    world.context.pass = true;
    // The update pass must not draw. The draw pass after it happens only once the panel is hidden.
    panel.Dispatch(world.context);
    panel.SetVisible(false);
    world.context.pass = false;
    panel.Dispatch(world.context);
    EXPECT_EQ(world.Screen().GetPixel(12, 12), before);
}

} // namespace
} // namespace QLN
