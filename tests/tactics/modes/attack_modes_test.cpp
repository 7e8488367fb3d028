// The attack modes on the demo's field map with scripted mouse input: the
// weapon row click, the range, the target click, the exchange through the
// stand-ins and the end of the action, with the cancel paths.
#include <gtest/gtest.h>

#include <string>

#include "tactics/modes/attack_mode.h"
#include "tactics/modes/attack_range_mode.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/weapon_select_mode.h"
#include "tactics/world/battle_exchange.h"
#include "tests/support/golden_image.h"
#include "tests/tactics/modes/field_battle.h"
#include "tests/tactics/stage/exchange_doubles.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::ExchangeScript;
using Testing::FieldBattle;

// Unit ids and the hero's starting cell, shared by every scenario. TargetCell puts a probe hero on
// the same cell, so the cell it finds fits the scenarios.
constexpr int Hero = 0;
constexpr int Soldier = 1;
constexpr int HeroCell = 78;
// Inside the first weapon row's button: the list at (20, 188), the row at
// (30, 63), its button at (-26, 4), 540 by 21. A button clicks on a press
// and a release in later frames.
const std::string FirstRow = "200 262";

// The first targetable empty cell of the hero's first listed weapon.
int TargetCell()
{
    // A separate battle with no input script, used only to read where the range reaches. It holds
    // the hero alone, so no soldier stands anywhere yet.
    FieldBattle probe("");
    CUnit& hero = probe.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer);
    // Prepare, SetOrigin, Configure, then Spread from the origin: the same order SpreadFrom in the
    // range test uses.
    CAttackRangeMode range;
    range.Prepare(*probe.world, SidePlayer);
    range.SetOrigin(HeroCell);
    // The first listed weapon, the same row FirstRow clicks.
    range.Configure(hero, *probe.world->GetWeapon(hero.status.weaponIds.front()));
    range.Spread(HeroCell, 0, 0);
    // The order of the highlight set decides which cell comes first. A cell qualifies when its
    // mark is 0 or more, which rules out TooNear, and no figure stands on it.
    for (int cell : probe.world->GetHighlightSet()) {
        if (probe.world->GetCell(cell)->GetMarker()->attackRange >= 0 && probe.FigureOn(cell) < 0) return cell;
    }
    // -1 when no such cell exists; the first test asserts that this does not happen.
    return -1;
}

// A field battle with the hero on HeroCell and an enemy soldier on the target cell, driven by a
// caller mode that opens ModeAttack. The script supplies the mouse input frame by frame.
struct AttackScenario {
    explicit AttackScenario(const std::string& script) : battle(script)
    {
        battle.world->exchange = exchange;
        hero = &battle.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer);
        soldier = &battle.AddUnit(Soldier, "ENEMY_SOLDIER", SideEnemy, targetCell, AINormal);
        // The attack reads its attacker from this variable. The computer test sets it to Soldier
        // to swap the roles.
        battle.world->GetVariable(VarActingUnit) = Hero;
        Testing::AddExchangeDoubles(*battle.stage, *battle.world, doubles);
        // The driver's resumedBy stays empty until the opened mode returns to it, which is what
        // Finished checks.
        auto driver = std::make_unique<CCallerMode>(ModeAttack);
        caller = driver.get();
        battle.Start(std::move(driver));
    }
    bool Finished() const { return !caller->resumedBy.empty(); }
    int FirstWeapon() const { return hero->status.weaponIds.front(); }

    // Found once, on first use.
    static int TargetCellOnce()
    {
        // A function-local static, so TargetCell runs once per test process and every later
        // scenario reuses its answer.
        static const int cell = TargetCell();
        return cell;
    }

    // Every scenario places its soldier on this once-found cell.
    const int targetCell = TargetCellOnce();
    CSmartPointer<CBattleExchange> exchange{new CBattleExchange};
    ExchangeScript doubles;
    // Declared after exchange and doubles, battle is destroyed before them, so it never outlives
    // the objects it was handed.
    FieldBattle battle;
    CUnit* hero = nullptr;
    CUnit* soldier = nullptr;
    CCallerMode* caller = nullptr;
};

