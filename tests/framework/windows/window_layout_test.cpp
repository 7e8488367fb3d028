// Every window builder's children against its golden dump
// (tests/fixtures/widgets/golden; QLN_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/windows/battle_status_window.h"
#include "framework/windows/campaign_bar.h"
#include "framework/windows/label_grid_window.h"
#include "framework/windows/stat_window.h"
#include "framework/windows/unit_summary_window.h"
#include "framework/windows/weapon_caption_panel.h"
#include "framework/windows/weapon_effect_window.h"
#include "framework/windows/weapon_info_window.h"
#include "framework/windows/weapon_list_frame.h"
#include "framework/windows/yes_no_dialog.h"
#include "tests/framework/windows/window_dump.h"

namespace QLN {
namespace {

using WidgetTest::WidgetWorld;
using WindowTest::Golden;
using WindowTest::WindowDump;

// Captures the constructor arguments by value; each call of the returned function builds a new
// window.
template <typename Window, typename... Arguments>
std::function<std::unique_ptr<CCompositeNode>()> Make(Arguments... arguments)
{
    return [=] { return std::make_unique<Window>(arguments...); };
}

// A golden file name and the factory for the window dumped into it.
struct Builder {
    const char* golden;
    std::function<std::unique_ptr<CCompositeNode>()> make;
};

TEST(WindowLayout, EveryBuilderMatchesItsGoldenDump)
{
    // Each constructor variant has its own golden file, because the variants build different
    // children.
    const Builder builders[] = {
        {"stat_window_0.txt", Make<CStatWindow>(0)},
        {"stat_window_1.txt", Make<CStatWindow>(1)},
        {"stat_number_window.txt", Make<CStatNumberWindow>()},
        {"label_grid_window_0.txt", Make<CLabelGridWindow>(0)},
        {"label_grid_window_1.txt", Make<CLabelGridWindow>(1)},
        {"label_number_grid_window_0.txt", Make<CLabelNumberGridWindow>(0)},
        {"label_number_grid_window_1.txt", Make<CLabelNumberGridWindow>(1)},
        {"unit_summary_window.txt", Make<CUnitSummaryWindow>()},
        {"battle_status_window.txt", Make<CBattleStatusWindow>()},
        {"weapon_effect_window.txt", Make<CWeaponEffectWindow>()},
        {"weapon_caption_panel.txt", Make<CWeaponCaptionPanel>()},
        {"weapon_list_frame_0.txt", Make<CWeaponListFrame>(0)},
        {"weapon_list_frame_1.txt", Make<CWeaponListFrame>(1)},
        {"weapon_info_window.txt", Make<CWeaponInfoWindow>(false)},
        {"weapon_info_window_compact.txt", Make<CWeaponInfoWindow>(true)},
        {"campaign_bar_0.txt", Make<CCampaignBar>(0)},
        {"campaign_bar_1.txt", Make<CCampaignBar>(1)},
    };
    // One world serves every builder, since the builders only read the layout.
    WidgetWorld world;
    for (const Builder& builder : builders) {
        SCOPED_TRACE(builder.golden);
        std::unique_ptr<CCompositeNode> window = builder.make();
        // OnInit builds the children that the dump then takes out.
        window->OnInit(world.context);
        // The dump empties the window.
        const std::string dump = WindowDump::Of(*window);
        EXPECT_EQ(dump, Golden(builder.golden, dump));
    }
}

// The dialog is built by Build rather than OnInit.
TEST(WindowLayout, YesNoDialogMatchesItsGoldenDump)
{
    WidgetWorld world;
    CYesNoDialog dialog;
    dialog.Build(world.context);
    const std::string dump = WindowDump::Of(dialog);
    EXPECT_EQ(dump, Golden("yes_no_dialog.txt", dump));
}

// Variant 1 keeps only key 1, the frame with graphic 98. The static_cast assumes key 1 holds a
// sprite node.
TEST(WindowLayout, StatWindowVariantOneHasOnlyFrameAndHeading)
{
    WidgetWorld world;
    CStatWindow window(1);
    window.OnInit(world.context);
    EXPECT_EQ(WidgetWorld::GraphicOf(static_cast<CSpriteNode*>(window.FindChild(1))->GetSprite()), 98);
    // Keys 2 to 7 must be absent.
    for (int key = 2; key <= 7; ++key) EXPECT_EQ(window.FindChild(key), nullptr) << "key " << key;
}

// States of the switch at key 6 take the window as their parent, not the switch.
TEST(WindowLayout, SwitchChildrenHangFromTheWindow)
{
    WidgetWorld world;
    CBattleStatusWindow window;
    window.OnInit(world.context);
    auto* nature = dynamic_cast<CStateSwitch*>(window.FindChild(6));
    ASSERT_NE(nature, nullptr);
    for (int state = 0; state < 4; ++state) EXPECT_EQ(nature->GetChild(state)->GetParent().get(), &window);
}

} // namespace
} // namespace QLN
