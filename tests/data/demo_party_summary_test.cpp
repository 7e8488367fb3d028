// The party summary's portrait on the demo's faces: cropped at (25, 10) in
// the character menu, uncropped standing on y 85 in the main menu, and an
// unknown face leaving the sprite empty.
#include <gtest/gtest.h>

#include "framework/draw/gui_library.h"
#include "framework/game_main.h"
#include "story/intermission/intermission_context.h"
#include "story/intermission/party_build.h"
#include "story/intermission/party_summary_window.h"
#include "tests/data/demo_story_world.h"

namespace QLN {
namespace {

// The child key under which the window holds its portrait sprite.
constexpr int PortraitKey = 1;

TEST(PartySummaryWindow, PortraitIsCroppedInTheCharacterMenuAndStandsOnItsLineInTheMainMenu)
{
    DemoData::DemoStoryWorld world(DemoData::LooseTree);
    GUI::LoadGuiFile(world.context.game->GetSystemLayout(), ConfigTable.GetFileName("GUI"));
    CCampaign& campaign = world.Database().campaign;
    // The campaign is reset first, so the party holds member 0 alone.
    campaign.Reset();
    campaign.party.insert(0);
    campaign.GetProgress(0, true);
    CIntermissionContext party;
    party.game = world.context.game;
    party.input = world.context.input;
    // Item entries are built before the party members, and member 0 is then made the selected
    // member the window shows.
    BuildItemEntries(party);
    BuildPartyMembers(party);
    party.GetVariable(CIntermissionContext::VariableSelected) = 0;

    struct Shown {
        int x;
        int y;
        int width;
        int height;
    };
    // A fresh window is made for each call and goes through OnInit and then Reset before the
    // portrait is read; the cast throws if the child is not a sprite node.
    auto show = [&](CPartySummaryWindow::Mode mode) {
        CPartySummaryWindow window(mode);
        window.OnInit(party);
        window.Reset(party);
        auto& portrait = dynamic_cast<CSpriteNode&>(*window.FindChild(PortraitKey));
        // Position and size are read from the portrait as Reset left it.
        Shown shown{portrait.GetX(), portrait.GetY(), 0, 0};
        portrait.GetSize(shown.width, shown.height);
        return shown;
    };
    const Shown menu = show(CPartySummaryWindow::ModeCharacterMenu);
    const Shown main = show(CPartySummaryWindow::ModeMainMenu);
    EXPECT_EQ(menu.x, 25);
    EXPECT_EQ(menu.y, 10);
    EXPECT_EQ(main.x, 10);
    EXPECT_GT(main.height, 0);
    // The bottom edge is fixed rather than the top, so a portrait 60 high must stand at y 25.
    EXPECT_EQ(main.y + main.height, 85) << "the main menu's portrait stands on y 85";
    // Cropped means smaller than the main menu's portrait in at least one dimension.
    EXPECT_TRUE(menu.width < main.width || menu.height < main.height) << "the character menu's portrait is cropped";

    // The face is changed on the built member itself, and the next window made over the same
    // context reads the changed face.
    party.FindMember(0)->status.faceId = 999;
    EXPECT_EQ(show(CPartySummaryWindow::ModeCharacterMenu).width, 0) << "an unknown face leaves the sprite empty";
}

} // namespace
} // namespace QLN
