// The figure button: its hit rectangle, figure sprites and status marks.
#include <gtest/gtest.h>

#include "framework/widgets/icon_number_panel.h"
#include "framework/widgets/unit_button.h"
#include "tests/framework/widgets/widget_world.h"

namespace QLN {
namespace {

using WidgetTest::WidgetWorld;

// For a position of (100, 200) the hit rectangle spans x 84 to 114 and y 150 to 199. That is 16
// columns left of the position, 14 to its right, and 50 rows ending one row above it. Each probe
// sits on one edge or just past it.
TEST(UnitButton, FigureStandsOnThePosition)
{
    CUnitButton button;
    button.SetPosition(100, 200);
    // Top-left corner and bottom-right corner of the rectangle, both inside.
    EXPECT_TRUE(button.HitTest(84, 150));
    EXPECT_TRUE(button.HitTest(114, 199));
    EXPECT_FALSE(button.HitTest(115, 199)) << "31 pixels wide";
    EXPECT_FALSE(button.HitTest(100, 200)) << "the position itself is below the figure";
    EXPECT_FALSE(button.HitTest(100, 149)) << "50 pixels high";
}

// The two named sprites have different widths (20 and 22), so each button state's sprite can be
// identified by its width alone.
TEST(UnitButton, FigureSpritesByName)
{
    Draw::CSpriteSet figure;
    figure.AddSpriteName("BEFORE_LEFT", 0);
    figure.AddSpriteName("AFTER_LEFT", 1);
    figure.SetSpriteDef({-1, 0, 0, 20, 40}, 0);
    figure.SetSpriteDef({-1, 0, 0, 22, 44}, 1);
    CUnitButton button;
    // The sprites are looked up by name. The normal state gets AFTER_LEFT (22 wide), while hover
    // and pressed both get BEFORE_LEFT (20 wide).
    button.SetFigureSprites(figure);
    EXPECT_EQ(button.GetSprites()[CButton::StateNormal].GetWidth(), 22);
    EXPECT_EQ(button.GetSprites()[CButton::StateHover].GetWidth(), 20);
    EXPECT_EQ(button.GetSprites()[CButton::StatePressed].GetWidth(), 20);
}

// Each of the seven mark states is checked against the fixture system layout. States 4 to 6 must
// be bar panels and states 0 to 3 must not.
TEST(UnitButton, MarksFromTheSystemLayout)
{
    struct Case {
        int state;
        int icon;
        int iconX;
        int iconY;
        int numberX;
        int barBackground;   // -1: no bar
        int bar;
    };
    // All number parts share graphic 209 at y 10. Bar panels all put the background at (-31, 10)
    // and the bar at (-32, 9), so the table lists only what varies by state.
    const Case cases[] = {
        {0, 2, 0, 8, 20, -1, -1}, {1, 3, -1, 8, 20, -1, -1}, {2, 8, 0, 8, 24, -1, -1}, {3, 7, -2, 8, 24, -1, -1},
        {4, 4, -8, 0, 30, 31, 32}, {5, 5, -3, 0, 30, 33, 34}, {6, 6, -2, 0, 30, 35, 36},
    };
    WidgetWorld world;
    CUnitButton button;
    // BuildMarks reads the sprites and offsets from the system layout held by the world's context.
    button.BuildMarks(world.context);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.state);
        // Every mark is expected to be an icon-number panel; the bar variant is checked further
        // down.
        auto* panel = dynamic_cast<CIconNumberPanel*>(button.GetMarks().GetChild(test.state));
        ASSERT_NE(panel, nullptr);
        // The panel's parent is the button itself, not the mark switch that holds it.
        EXPECT_EQ(panel->GetParent().get(), &button);
        EXPECT_EQ(WidgetWorld::GraphicOf(panel->GetIcon().GetSprite()), test.icon);
        EXPECT_EQ(panel->GetIcon().GetX(), test.iconX);
        EXPECT_EQ(panel->GetIcon().GetY(), test.iconY);
        EXPECT_EQ(WidgetWorld::GraphicOf(panel->GetNumber().GetSprites()[0]), 209);
        EXPECT_EQ(panel->GetNumber().GetX(), test.numberX);
        EXPECT_EQ(panel->GetNumber().GetY(), 10);
        auto* barPanel = dynamic_cast<CIconNumberBarPanel*>(panel);
        // A bar panel must appear exactly where the table gives a bar background (>= 0); otherwise
        // only the plain panel checks apply.
        ASSERT_EQ(barPanel != nullptr, test.barBackground >= 0);
        if (!barPanel) continue;
        EXPECT_EQ(WidgetWorld::GraphicOf(barPanel->GetBarBackground().GetSprite()), test.barBackground);
        EXPECT_EQ(barPanel->GetBarBackground().GetX(), -31);
        EXPECT_EQ(barPanel->GetBarBackground().GetY(), 10);
        EXPECT_EQ(WidgetWorld::GraphicOf(barPanel->GetBar().GetSprite()), test.bar);
        EXPECT_EQ(barPanel->GetBar().GetX(), -32);
        EXPECT_EQ(barPanel->GetBar().GetY(), 9);
    }
    // No mark exists past state 6.
    EXPECT_EQ(button.GetMarks().GetChild(7), nullptr);
}

// Draws one frame's second pass and samples one screen pixel outside the mark and one under it.
// Hiding the mark switch must then leave the figure visible at that second pixel.
TEST(UnitButton, DrawsTheFigureThenTheSelectedMark)
{
    WidgetWorld world;
    CUnitButton button;
    button.BuildMarks(world.context);
    // Gives the button its figure sprites from the layout, so that the figure lands at (300, 300).
    world.Layout().AttachButtonSprites(button, 100, 300, 300);
    // Selects the level mark, whose icon is the one sampled below.
    button.GetMarks().SetState(CUnitButton::MarkLevel);
    // Only the second pass (pass false) is dispatched. This test expects that pass to draw both
    // the figure and the mark.
    world.context.pass = false;
    button.Dispatch(world.context);
    CFastPlane& screen = world.Screen();
    auto* level = button.GetMarks().GetChild(CUnitButton::MarkLevel);
    const Draw::CSprite& icon = static_cast<CIconNumberPanel*>(level)->GetIcon().GetSprite();
    const Draw::CSprite& figure = button.GetSprites()[CButton::StateNormal];
    // The figure covers (300, 300) to (323, 315); the level mark's number
    // (right and bottom at (320, 310)) and icon (graphic 3 from (299, 308))
    // cover parts of it.
    EXPECT_EQ(screen.GetPixel(322, 302), figure.plane->GetPixel(figure.rect.left + 22, figure.rect.top + 2));
    // The icon starts at (299, 308), so (302, 312) samples the icon's pixel at offset (3, 4).
    EXPECT_EQ(screen.GetPixel(302, 312), icon.plane->GetPixel(icon.rect.left + 3, icon.rect.top + 4));

    // Hiding the whole switch should hide whichever mark it has selected.
    button.GetMarks().SetVisible(false);
    // Clears the first drawing so that stale mark pixels cannot pass the next check.
    world.Screen().Fill(0xFF000000);
    button.Dispatch(world.context);
    // With no mark drawn, (302, 312) shows the figure at offset (2, 12) from (300, 300).
    EXPECT_EQ(screen.GetPixel(302, 312), figure.plane->GetPixel(figure.rect.left + 2, figure.rect.top + 12))
        << "a hidden mark switch shows no mark";
}

} // namespace
} // namespace QLN
