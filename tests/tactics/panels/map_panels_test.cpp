// The map panels: their built layout against golden dumps, and what they
// show for a unit or a cell.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/gauge.h"
#include "framework/widgets/value_max_panel.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tactics/map/map_cell.h"
#include "tactics/panels/label_row.h"
#include "tactics/panels/pip_grid_window.h"
#include "tactics/panels/unit_card.h"
#include "tactics/panels/terrain_info_window.h"
#include "tactics/panels/unit_panel.h"
#include "tactics/panels/unit_support_window.h"
#include "tactics/world/world.h"
#include "tests/framework/widgets/widget_world.h"
#include "tests/tactics/modes/grid_map.h"
#include "tests/tactics/panels/panel_dump.h"

namespace QLN::SLG {
namespace {

using Testing::PanelDump;
using WidgetTest::WidgetWorld;

// The fixture layout, whose sprites tell their graphic, under a world.
class PanelWorld {
public:
    // Copies the widget fixture's game, input and screen into the world, so panels initialised
    // against the world draw into the same fixture as the widget tests.
    PanelWorld()
    {
        world.game = widgets.context.game;
        world.input = widgets.context.input;
        world.screen = widgets.context.screen;
    }

    // A unit under the id, made the target.
    CUnit& AddTarget(int id)
    {
        auto unit = std::make_unique<CUnit>();
        unit->id = id;
        unit->side = SideEnemy;
        // The reference is taken before the move because the unique_ptr is empty afterwards; the
        // unit itself stays where it is while the world holds it.
        CUnit& added = *unit;
        world.AddUnit(id, std::move(unit));
        // Windows read the target through VarTargetUnit, so pointing it at this id is what makes
        // them show this unit.
        world.GetVariable(VarTargetUnit) = id;
        return added;
    }

    // The widget fixture whose context the constructor copies into the world.
    WidgetWorld widgets;
    CWorld world;
};

// Converts the label text to UTF-8 so it can be compared with the narrow string literals in the
// cases.
std::string Text(CTextLabel& label) { return ToUtf8(label.GetFont().GetText()); }

// One visible label: its text and its position as the label reports it.
struct ShownIcon {
    std::string text;
    int x;
    int y;
};

// The visible icons of the bar in flag order.
std::vector<ShownIcon> ShownIcons(CLabelRow& bar)
{
    std::vector<ShownIcon> shown;
    // Labels are walked in index order and hidden ones are dropped, so the result's positions
    // count visible icons only.
    for (int icon = 0; icon < bar.CountLabels(); ++icon) {
        CTextLabel& label = bar.GetLabel(icon);
        if (label.IsVisible()) shown.push_back({Text(label), label.GetX(), label.GetY()});
    }
    return shown;
}

TEST(MapPanels, BuiltPanelsMatchTheirGoldenDumps)
{
    // Each golden file name is paired with a factory, so every panel is built fresh for its own
    // dump.
    struct Panel {
        const char* golden;
        std::function<std::unique_ptr<CCompositeNode>()> make;
    };
    const Panel panels[] = {
        {"unit_panel_0.txt", [] { return std::make_unique<CUnitPanel>(0); }},
        {"unit_panel_1.txt", [] { return std::make_unique<CUnitPanel>(1); }},
        {"unit_support_window.txt", [] { return std::make_unique<CUnitSupportWindow>(); }},
        {"terrain_info_window.txt", [] { return std::make_unique<CTerrainInfoWindow>(); }},
        {"pip_grid_window.txt", [] { return std::make_unique<CPipGridWindow>(); }},
        {"unit_card.txt", [] { return std::make_unique<CUnitCard>(); }},
    };
    WidgetWorld widgets;
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.golden);
        std::unique_ptr<CCompositeNode> window = panel.make();
        // OnInit builds the children; the dump is only meaningful after it.
        window->OnInit(widgets.context);
        // The panel's own position heads the dump because the dump of the children alone would not
        // show where the window stands.
        const std::string dump = "window (" + std::to_string(window->GetX()) + ", " + std::to_string(window->GetY()) +
                                 ")\n" + WindowTest::WindowDump::Of<PanelDump>(*window);
        EXPECT_EQ(dump, WindowTest::Golden(panel.golden, dump));
    }
}

