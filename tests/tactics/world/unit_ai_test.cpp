// The decisions of the computer's units on maps made by code: which weapon
// and target, which cell, when to wait, and that no search leaves marks
// behind but the own range a chosen move needs.
#include <gtest/gtest.h>

#include "tests/tactics/modes/grid_map.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG {
namespace {

using Testing::GridMap;

struct AiBench {
    explicit AiBench(const std::vector<std::string>& costs) : world(game.MakeWorld()), grid(*world, costs) {}

    CUnit& Enemy(int id, int cell, int aiType, int move = 3, int aiParameter = 0)
    {
        CUnit& unit = grid.AddUnit(id, SideEnemy, cell, move, 1);
        unit.SetAI(CreateUnitAI(aiType, aiParameter));
        return unit;
    }
    CUnit& Player(int id, int cell, int hp)
    {
        CUnit& unit = grid.AddUnit(id, SidePlayer, cell);
        unit.status.battle.hp = hp;
        return unit;
    }
    // A weapon object of the unit, appended to its list.
    int Weapon(CUnit& unit, int attack, int minRange, int maxRange, bool afterMove = true, int kind = WeaponKind::FIGHT)
    {
        auto weapon = std::make_unique<CWeaponAction>();
        weapon->weapon.kind = kind;
        weapon->weapon.attack = attack;
        weapon->weapon.minRange = minRange;
        weapon->weapon.maxRange = maxRange;
        weapon->weapon.usableAfterMove = afterMove;
        const int id = nextWeapon++;
        world->AddWeapon(id, std::move(weapon));
        unit.status.weaponIds.push_back(id);
        return id;
    }
    CNormalAI& Decide(CUnit& unit)
    {
        unit.GetAI()->Decide(unit, *world);
        return dynamic_cast<CNormalAI&>(*unit.GetAI());
    }
    // No marks of any kind but the cells of `moveMarks` holding move-range values.
    void ExpectOnlyMoveMarks(const std::set<int>& moveMarks, const char* what)
    {
        EXPECT_EQ(grid.MarkedCells(&Map::CMapCellMarker::moveRange), moveMarks) << what;
        EXPECT_TRUE(grid.MarkedCells(&Map::CMapCellMarker::attackRange).empty()) << what;
        EXPECT_TRUE(grid.MarkedCells(&Map::CMapCellMarker::routeCost).empty()) << what;
        EXPECT_TRUE(world->GetHighlightSet().empty()) << what;
    }

