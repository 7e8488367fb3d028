// The unit information (mode 45) on the demo's field map: what its card and
// panels show for a revealed unit, an unrevealed one and an empty cell, and
// which clicks open the ability list or close it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/widgets/gauge.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/unit_info_mode.h"
#include "tactics/panels/unit_card.h"
#include "tactics/panels/terrain_info_window.h"
#include "tests/support/golden_image.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::FieldBattle;

// Each test builds an InfoScenario: one enemy soldier with a chosen revealed flag and 4 HP of
// damage, the target-unit and cursor-cell variables pointed at it or at an empty cell, and a
// CCallerMode driver started on the battle that opens the unit info mode. RunUntilOpen steps
// frames until that mode is current and keeps a pointer to it, so the tests can read its built
// children by key. The frame numbers in each script decide whether the left tap lands while the
// window is open and when the right tap closes it. After closing, the driver's resumedBy list and
// the world's value count show how the mode returned.
constexpr int Soldier = 1;
constexpr int SoldierCell = 80;
constexpr int EmptyCell = 82;

struct InfoScenario {
    // `target`: the soldier's id or -1; the cursor on its cell or the empty one.
    InfoScenario(const std::string& script, int target, bool revealed) : battle(script)
    {
        soldier = &battle.AddUnit(Soldier, "ENEMY_SOLDIER", SideEnemy, SoldierCell, AINormal);
        soldier->position.revealed = revealed;
        // With 4 HP spent, the HP gauge's value (battle HP minus 4) differs from its maximum, so
        // the revealed test can tell the two apart.
        soldier->status.consumption.hp = 4;
        battle.world->GetVariable(VarTargetUnit) = target;
        // A target of -1 puts the cursor on the empty cell 82, so the mode has no unit to show and
        // only the terrain remains.
        battle.world->GetVariable(VarCursorCell) = target >= 0 ? SoldierCell : EmptyCell;
        auto driver = std::make_unique<CCallerMode>(ModeUnitInfo);
        // The raw pointer is taken before the move, because the unique_ptr is empty once the
        // battle owns the driver.
        this->driver = driver.get();
        battle.Start(std::move(driver));
    }

    // Frames until the window is open, then one more for its first update.
    void RunUntilOpen()
    {
        // A failed ASSERT here only returns from this helper, so each caller wraps it in
        // ASSERT_NO_FATAL_FAILURE to stop the test.
        ASSERT_TRUE(battle.RunUntil([&] { return Open(); }, 5));
        // The reference dynamic_cast throws std::bad_cast if the current scene is not a
        // CUnitInfoMode.
        mode = &dynamic_cast<CUnitInfoMode&>(*battle.modeStack->GetCurrentScene());
        // The predicate is never true, so this runs exactly the limit of one frame and its result
        // is dropped.
        battle.RunUntil([] { return false; }, 1);
    }
    CNode& Child(int key) { return BuiltChild<CNode>(*mode, key); }
    bool Open() { return battle.modeStack->GetCurrentType() == ModeUnitInfo; }
    bool AbilityListAsked()
    {
        // This is true if the mode asked the stage for the ability list at any time, whether or
        // not the list then opened.
        return std::count(battle.stage->requested.begin(), battle.stage->requested.end(), ModeAbilityList) > 0;
    }

    FieldBattle battle;
    CUnit* soldier = nullptr;
    CCallerMode* driver = nullptr;
    CUnitInfoMode* mode = nullptr;
};

std::string NameOn(CUnitCard& card) { return ToUtf8(BuiltChild<CTextLabel>(card, CUnitCard::NameKey).GetFont().GetText()); }

TEST(CommandMenus, UnitInfoOfAnUnrevealedEnemyHidesItsNumbersAndKeepsItsAbilitiesClosed)
{
    // The left tap comes at frame 6, while the window is open. The right tap at frame 12 closes
    // it.
    InfoScenario scenario("6 tap left\n12 tap right\n", Soldier, false);
    FieldBattle& battle = scenario.battle;
    ASSERT_NO_FATAL_FAILURE(scenario.RunUntilOpen());

    auto& card = dynamic_cast<CUnitCard&>(scenario.Child(CUnitInfoMode::CardKey));
    EXPECT_TRUE(card.IsVisible());
    EXPECT_EQ(NameOn(card), "？？？");
    EXPECT_TRUE(BuiltChild<CNode>(card, CUnitCard::CoverKey).IsVisible());
    for (int key : {CUnitCard::LevelKey, CUnitCard::ExperienceKey, CUnitCard::MoraleKey, CUnitCard::SideKey})
        EXPECT_FALSE(BuiltChild<CNode>(card, key).IsVisible()) << "key " << key;
    // The bars of an unrevealed unit's gauges still show, but their values and maxima stay hidden.
    for (int key : {CUnitCard::HpKey, CUnitCard::EnKey, CUnitCard::SpKey}) {
        auto& gauge = BuiltChild<CGauge>(card, key);
        EXPECT_TRUE(gauge.GetBar().IsVisible()) << "key " << key;
        EXPECT_FALSE(gauge.GetValueSwitch().IsVisible()) << "key " << key;
        EXPECT_FALSE(gauge.GetMaximum().IsVisible()) << "key " << key;
    }
    EXPECT_FALSE(BuiltChild<CNode>(card, CUnitCard::PipGridKey).IsVisible());
    EXPECT_FALSE(scenario.Child(CUnitInfoMode::SupportKey).IsVisible());

    ASSERT_TRUE(battle.RunUntil([&] { return !scenario.Open(); }, 20)) << "the right click closes it";
    EXPECT_FALSE(scenario.AbilityListAsked()) << "the left click did nothing";
    // Exactly one entry means the driver was resumed once, by the unit info mode.
    EXPECT_EQ(scenario.driver->resumedBy, std::vector<int>{ModeUnitInfo});
    // No values may be left behind on the world's value stack.
    EXPECT_EQ(battle.world->CountValues(), 0);
}