TEST(MapPanels, EffectIconsFlowInFlagOrderByLayout)
{
    struct Case {
        const char* name;
        int layout;
        std::vector<int> flags;
        std::vector<ShownIcon> expected;
    };
    // The x position follows the count of visible icons, not the flag number: flags {0, 3, 16}
    // land at 0, 15 and 30. In the two-line layout the ninth icon drops to y 18 at x 120. In the
    // right layout it stays on y 0. The left layout steps by -15.
    const Case cases[] = {
        {"three on one line", CEffectIconBar::LayoutTwoLines, {0, 3, 16}, {{"熱", 0, 0}, {"不", 15, 0}, {"信", 30, 0}}},
        {"the ninth starts the second line",
         CEffectIconBar::LayoutTwoLines,
         {0, 1, 2, 3, 4, 5, 6, 7, 9},
         {{"熱", 0, 0}, {"魂", 15, 0}, {"閃", 30, 0}, {"不", 45, 0}, {"鉄", 60, 0}, {"集", 75, 0}, {"必", 90, 0},
          {"加", 105, 0}, {"覚", 120, 18}}},
        {"one line to the right",
         CEffectIconBar::LayoutRight,
         {0, 1, 2, 3, 4, 5, 6, 7, 10},
         {{"熱", 0, 0}, {"魂", 15, 0}, {"閃", 30, 0}, {"不", 45, 0}, {"鉄", 60, 0}, {"集", 75, 0}, {"必", 90, 0},
          {"加", 105, 0}, {"て", 120, 0}}},
        {"one line to the left", CEffectIconBar::LayoutLeft, {2, 14}, {{"閃", 0, 0}, {"幸", -15, 0}}},
        {"none", CEffectIconBar::LayoutTwoLines, {}, {}},
    };
    WidgetWorld widgets;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CEffectIconBar bar(test.layout);
        CSpiritFlags flags;
        // Only the listed flags are set; every other flag keeps its default.
        for (int flag : test.flags) flags.flags[flag] = true;
        // Shown once with every flag first: hiding must undo an earlier showing.
        CSpiritFlags all;
        all.flags.fill(true);
        bar.ShowFlags(all);
        bar.ShowFlags(flags);
        const std::vector<ShownIcon> shown = ShownIcons(bar);
        // This is an ASSERT rather than an EXPECT, so the indexed loop below never reads past the
        // expected list.
        ASSERT_EQ(shown.size(), test.expected.size());
        for (size_t icon = 0; icon < shown.size(); ++icon) {
            EXPECT_EQ(shown[icon].text, test.expected[icon].text) << "icon " << icon;
            EXPECT_EQ(shown[icon].x, test.expected[icon].x) << test.expected[icon].text;
            EXPECT_EQ(shown[icon].y, test.expected[icon].y) << test.expected[icon].text;
        }
    }
}

// Counters {0, 2, 0, -1, 0}: only the positive counter at index 1 counts as running. The -1 and
// the zeros leave their words hidden, so one word shows, at x 35.
TEST(MapPanels, StatusWordsShowWhileTheirCounterRuns)
{
    WidgetWorld widgets;
    CStatusWordRow row;
    CStatusCounters counters;
    counters.counters = {0, 2, 0, -1, 0};
    row.ShowCounters(counters);
    const std::vector<ShownIcon> shown = ShownIcons(row);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "移動");
    EXPECT_EQ(shown[0].x, 35);
}

TEST(MapPanels, RightPanelStandsRightAndItsGaugesShrinkTowardsTheirRightEnds)
{
    WidgetWorld widgets;
    // Side 0 is the left panel at x 10, and side 1 is the right panel at x 388. Both have y 10,
    // and the frame graphic is 265 + side.
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        CUnitPanel panel(side);
        panel.OnInit(widgets.context);
        EXPECT_EQ(panel.GetX(), side == 0 ? 10 : 388);
        EXPECT_EQ(panel.GetY(), 10);
        EXPECT_EQ(WidgetWorld::GraphicOf(BuiltChild<CSpriteNode>(panel, CUnitPanel::FrameKey).GetSprite()), 265 + side);
        for (int key : {CUnitPanel::HpKey, CUnitPanel::EnKey}) {
            CGauge& gauge = BuiltChild<CGauge>(panel, key);
            // The maximum is set before the value, and Recompute runs after both so the bar's
            // scale reflects 50 of 100.
            gauge.GetMaximum().SetValue(100);
            gauge.SetValue(50);
            gauge.Recompute();
            int width = 0;
            int height = 0;
            gauge.GetBar().GetSize(width, height);
            // Half the bar is left; on the right panel it keeps its right end.
            EXPECT_EQ(gauge.GetBar().GetScaleX(), 128) << "key " << key;
            // On the right panel the bar moves by half its width, so the remaining half ends where
            // the full bar ended.
            EXPECT_EQ(gauge.GetBar().GetX(), side == 0 ? 0 : width / 2) << "key " << key;
        }
    }
}