TEST(AttackModes, ThePlayerPicksAWeaponAndATargetAndTheActionEnds)
{
    ASSERT_GE(AttackScenario::TargetCellOnce(), 0);
    const std::string target = FieldBattle::CellPointText(AttackScenario::TargetCellOnce());
    // Frame 3 moves the pointer onto the first row, frames 5 and 6 click it, frame 10 moves onto
    // the target, and the tap at 12 picks it.
    AttackScenario scenario("3 mouse " + FirstRow + "\n5 press left\n6 release left\n10 mouse " + target + "\n12 tap left\n");
    FieldBattle& battle = scenario.battle;
    CWorld& world = *battle.world;
    const int hpBefore = scenario.soldier->status.GetHp();

    // Target selection must open within 10 frames of the weapon click.
    ASSERT_TRUE(battle.RunUntil([&] { return battle.modeStack->GetCurrentType() == ModeTargetSelect; }, 10));
    EXPECT_EQ(world.ReadVariable(VarWeapon), scenario.FirstWeapon());
    // Picking a weapon leaves the range shown, with the target cell marked.
    EXPECT_TRUE(Map::ShowAttackRange);
    EXPECT_GE(world.GetCell(AttackScenario::TargetCellOnce())->GetMarker()->attackRange, 0);

    ASSERT_TRUE(battle.RunUntil([&] { return scenario.Finished(); }, 20));
    const int attack = world.GetWeapon(scenario.FirstWeapon())->weapon.attack;
    EXPECT_EQ(scenario.soldier->status.GetHp(), std::max(hpBefore - attack, 0));
    // The hero ends done on its own cell, end-of-action ran once, the range and highlights are
    // cleared and the cursor shows again.
    EXPECT_EQ(scenario.hero->position.state, UnitDone);
    EXPECT_EQ(scenario.hero->position.cell, HeroCell);
    EXPECT_EQ(scenario.doubles.endActions, 1);
    EXPECT_FALSE(Map::ShowAttackRange);
    EXPECT_TRUE(world.GetHighlightSet().empty());
    EXPECT_TRUE(battle.game.Input().IsCursorVisible());
    EXPECT_EQ(battle.modeStack->GetCurrentType(), Testing::DriverMode);
    // The single value left is popped here, so the count check that follows sees an empty stack.
    EXPECT_EQ(world.TopValue(), 2) << "only the 2 for the menu is left";
    world.PopValue();
    EXPECT_EQ(world.CountValues(), 0);
}

TEST(AttackModes, AReadyUnitWithHitAndAwayGetsTheMenuAgainAndMayStillMove)
{
    const std::string target = FieldBattle::CellPointText(AttackScenario::TargetCellOnce());
    AttackScenario scenario("3 mouse " + FirstRow + "\n5 press left\n6 release left\n10 mouse " + target + "\n12 tap left\n");
    scenario.hero->status.SetTalentLevel(CAttackMode::TalentHitAndAway, 1);
    auto menu = std::make_unique<Testing::CScriptedAnswerMode>(std::vector<int>{2});
    Testing::CScriptedAnswerMode* menuAgain = menu.get();
    scenario.battle.stage->AddMode(ModeUnitMenu, std::move(menu), *scenario.battle.world);
    ASSERT_TRUE(scenario.battle.RunUntil([&] { return scenario.Finished(); }, 30));
    EXPECT_EQ(menuAgain->openings, 1);
    EXPECT_EQ(scenario.doubles.endActions, 0);
    EXPECT_EQ(scenario.hero->position.state, UnitActedBeforeMoving);
    EXPECT_EQ(scenario.battle.world->TopValue(), 2);
    scenario.battle.world->PopValue();
    EXPECT_EQ(scenario.battle.world->CountValues(), 0);
}