    Testing::BattleGame game;
    std::unique_ptr<CWorld> world;
    GridMap grid;
    int nextWeapon = 100;
};

const std::vector<std::string> Field = {"11111111", "11111111", "11111111", "11111111"};

TEST(UnitAi, AttacksFromWhereItStandsWithTheStrongestWeaponTheFirstOfEquals)
{
    AiBench bench(Field);
    CUnit& enemy = bench.Enemy(1, bench.grid.Cell(2, 1), AINormal);
    bench.Player(10, bench.grid.Cell(3, 1), 3000);
    bench.Weapon(enemy, 500, 1, 1);
    const int first = bench.Weapon(enemy, 900, 1, 1);
    bench.Weapon(enemy, 900, 1, 1);
    bench.Weapon(enemy, 2000, 1, 1, true, WeaponKind::STATUS);
    bench.Weapon(enemy, 2000, 1, 1, true, WeaponKind::CURE);
    CNormalAI& ai = bench.Decide(enemy);
    EXPECT_EQ(ai.weaponObject, first);
    EXPECT_EQ(ai.targetUnit, 10);
    EXPECT_EQ(ai.destinationCell, -1);
}

TEST(UnitAi, KeepsItsTargetWhileInRangeElseTakesTheWeakest)
{
    AiBench bench(Field);
    CUnit& enemy = bench.Enemy(1, bench.grid.Cell(2, 1), AINormal);
    bench.Player(10, bench.grid.Cell(3, 1), 3000);
    bench.Player(11, bench.grid.Cell(1, 1), 1000);
    bench.Weapon(enemy, 500, 1, 1);
    EXPECT_EQ(bench.Decide(enemy).targetUnit, 11) << "the weakest first";
    dynamic_cast<CNormalAI&>(*enemy.GetAI()).targetUnit = 10;
    EXPECT_EQ(bench.Decide(enemy).targetUnit, 10) << "the current target is kept";
}

TEST(UnitAi, FallenOrOffMapPlayerUnitsAreNeverTargets)
{
    AiBench bench(Field);
    CUnit& enemy = bench.Enemy(1, bench.grid.Cell(2, 1), AINormal, 0);
    CUnit& fallen = bench.Player(10, bench.grid.Cell(3, 1), 100);
    fallen.position.state = UnitDefeated;
    CUnit& gone = bench.Player(11, bench.grid.Cell(1, 1), 100);
    gone.position.cell = -1;
    bench.Weapon(enemy, 500, 1, 1);
    CNormalAI& ai = bench.Decide(enemy);
    EXPECT_EQ(ai.weaponObject, -1);
    EXPECT_EQ(ai.destinationCell, -1);
    bench.ExpectOnlyMoveMarks({}, "nothing decided");
}

TEST(UnitAi, MovesNextToATargetAndKeepsOnlyItsOwnRangeMarked)
{
    AiBench bench(Field);
    CUnit& enemy = bench.Enemy(1, bench.grid.Cell(0, 1), AINormal, 3);
    bench.Player(10, bench.grid.Cell(4, 1), 3000);
    const int weapon = bench.Weapon(enemy, 500, 1, 1);
    CNormalAI& ai = bench.Decide(enemy);
    EXPECT_EQ(ai.weaponObject, weapon);
    EXPECT_EQ(ai.targetUnit, 10);
    EXPECT_EQ(ai.destinationCell, bench.grid.Cell(3, 1));
    bench.ExpectOnlyMoveMarks(ai.ownRange, "the move needs its range");
    ai.ClearRange(*bench.world);
    bench.ExpectOnlyMoveMarks({}, "cleared");
}

// Each player unit is weighed only from the cells its own range reaches:
// a cell marked for an earlier unit of the list must not count for a later,
// weaker one, or the unit strikes from where its weapon cannot reach.
TEST(UnitAi, MovesOnlyToACellFromWhichTheWeaponReachesItsTarget)
{
    struct Case {
        const char* what;
        int move;
        int minRange, maxRange;
        int strongX, strongY;   // 3000 HP, first in the player list
        int weakX, weakY;       // 500 HP
        int targetId;
        int expectedX, expectedY;
    };
    // From (0,0) on the 8 x 4 field.
    const Case cases[] = {
        {"the weak unit is out of reach: the strong one, from beside it", 3, 1, 1, 3, 0, 7, 3, 10, 2, 0},
        // (1,0) reaches only the strong unit, (2,0) is too near it but two
        // steps from the weak one: the weak one from the lowest such cell.
        {"a cell too near one unit still reaches another", 2, 2, 2, 3, 0, 2, 2, 11, 2, 0},
    };
    for (const Case& c : cases) {
        AiBench bench(Field);
        CUnit& enemy = bench.Enemy(1, bench.grid.Cell(0, 0), AINormal, c.move);
        bench.Player(10, bench.grid.Cell(c.strongX, c.strongY), 3000);
        bench.Player(11, bench.grid.Cell(c.weakX, c.weakY), 500);
        const int weapon = bench.Weapon(enemy, 500, c.minRange, c.maxRange);
        CNormalAI& ai = bench.Decide(enemy);
        EXPECT_EQ(ai.weaponObject, weapon) << c.what;
        EXPECT_EQ(ai.targetUnit, c.targetId) << c.what;
        EXPECT_EQ(ai.destinationCell, bench.grid.Cell(c.expectedX, c.expectedY)) << c.what;
        bench.ExpectOnlyMoveMarks(ai.ownRange, c.what);
    }
}

TEST(UnitAi, ApproachesByTheCheapestRouteOrPausesWhenTheNearestCellsAreTaken)
{
    struct Case {
        const char* what;
        bool blockFarCells;
        int expected;
    };
    // Move 2 from (0,0) on a 1-row strip: the cells with 0 points left are
    // (2,0) only; a target far to the right.
    const Case cases[] = {{"free", false, 2}, {"taken", true, -1}};
    for (const Case& c : cases) {
        AiBench bench({"111111111"});
        CUnit& enemy = bench.Enemy(1, 0, AINormal, 2);
        bench.Player(10, 8, 3000);
        if (c.blockFarCells) bench.Enemy(2, 2, AIWall);
        bench.Weapon(enemy, 500, 1, 1);
        CNormalAI& ai = bench.Decide(enemy);
        EXPECT_EQ(ai.destinationCell, c.expected) << c.what;
        EXPECT_EQ(ai.weaponObject, -1) << c.what;
        if (c.expected < 0) bench.ExpectOnlyMoveMarks({}, c.what);
    }
}

TEST(UnitAi, ApproachTakesTheCheapestEdgeCellAndTheLowestIndexOfEqualOnes)
{
    struct Case {
        const char* what;
        int targetX, targetY;
        int expectedX, expectedY;
    };
    // Move 1 from (1,1) on an open 9 x 3 field: the edge cells with no
    // points left are (1,0), (0,1), (2,1) and (1,2); the target is out of
    // reach, so the unit approaches.
    const Case cases[] = {
        {"the right-hand cell is nearest", 8, 1, 2, 1},
        {"top and right are equally near: the lower index", 8, 0, 1, 0},
        {"bottom and right are equally near: the lower index", 8, 2, 2, 1},
    };
    for (const Case& c : cases) {
        AiBench bench({"111111111", "111111111", "111111111"});
        CUnit& enemy = bench.Enemy(1, bench.grid.Cell(1, 1), AINormal, 1);
        bench.Player(10, bench.grid.Cell(c.targetX, c.targetY), 3000);
        bench.Weapon(enemy, 500, 1, 1);
        CNormalAI& ai = bench.Decide(enemy);
        EXPECT_EQ(ai.destinationCell, bench.grid.Cell(c.expectedX, c.expectedY)) << c.what;
    }
}

TEST(UnitAi, TheKindsThatNeverMoveOrWait)
{
    struct Case {
        const char* what;
        int aiType;
        int parameter;
        int phasesIdle;
    };
    const Case cases[] = {{"a battery never approaches", AIBattery, 0, 3},
                          {"a wall never acts", AIWall, 0, 3},
                          {"a waiting unit acts in its third phase", AIWait, 2, 2}};
    for (const Case& c : cases) {
        AiBench bench({"111111111"});
        CUnit& enemy = bench.Enemy(1, 0, c.aiType, 2, c.parameter);
        bench.Player(10, 8, 3000);
        bench.Weapon(enemy, 500, 1, 1);
        for (int phase = 0; phase < 3; ++phase) {
            CNormalAI& ai = bench.Decide(enemy);
            const bool acted = ai.destinationCell >= 0 || ai.weaponObject >= 0;
            EXPECT_EQ(acted, phase >= c.phasesIdle) << c.what << ", phase " << phase;
            if (!acted) bench.ExpectOnlyMoveMarks({}, c.what);
            ai.ClearRange(*bench.world);
        }
    }
}

} // namespace
} // namespace QLN::SLG