TEST(MapPanels, SupportCountsShowOverTheAbilityLevels)
{
    // Each case gives the talent levels and the supports left as input, and the maximum and face
    // each counter should show as output.
    struct Case {
        const char* name;
        int attackLevel;   // -1: without the ability
        int attacksLeft;
        int defenceLevel;
        int defencesLeft;
        int attackMaximum;
        int attackFace;
        int defenceMaximum;
        int defenceFace;
    };
    constexpr int Normal = CValueMaxPanel::FaceNormal;
    constexpr int Warning = CValueMaxPanel::FaceWarning;
    // In "with both", attack level 2 with 1 left shows 1 of 2 with the normal face. Defence level
    // 3 with 0 left shows 0 of 3 with the warning face. Without the abilities, both maxima are 0
    // and both faces stay normal.
    const Case cases[] = {
        {"without either ability", -1, 0, -1, 0, 0, Normal, 0, Normal},
        {"with both", 2, 1, 3, 0, 2, Normal, 3, Warning},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PanelWorld panels;
        CUnit& unit = panels.AddTarget(4);
        // The talent is set only for non-negative levels, so -1 leaves the unit without it.
        if (test.attackLevel >= 0) unit.status.SetTalentLevel(5, test.attackLevel);
        if (test.defenceLevel >= 0) unit.status.SetTalentLevel(6, test.defenceLevel);
        unit.status.supportAttacks = test.attacksLeft;
        unit.status.supportDefences = test.defencesLeft;
        CUnitSupportWindow window;
        // OnInit builds the children first; Reset then reads the target unit from the world and
        // fills them.
        window.OnInit(panels.world);
        window.Reset(panels.world);
        EXPECT_TRUE(window.IsVisible());
        auto& attacks = BuiltChild<CValueMaxPanel>(window, CUnitSupportWindow::AttacksKey);
        auto& defences = BuiltChild<CValueMaxPanel>(window, CUnitSupportWindow::DefencesKey);
        EXPECT_EQ(attacks.GetValueSwitch().GetValue(), test.attacksLeft);
        EXPECT_EQ(attacks.GetMaximum().GetValue(), test.attackMaximum);
        EXPECT_EQ(attacks.GetValueSwitch().GetState(), test.attackFace);
        EXPECT_EQ(defences.GetValueSwitch().GetValue(), test.defencesLeft);
        EXPECT_EQ(defences.GetMaximum().GetValue(), test.defenceMaximum);
        EXPECT_EQ(defences.GetValueSwitch().GetState(), test.defenceFace);
    }
}

TEST(MapPanels, SupportWindowShowsTheTargetsEffectsAndStates)
{
    PanelWorld panels;
    CUnit& unit = panels.AddTarget(7);
    // Spirit flag 9 should appear as the effect icon "覚", and status counter 4 as the word "回避".
    // Each is the only one shown in its row.
    unit.status.spiritFlags.flags[9] = true;
    unit.status.statusCounters.counters[4] = 1;
    CUnitSupportWindow window;
    window.OnInit(panels.world);
    window.Reset(panels.world);
    const std::vector<ShownIcon> icons = ShownIcons(BuiltChild<CEffectIconBar>(window, CUnitSupportWindow::EffectsKey));
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].text, "覚");
    const std::vector<ShownIcon> words = ShownIcons(BuiltChild<CStatusWordRow>(window, CUnitSupportWindow::StatesKey));
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "回避");
}

TEST(MapPanels, TerrainWindowShowsTheCursorCell)
{
    PanelWorld panels;
    // A two-by-two grid; only cell (1, 1) gets non-default terrain numbers.
    Testing::GridMap grid(panels.world, {"11", "11"});
    Map::CTerrainInfo& terrain = grid.GetMap().GetCell(grid.Cell(1, 1))->terrain;
    terrain.hitCorrection = 10;
    terrain.defenceCorrection = 25;
    terrain.hpRecovery = 5;
    terrain.enRecovery = 3;
    terrain.height = 2;
    // The terrain window reads the cell to show through VarCursorCell.
    panels.world.GetVariable(VarCursorCell) = grid.Cell(1, 1);
    CTerrainInfoWindow window;
    window.OnInit(panels.world);
    window.Reset(panels.world);
    EXPECT_TRUE(window.IsVisible());
    const std::pair<int, int> expected[] = {
        {CTerrainInfoWindow::HitKey, 10},       {CTerrainInfoWindow::DefenceKey, 25}, {CTerrainInfoWindow::HpRecoveryKey, 5},
        {CTerrainInfoWindow::EnRecoveryKey, 3}, {CTerrainInfoWindow::HeightKey, 2},
    };
    // The key is streamed into the failure message so a mismatch names which number node was
    // wrong.
    for (const auto& [key, value] : expected) EXPECT_EQ(BuiltChild<CNumberNode>(window, key).GetValue(), value) << key;
}

// Reset hides a window when its unit or cell cannot be found, rather than showing stale or default
// numbers.
TEST(MapPanels, WindowsWithoutTheirUnitOrCellHide)
{
    PanelWorld panels;
    panels.world.GetVariable(VarTargetUnit) = 12;   // no such unit
    panels.world.GetVariable(VarCursorCell) = 40;   // no map
    CUnitSupportWindow support;
    support.OnInit(panels.world);
    support.Reset(panels.world);
    EXPECT_FALSE(support.IsVisible());
    CTerrainInfoWindow terrain;
    terrain.OnInit(panels.world);
    terrain.Reset(panels.world);
    EXPECT_FALSE(terrain.IsVisible());
}

} // namespace
} // namespace QLN::SLG