TEST(AttackModes, CancellingTheTargetPickReopensTheWeaponList)
{
    AttackScenario scenario("3 mouse " + FirstRow + "\n5 press left\n6 release left\n10 tap right\n");
    FieldBattle& battle = scenario.battle;
    // Two waits: first the target pick opens, then the right tap at frame 10 brings the weapon
    // list back.
    ASSERT_TRUE(battle.RunUntil([&] { return battle.modeStack->GetCurrentType() == ModeTargetSelect; }, 10));
    ASSERT_TRUE(battle.RunUntil([&] { return battle.modeStack->GetCurrentType() == ModeWeaponSelect; }, 10));
    EXPECT_TRUE(battle.world->GetHighlightSet().empty()) << "the range is cleared";
    EXPECT_EQ(battle.world->CountValues(), 0) << "the list took its operands -1, -1, 0 again";
    // Hp still equals its battle value, so no exchange took place.
    EXPECT_EQ(scenario.soldier->status.GetHp(), scenario.soldier->status.battle.hp);
}

TEST(AttackModes, CancellingTheForecastReturnsToTheTargetPickWithTheRangeShown)
{
    const std::string target = FieldBattle::CellPointText(AttackScenario::TargetCellOnce());
    AttackScenario scenario("3 mouse " + FirstRow + "\n5 press left\n6 release left\n10 mouse " + target + "\n12 tap left\n16 tap left\n");
    scenario.doubles.forecastCancels = 1;
    FieldBattle& battle = scenario.battle;
    // After the first forecast, control is back at target selection with the range still shown.
    ASSERT_TRUE(battle.RunUntil([&] { return scenario.doubles.forecasts == 1; }, 20));
    EXPECT_EQ(battle.modeStack->GetCurrentType(), ModeTargetSelect);
    EXPECT_TRUE(Map::ShowAttackRange);
    EXPECT_GE(battle.world->GetCell(AttackScenario::TargetCellOnce())->GetMarker()->attackRange, 0);
    ASSERT_TRUE(battle.RunUntil([&] { return scenario.Finished(); }, 20));
    // The second forecast goes through, making two in all.
    EXPECT_EQ(scenario.doubles.forecasts, 2);
    EXPECT_EQ(scenario.hero->position.state, UnitDone);
}

TEST(AttackModes, AClickOnAWeaponThatCannotFireDoesNothing)
{
    AttackScenario scenario("3 mouse " + FirstRow + "\n5 press left\n6 release left\n");
    CWeaponAction& weapon = *scenario.battle.world->GetWeapon(scenario.FirstWeapon());
    // A morale need this high makes the row report itself unusable.
    weapon.weapon.moraleNeeded = 1000;
    FieldBattle& battle = scenario.battle;
    // Eight frames cover the click at frames 5 and 6; the list stays open and pushes nothing.
    for (int frame = 0; frame < 8; ++frame) battle.game.RunFrame(*battle.world, battle.root);
    EXPECT_EQ(battle.modeStack->GetCurrentType(), ModeWeaponSelect);
    auto& list = dynamic_cast<CWeaponSelectMode&>(*battle.modeStack->GetCurrentScene());
    EXPECT_FALSE(list.GetRow(0).IsUsable());
    EXPECT_EQ(battle.world->CountValues(), 0);
}

// Shown through the weapon window's own operation, as any window is, a row
// still records whether it may be chosen.
TEST(AttackModes, ARowShownAsAWeaponWindowRecordsWhetherItMayBeChosen)
{
    FieldBattle battle("");
    CWeaponSelectRow row;
    row.OnInit(*battle.world);
    // Seen through its weapon-window base, so SetWeapon goes through that interface. Each of true,
    // false, true must land in IsUsable.
    CWeaponInfoWindow& window = row;
    for (bool usable : {true, false, true}) {
        window.SetWeapon(WeaponFacts{}, *battle.world, usable);
        EXPECT_EQ(row.IsUsable(), usable);
    }
}

