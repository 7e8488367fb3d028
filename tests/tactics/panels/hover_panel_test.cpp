// The hover panel of the player phase, driven by the real pointer over the
// demo's field map, and the summary panel it shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/widgets/gauge.h"
#include "framework/windows/window_builder.h"
#include "tactics/map/map_cell.h"
#include "tactics/map/map_switches.h"
#include "tactics/modes/window_mode.h"
#include "tactics/panels/unit_hover_panel.h"
#include "tests/support/golden_image.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::FieldBattle;

// HoverBattle places a revealed player hero and an unrevealed enemy soldier, starts a
// CPointingPhase whose Reset adds a CUnitHoverPanel under key 0, and switches the global map
// cursor on. PointAt builds script lines that move the mouse onto a cell at a given frame. RunTo
// steps whole frames, so the tests check the panel in the gaps between moves. The summary panel
// test builds a CHoverSummaryPanel directly, without running any frames, once for each revealed
// state. The golden test compares the screen after one pointer move.
constexpr int Hero = 0;
constexpr int HeroCell = 78;
constexpr int Soldier = 1;
constexpr int SoldierCell = 80;
constexpr int EmptyCell = 82;

// A stand-in for the player phase: the hover panel under key 0, the state
// set by the test.
class CPointingPhase : public CWindowMode {
public:
    void Reset(CSceneContext& context) override
    {
        // The panel is reset before it is added, and the raw pointer is kept before ownership
        // moves to the phase.
        auto hover = std::make_unique<CUnitHoverPanel>();
        hover->Reset(context);
        panel = hover.get();
        AddChild(std::move(hover), 0);
    }

    CUnitHoverPanel* panel = nullptr;
};

struct HoverBattle {
    explicit HoverBattle(const std::string& script) : battle(script)
    {
        battle.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer).position.revealed = true;
        battle.AddUnit(Soldier, "ENEMY_SOLDIER", SideEnemy, SoldierCell, AINormal);
        auto driver = std::make_unique<CPointingPhase>();
        phase = driver.get();
        battle.Start(std::move(driver));
        // MapCursorEnabled is a global switch. Each HoverBattle turns it on again, which undoes a
        // test that turned it off.
        Map::MapCursorEnabled = true;
    }

    // Frames until the frame number of the script.
    void RunTo(int frame)
    {
        // frame_ counts only the frames run here. For example, RunTo(10) after RunTo(3) runs seven
        // frames, and a target at or below frame_ runs none.
        while (frame_ < frame) {
            battle.game.RunFrame(*battle.world, battle.root);
            ++frame_;
        }
    }

    FieldBattle battle;
    CPointingPhase* phase = nullptr;

private:
    int frame_ = 0;
};

// For example, PointAt(5, 80) yields a line that moves the mouse to cell 80's point at frame 5.
std::string PointAt(int frame, int cell) { return std::to_string(frame) + " mouse " + FieldBattle::CellPointText(cell) + "\n"; }

TEST(MapPanels, HoverPanelFollowsTheUnitUnderThePointer)
{
    // The moves come at frames 5, 15, 25 and 35. Each check below falls between two of them.
    HoverBattle hover(PointAt(5, SoldierCell) + PointAt(15, HeroCell) + PointAt(25, EmptyCell) + PointAt(35, HeroCell));
    CUnitHoverPanel& panel = *hover.phase->panel;

    hover.RunTo(3);
    EXPECT_FALSE(panel.IsVisible()) << "nothing pointed at yet";

    hover.RunTo(10);
    ASSERT_TRUE(panel.IsVisible());
    ASSERT_NE(panel.GetCurrentPanel(), nullptr);
    EXPECT_EQ(panel.GetLastUnitId(), Soldier);
    // A unit of another side is drawn at x 10, and a player unit at x 388.
    EXPECT_EQ(panel.GetCurrentPanel()->GetX(), 10) << "another side's unit shows on the left";
    EXPECT_EQ(BuiltChild<CNode>(*panel.GetCurrentPanel(), CUnitPanel::SideKey).GetState(), SideEnemy);

    hover.RunTo(20);
    ASSERT_TRUE(panel.IsVisible());
    EXPECT_EQ(panel.GetLastUnitId(), Hero);
    EXPECT_EQ(panel.GetCurrentPanel()->GetX(), 388) << "a player unit shows on the right";

    hover.RunTo(30);
    EXPECT_FALSE(panel.IsVisible()) << "an empty cell hides the panel";

    // While the phase has opened something the panel stays as it was.
    hover.phase->SetState(1);
    // The move onto the hero at frame 35 comes while the state is 1, so the panel stays hidden as
    // it was on the empty cell.
    hover.RunTo(40);
    EXPECT_FALSE(panel.IsVisible());
    hover.phase->SetState(0);
    // A single frame back in state 0 is enough for the panel to show the hero under the pointer.
    hover.RunTo(41);
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_EQ(panel.GetLastUnitId(), Hero);
}

