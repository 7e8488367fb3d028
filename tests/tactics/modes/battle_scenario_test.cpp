// One turn on the demo's field map: the player's hero moves three cells and
// attacks a soldier with scripted mouse input, then the enemy and neutral
// sides act through the side driver. Afterwards no cell keeps a mark.
#include <gtest/gtest.h>

#include <string>

#include "tactics/modes/attack_range_mode.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/world/battle_exchange.h"
#include "tests/tactics/modes/field_battle.h"
#include "tests/tactics/stage/exchange_doubles.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::FieldBattle;

// One player turn is played on the field map, then the enemy and neutral sides act. MakePlan uses
// a throwaway probe battle to flood the hero's move range and pick a destination plus an empty
// target cell; the real battle puts the waiting soldier on that target. Scripted clicks drive the
// move, the attack menu and the target choice, while CTurnDriver calls the move mode and then the
// two side drivers, one per resume. The test checks positions, the 10 damage set on the exchange
// doubles, an empty value stack and that every cell marker ends reset.
constexpr int Hero = 0;
constexpr int NormalSoldier = 1;
constexpr int WaitingSoldier = 2;
constexpr int Gunner = 3;
constexpr int Golem = 4;
constexpr int HeroCell = 78;
constexpr int NormalSoldierCell = 56;
constexpr int GunnerCell = 45;
constexpr int GolemCell = 70;
// The side drivers go under numbers no mode uses.
constexpr int EnemyPhase = 46;
constexpr int NeutralPhase = 47;

// The moved hero's menu: opens the attack and hands its result down.
class CAttackMenu : public CCompositeNode {
public:
    void OnInit(CSceneContext& context) override { SetState(0); }
    void Update(CSceneContext& context) override
    {
        // The states run 0 (call the attack), 1 (wait for it), 2 (return); OnResume turns 1 into
        // 2, so Return comes on the update after the attack comes back.
        if (GetState() == 0) {
            SetState(1);
            GetManager()->Call(ModeAttack, true);
        } else if (GetState() == 2) {
            GetManager()->Return();
        }
    }
    int OnResume(int returnedType, CSceneContext& context) override
    {
        SetState(2);
        return 0;
    }
};

// Runs the player's move, then the enemy's and the neutral side's phases.
class CTurnDriver : public CCompositeNode {
public:
    void Update(CSceneContext& context) override
    {
        // The state counts finished steps, so it indexes Steps directly; once it reaches 3 nothing
        // more is called, which is what the test waits for.
        static constexpr int Steps[] = {ModeMove, EnemyPhase, NeutralPhase};
        if (GetState() < 3) GetManager()->Call(Steps[GetState()], true);
    }
    int OnResume(int returnedType, CSceneContext& context) override
    {
        // Popping the move mode's leftover value keeps CountValues at 0, as both checks in the
        // test expect.
        if (returnedType == ModeMove) context.PopValue();   // the action's 2
        SetState(GetState() + 1);
        return 0;
    }
};

// Where the hero goes (three steps' points spent) and where the soldier it
// attacks from there stands (in reach of the first weapon, outside the move
// range, so it changes nothing of the range).
struct Plan {
    // Both stay -1 when no cell fits, and the test then fails on the destination assert.
    int destination = -1;
    int target = -1;
};

Plan MakePlan()
{
    // A separate battle lets the ranges be worked out without marking the cells of the battle the
    // test runs; only which cells are occupied matters here, so every figure is the same soldier.
    FieldBattle probe("");
    CWorld& world = *probe.world;
    CUnit& hero = probe.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer);
    for (int id : {NormalSoldier, Gunner, Golem}) {
        const int cell = id == NormalSoldier ? NormalSoldierCell : id == Gunner ? GunnerCell : GolemCell;
        probe.AddUnit(id, "ENEMY_SOLDIER", id == Golem ? SideNeutral : SideEnemy, cell, AIWall);
    }
    CMoveRangeMode move;
    move.Prepare(world, SidePlayer);
    const int points = move.GetMovePoints(hero);
    // The hero's cell goes into the highlight set before the flood, and the set afterwards is read
    // as every reachable cell.
    world.GetHighlightSet().insert(HeroCell);
    move.Flood(world.GetCell(HeroCell), points);
    const std::set<int> reachable = world.GetHighlightSet();
    for (int destination : reachable) {
        // moveRange holds the points left, so points - 3 picks cells three points away; with 5
        // points, a cell marked 2. Occupied cells are skipped.
        if (world.GetCell(destination)->GetMarker()->moveRange != points - 3 || probe.FigureOn(destination) >= 0) continue;
        CAttackRangeMode range;
        range.Prepare(world, SidePlayer);
        range.SetOrigin(destination);
        range.Configure(hero, *world.GetWeapon(hero.status.weaponIds.front()));
        // Clearing the set first means only the spread's cells are read below, while the move
        // range stays in reachable.
        world.GetHighlightSet().clear();
        range.Spread(destination, 0, 0);
        for (int cell : world.GetHighlightSet()) {
            // The target must be in attack reach, empty, and outside reachable, so the soldier
            // placed there later cannot change the move range this plan was built on.
            if (world.GetCell(cell)->GetMarker()->attackRange >= 0 && probe.FigureOn(cell) < 0 && !reachable.contains(cell)) {
                return {destination, cell};
            }
        }
    }
    return {};
}