TEST(CommandMenus, UnitInfoOfARevealedUnitShowsItAllAndOpensItsAbilities)
{
    // Here the left tap at frame 6 opens the ability list, and the right tap at frame 14 closes
    // the list and the info window with it.
    InfoScenario scenario("6 tap left\n14 tap right\n", Soldier, true);
    FieldBattle& battle = scenario.battle;
    ASSERT_NO_FATAL_FAILURE(scenario.RunUntilOpen());

    auto& card = dynamic_cast<CUnitCard&>(scenario.Child(CUnitInfoMode::CardKey));
    const CUnitStatus& status = scenario.soldier->status;
    const CFace* face = battle.game.Database().faces.GetFace(status.faceId);
    // This stops the test before the null face is dereferenced below.
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(NameOn(card), ToUtf8(face->name));
    EXPECT_FALSE(BuiltChild<CNode>(card, CUnitCard::CoverKey).IsVisible());
    EXPECT_EQ(BuiltChild<CNode>(card, CUnitCard::SideKey).GetState(), SideEnemy);
    EXPECT_TRUE(BuiltChild<CNode>(card, CUnitCard::SideKey).IsVisible());
    EXPECT_EQ(BuiltChild<CNumberNode>(card, CUnitCard::LevelKey).GetValue(), status.level);
    auto& hp = BuiltChild<CGauge>(card, CUnitCard::HpKey);
    EXPECT_EQ(hp.GetValue(), status.battle.hp - 4);
    EXPECT_EQ(hp.GetMaximum().GetValue(), status.battle.hp);
    EXPECT_TRUE(hp.GetValueSwitch().IsVisible());
    auto& portrait = BuiltChild<CSpriteNode>(card, CUnitCard::PortraitKey);
    int width = 0;
    int height = 0;
    portrait.GetSize(width, height);
    EXPECT_GT(height, 0) << "the face is shown";
    EXPECT_EQ(portrait.GetX(), 10);
    // For example, a face 60 pixels high must have its top at y 25.
    EXPECT_EQ(portrait.GetY() + height, 85) << "the face stands on the card's line";
    EXPECT_TRUE(scenario.Child(CUnitInfoMode::SupportKey).IsVisible());

    ASSERT_TRUE(battle.RunUntil([&] { return battle.modeStack->GetCurrentType() == ModeAbilityList; }, 10));
    // The ability list comes up within 10 frames. The driver must then be resumed within 20 more.
    ASSERT_TRUE(battle.RunUntil([&] { return !scenario.driver->resumedBy.empty(); }, 20));
    EXPECT_TRUE(scenario.AbilityListAsked());
    EXPECT_EQ(scenario.driver->resumedBy, std::vector<int>{ModeUnitInfo}) << "it closes with the ability list";
    EXPECT_EQ(battle.world->CountValues(), 0);
}

TEST(CommandMenus, UnitInfoOfAnEmptyCellShowsOnlyItsTerrain)
{
    // With no unit at the target, a single right tap at frame 8 closes the window.
    InfoScenario scenario("6 tap left\n8 tap right\n", -1, true);
    FieldBattle& battle = scenario.battle;
    ASSERT_NO_FATAL_FAILURE(scenario.RunUntilOpen());
    EXPECT_FALSE(scenario.Child(CUnitInfoMode::CardKey).IsVisible());
    EXPECT_FALSE(scenario.Child(CUnitInfoMode::SupportKey).IsVisible());
    auto& terrain = dynamic_cast<CTerrainInfoWindow&>(scenario.Child(CUnitInfoMode::TerrainKey));
    EXPECT_TRUE(terrain.IsVisible());
    const Map::CTerrainInfo& cell = battle.world->GetCell(EmptyCell)->terrain;
    EXPECT_EQ(BuiltChild<CNumberNode>(terrain, CTerrainInfoWindow::HeightKey).GetValue(), cell.height);
    EXPECT_EQ(BuiltChild<CNumberNode>(terrain, CTerrainInfoWindow::DefenceKey).GetValue(), cell.defenceCorrection);

    ASSERT_TRUE(battle.RunUntil([&] { return !scenario.Open(); }, 20));
    EXPECT_FALSE(scenario.AbilityListAsked());
}

// A struck enemy under two spirit effects and a timed state, over the field
// map, against tests/fixtures/map/golden/unit_info.png; QLN_UPDATE_GOLDEN=1
// rewrites it.
TEST(CommandMenus, UnitInfoMatchesItsGoldenImage)
{
    // The empty script sends no input, so the window stays open for the snapshot. The flags below
    // are set before the mode opens so that it builds its panels from them.
    InfoScenario scenario("", Soldier, true);
    scenario.soldier->status.spiritFlags.flags[0] = true;
    scenario.soldier->status.spiritFlags.flags[14] = true;
    scenario.soldier->status.statusCounters.counters[2] = 1;
    ASSERT_NO_FATAL_FAILURE(scenario.RunUntilOpen());
    QLN::Testing::ExpectMatchesGoldenImage(scenario.battle.game.Screen(), QLN_FIXTURES "/map/golden/unit_info.png");
}

} // namespace
} // namespace QLN::SLG