TEST(AttackModes, TheComputerShowsItsRangeFor21UpdatesBeforeTheForecast)
{
    AttackScenario scenario("");
    FieldBattle& battle = scenario.battle;
    CWorld& world = *battle.world;
    // The soldier attacks the hero: swap the roles and run mode 12.
    world.GetVariable(VarActingUnit) = Soldier;
    world.GetVariable(VarTargetUnit) = Hero;
    world.GetVariable(VarWeapon) = scenario.soldier->status.weaponIds.front();
    // ModeAiAttack reads the attacker, target and weapon from the three variables set above.
    auto driver = std::make_unique<CCallerMode>(ModeAiAttack);
    CCallerMode* caller = driver.get();
    battle.Start(std::move(driver));
    // The range goes up when mode 14 returns in the first frame; the
    // counter's twenty-first update takes it down, the next opens the forecast.
    for (int update = 0; update < 20; ++update) battle.game.RunFrame(world, battle.root);
    EXPECT_TRUE(Map::ShowAttackRange);
    // The twenty-first frame clears the range, and no forecast has opened yet.
    battle.game.RunFrame(world, battle.root);
    EXPECT_FALSE(Map::ShowAttackRange);
    EXPECT_EQ(scenario.doubles.forecasts, 0);
    // The twenty-second frame opens the forecast.
    battle.game.RunFrame(world, battle.root);
    EXPECT_EQ(scenario.doubles.forecasts, 1);
    // The rest of the exchange returns within 5 frames and leaves no values behind.
    ASSERT_TRUE(battle.RunUntil([&] { return !caller->resumedBy.empty(); }, 5));
    EXPECT_EQ(world.CountValues(), 0);
}

TEST(AttackModes, TheListShowsAtMostFiveWeapons)
{
    AttackScenario scenario("");
    FieldBattle& battle = scenario.battle;
    CUnit& hero = *scenario.hero;
    const int first = hero.status.weaponIds.front();
    // Copies of the first weapon are added under fresh ids until the hero holds 7, more than the
    // list has rows.
    while (hero.status.weaponIds.size() < 7) {
        auto copy = std::make_unique<CWeaponAction>();
        copy->weapon = battle.world->GetWeapon(first)->weapon;
        // Post-increment hands out the current id and advances the counter for the next copy.
        const int id = battle.world->GetVariable(VarNextWeaponId)++;
        battle.world->AddWeapon(id, std::move(copy));
        hero.status.weaponIds.push_back(id);
    }
    // One frame opens the weapon list. Its rows must follow the order of weaponIds, and the extra
    // weapons get no row.
    battle.game.RunFrame(*battle.world, battle.root);
    auto& list = dynamic_cast<CWeaponSelectMode&>(*battle.modeStack->GetCurrentScene());
    for (int row = 0; row < CWeaponSelectMode::RowCount; ++row) {
        EXPECT_TRUE(list.GetRow(row).IsVisible()) << row;
        EXPECT_EQ(list.GetRow(row).GetWeaponObject(), hero.status.weaponIds[static_cast<std::size_t>(row)]) << row;
    }
}

// The open weapon list over the field map with the first row hovered,
// against tests/fixtures/map/golden/weapon_list.png; QLN_UPDATE_GOLDEN=1
// rewrites it.
TEST(AttackModes, TheWeaponListMatchesItsGoldenImage)
{
    // Frame 2 moves the pointer onto the first row, so it is drawn hovered. Four frames are enough
    // to open the list.
    AttackScenario scenario("2 mouse " + FirstRow + "\n");
    FieldBattle& battle = scenario.battle;
    for (int frame = 0; frame < 4; ++frame) battle.game.RunFrame(*battle.world, battle.root);
    ASSERT_EQ(battle.modeStack->GetCurrentType(), ModeWeaponSelect);
    QLN::Testing::ExpectMatchesGoldenImage(battle.game.Screen(), QLN_FIXTURES "/map/golden/weapon_list.png");
}

} // namespace
} // namespace QLN::SLG