TEST(MapPanels, HoverPanelHidesForAUnitThatNoLongerExists)
{
    HoverBattle hover(PointAt(5, SoldierCell));
    hover.RunTo(10);
    ASSERT_TRUE(hover.phase->panel->IsVisible());
    // The soldier's figure and its unit both go away. The target is then set to 7, an id this
    // battle never added.
    hover.battle.world->GetCell(SoldierCell)->RemoveChildren(Map::CMapCell::FigureKey);
    hover.battle.world->DeleteUnit(Soldier);
    hover.battle.world->GetVariable(VarTargetUnit) = 7;
    Map::MapCursorEnabled = false;   // the map would set the target again
    hover.RunTo(11);
    EXPECT_FALSE(hover.phase->panel->IsVisible());
}

TEST(MapPanels, SummaryPanelShowsNumbersOnlyForARevealedUnit)
{
    for (bool revealed : {true, false}) {
        SCOPED_TRACE(revealed ? "revealed" : "unrevealed");
        FieldBattle battle("");
        CUnit& soldier = battle.AddUnit(Soldier, "ENEMY_SOLDIER", SideEnemy, SoldierCell, AINormal);
        soldier.position.revealed = revealed;
        // These costs make each gauge's value differ from its maximum: HP shows battle HP minus 5
        // and EN shows battle EN minus 2.
        soldier.status.consumption.hp = 5;
        soldier.status.consumption.en = 2;
        soldier.status.morale = 120;
        battle.world->GetVariable(VarTargetUnit) = Soldier;
        CHoverSummaryPanel panel(0);
        panel.OnInit(*battle.world);
        panel.Reset(*battle.world);

        auto& hp = BuiltChild<CGauge>(panel, CUnitPanel::HpKey);
        auto& en = BuiltChild<CGauge>(panel, CUnitPanel::EnKey);
        EXPECT_EQ(hp.GetValue(), soldier.status.battle.hp - 5);
        EXPECT_EQ(hp.GetMaximum().GetValue(), soldier.status.battle.hp);
        EXPECT_EQ(en.GetValue(), soldier.status.battle.en - 2);
        EXPECT_EQ(en.GetMaximum().GetValue(), soldier.status.battle.en);
        auto& morale = BuiltChild<CNumberNode>(panel, CHoverSummaryPanel::MoraleKey);
        EXPECT_EQ(morale.GetValue(), 120);
        EXPECT_EQ(morale.GetX(), 37);
        for (CGauge* gauge : {&hp, &en}) {
            EXPECT_TRUE(gauge->GetBar().IsVisible()) << "the bars always show";
            EXPECT_EQ(gauge->GetValueSwitch().IsVisible(), revealed);
            EXPECT_EQ(gauge->GetMaximum().IsVisible(), revealed);
            EXPECT_EQ(gauge->GetSeparator().IsVisible(), revealed);
        }
        EXPECT_EQ(morale.IsVisible(), revealed);
        // The pips show exactly when the numbers are hidden.
        EXPECT_EQ(BuiltChild<CNode>(panel, CUnitPanel::PipsKey).IsVisible(), !revealed);
    }
}

// The pointer on an unrevealed enemy of the field map, against
// tests/fixtures/map/golden/hover_panel.png; QLN_UPDATE_GOLDEN=1 rewrites it.
TEST(MapPanels, HoverPanelMatchesItsGoldenImage)
{
    // The pointer reaches the soldier at frame 2, and running to frame 5 gives the panel time to
    // show before the snapshot.
    HoverBattle hover(PointAt(2, SoldierCell));
    hover.RunTo(5);
    ASSERT_TRUE(hover.phase->panel->IsVisible());
    QLN::Testing::ExpectMatchesGoldenImage(hover.battle.game.Screen(), QLN_FIXTURES "/map/golden/hover_panel.png");
}

} // namespace
} // namespace QLN::SLG