TEST(BattleScenario, APlayerTurnThenTheEnemyAndNeutralPhases)
{
    const Plan plan = MakePlan();
    ASSERT_GE(plan.destination, 0);
    // Glide, destination click; the walk and the menu; weapon row click;
    // glide, target click.
    FieldBattle battle("10 mouse " + FieldBattle::CellPointText(plan.destination) + "\n12 tap left\n30 mouse 200 262\n32 press left\n" +
                       "33 release left\n40 mouse " + FieldBattle::CellPointText(plan.target) + "\n42 tap left\n");
    CWorld& world = *battle.world;
    CSmartPointer<CBattleExchange> exchange(new CBattleExchange);
    world.exchange = exchange;
    CUnit& hero = battle.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer);
    CUnit& normal = battle.AddUnit(NormalSoldier, "ENEMY_SOLDIER", SideEnemy, NormalSoldierCell, AINormal);
    CUnit& waiting = battle.AddUnit(WaitingSoldier, "ENEMY_SOLDIER", SideEnemy, plan.target, AIWait, 2);
    CUnit& gunner = battle.AddUnit(Gunner, "ENEMY_GUNNER", SideEnemy, GunnerCell, AIBattery);
    CUnit& golem = battle.AddUnit(Golem, "NEUTRAL_GOLEM", SideNeutral, GolemCell, AIWall);
    world.GetVariable(VarActingUnit) = Hero;
    Testing::ExchangeScript script;
    script.damage = 10;
    // With damage set to 10, the attacked soldier loses exactly 10 hp, as checked after the
    // player's turn.
    Testing::AddExchangeDoubles(*battle.stage, world, script);
    // The unit menu is replaced by CAttackMenu, so the moved hero goes straight to the attack.
    battle.stage->AddMode(ModeUnitMenu, std::make_unique<CAttackMenu>(), world);
    battle.stage->AddMode(EnemyPhase, std::make_unique<Testing::CSidePhaseDriver>(SideEnemy), world);
    battle.stage->AddMode(NeutralPhase, std::make_unique<Testing::CSidePhaseDriver>(SideNeutral), world);
    auto driver = std::make_unique<CTurnDriver>();
    CTurnDriver* turn = driver.get();
    battle.Start(std::move(driver));

    // The player's turn counts as over once the enemy side driver is the current mode.
    ASSERT_TRUE(battle.RunUntil([&] { return battle.modeStack->GetCurrentType() == EnemyPhase; }, 120)) << "the player's turn";
    EXPECT_EQ(hero.position.cell, plan.destination);
    EXPECT_EQ(battle.FigureOn(plan.destination), Hero);
    EXPECT_EQ(hero.position.state, UnitDone);
    EXPECT_EQ(waiting.status.GetHp(), waiting.status.battle.hp - 10);
    EXPECT_EQ(world.CountValues(), 0);

    const int heroHp = hero.status.GetHp();
    ASSERT_TRUE(battle.RunUntil([&] { return turn->GetState() == 3; }, 600)) << "the computer's phases";
    // Either leaving its cell or costing the hero hp counts as acting.
    const bool normalActed = normal.position.cell != NormalSoldierCell || hero.status.GetHp() < heroHp;
    EXPECT_TRUE(normalActed) << "the normal soldier approaches or attacks";
    EXPECT_EQ(battle.FigureOn(normal.position.cell), NormalSoldier);
    EXPECT_EQ(waiting.position.cell, plan.target) << "the waiting soldier stays";
    EXPECT_EQ(gunner.position.cell, GunnerCell) << "the battery never approaches";
    EXPECT_EQ(golem.position.cell, GolemCell);
    EXPECT_EQ(battle.FigureOn(GolemCell), Golem);
    EXPECT_TRUE(world.GetHighlightSet().empty());
    // Cells without a map cell are skipped; every other one must have all three markers back at
    // -1.
    for (int cell = 0; cell < world.GetMap()->GetCellCount(); ++cell) {
        const Map::CMapCell* mapCell = world.GetCell(cell);
        if (mapCell == nullptr) continue;
        const Map::CMapCellMarker& marker = *mapCell->GetMarker();
        EXPECT_EQ(marker.moveRange, -1) << cell;
        EXPECT_EQ(marker.attackRange, -1) << cell;
        EXPECT_EQ(marker.routeCost, -1) << cell;
    }
    // After the neutral phase returns, the test's driver is the current mode again.
    EXPECT_EQ(battle.modeStack->GetCurrentType(), Testing::DriverMode);
    EXPECT_EQ(world.CountValues(), 0);
}

} // namespace
} // namespace QLN::SLG
