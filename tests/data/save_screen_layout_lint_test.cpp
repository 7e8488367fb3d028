// The layout lint of the save screen over the demo's pictures, each element
// drawn alone on a screen cleared to a colour no picture uses: the slot rows
// stand on the list's panel clear of its rim, and, a save of the demo's
// first chapter pointed at, each element of the detail panel stands inside
// the panel's frame, and the ace's figure stands on its box, not behind it.
#include <gtest/gtest.h>

#include "database/game_database.h"
#include "framework/draw/gui_library.h"
#include "framework/game_main.h"
#include "framework/widgets/state_switch.h"
#include "story/hero_select_scene.h"
#include "story/saves/save_detail_panel.h"
#include "story/saves/save_file.h"
#include "story/saves/save_slot_page.h"
#include "story/saves/save_load_context.h"
#include "story/saves/save_load_scene.h"
#include "tests/data/demo_story_world.h"
#include "tests/support/drawn_box.h"

namespace QLN {
namespace {

using Testing::Box;
using Testing::CoveredBox;
using Panel = CSaveDetailPanel;

constexpr int Hero = 0;
constexpr int SaveNumber = 1;
// The rim of the list's panel.
constexpr int PanelRim = 2;

// What `node` draws by itself on `screen`, where its parents place it.
Box DrawnAlone(CNode& node, CSceneContext& context, CFastPlane& screen)
{
    screen.Fill(Testing::BlankColour);
    context.pass = false;
    node.Dispatch(context);
    return CoveredBox(screen);
}

TEST(SaveScreenLayoutLint, SlotRowsStandOnTheListPanelClearOfItsRim)
{
    DemoData::DemoStoryWorld world(DemoData::LooseTree);
    GUI::LoadGuiFile(world.context.game->GetSystemLayout(), ConfigTable.GetFileName("GUI"));
    CSmartPointer<CFastPlane> screen = CSmartPointer<CFastPlane>::Link(world.Game().GetScreen().GetSecondary());
    world.context.screen = &screen;
    CSaveLoadScene scene;
    world.context.PushValue(CSaveLoadScene::ModeSaveAndLoad);
    scene.OnInit(world.context);
    CSceneContext& context = scene.GetContext();

    const Box panel = DrawnAlone(*scene.FindChild(CSaveLoadScene::ListFrameKey), context, *screen);
    auto& pages = dynamic_cast<CStateSwitch&>(*scene.FindChild(CSaveLoadScene::PagesKey));
    auto& page = dynamic_cast<CCompositeNode&>(*pages.GetChild(0));
    for (int slot = 0; slot < CSaveSlotPage::SlotsPerPage; ++slot) {
        const Box row = DrawnAlone(*page.FindChild(slot), context, *screen);
        EXPECT_TRUE(row.Inside(panel.Grown(-PanelRim)))
            << "slot " << slot << " draws " << Describe(row) << " on or past the rim of its panel " << Describe(panel);
    }
}

TEST(SaveScreenLayoutLint, DetailsStandInsideThePanelAndTheFigureOnItsBox)
{
    DemoData::DemoStoryWorld world(DemoData::LooseTree);
    GUI::LoadGuiFile(world.context.game->GetSystemLayout(), ConfigTable.GetFileName("GUI"));
    ASSERT_TRUE(StartNewGame(world.Database(), Hero));
    CCampaign& campaign = world.Database().campaign;
    campaign.summary.pictureCharacter = *campaign.party.begin();
    ASSERT_EQ(WriteSaveFile(campaign, SaveNumber), WriteResult::Written);

    CSmartPointer<CFastPlane> screen = CSmartPointer<CFastPlane>::Link(world.Game().GetScreen().GetSecondary());
    CSaveLoadContext context;
    context.game = world.context.game;
    context.screen = &screen;
    context.ScanSaveFiles(world.Database());
    context.GetVariable(CSaveLoadContext::VariableSlot) = SaveNumber;
    Panel panel;
    panel.SetPosition(20, 365);
    panel.Build(context);
    panel.Reset(context);
    const auto drawn = [&](int key) { return DrawnAlone(*panel.FindChild(key), context, *screen); };

    const Box frame = drawn(Panel::FrameKey);
    for (int key : {Panel::ChapterKey, Panel::TitleKey, Panel::FigureKey, Panel::FigureFrameKey}) {
        ASSERT_NE(panel.FindChild(key), nullptr) << "key " << key;
        const Box box = drawn(key);
        EXPECT_FALSE(box.Empty()) << "key " << key << " draws nothing";
        EXPECT_TRUE(box.Inside(frame)) << "key " << key << " draws " << Describe(box) << " past the panel " << Describe(frame);
    }
    const Box figure = drawn(Panel::FigureKey);
    const Box stand = drawn(Panel::FigureFrameKey);
    EXPECT_TRUE(figure.bottom <= stand.top && figure.left < stand.right && stand.left < figure.right)
        << "the figure " << Describe(figure) << " does not stand on its box " << Describe(stand);
}

} // namespace
} // namespace QLN
