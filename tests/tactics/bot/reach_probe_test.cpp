// The bot's probes on the demo's field map: they answer from the engine's
// own flood and spread, and leave every mark and the highlight set as they
// found them, so the battle never sees them.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tactics/map/map_cell.h"
#include "tests/tactics/bot/reach_probe.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::FieldBattle;

constexpr int HeroCell = 78;
constexpr int AllyCell = 80;

std::vector<int> MarksOf(CWorld& world)
{
    std::vector<int> marks;
    for (int cell = 0; cell < world.GetMap()->GetCellCount(); ++cell) {
        const Map::CMapCellMarker* marker = world.GetCell(cell)->GetMarker();
        marks.insert(marks.end(), {marker->moveRange, marker->attackRange, marker->routeCost});
    }
    return marks;
}

TEST(ReachProbe, AnswersFromTheEnginesSearchesAndLeavesTheMapAsItWas)
{
    FieldBattle battle("");
    CWorld& world = *battle.world;
    CUnit& hero = battle.AddUnit(0, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer);
    battle.AddUnit(1, "PLAYER_LIMERA", SidePlayer, AllyCell, AIPlayer);
    CUnit& soldier = battle.AddUnit(10, "ENEMY_SOLDIER", SideEnemy, 45, AIWall);
    // Marks and a highlight the screen shows at the moment.
    world.GetCell(3)->GetMarker()->moveRange = 2;
    world.GetCell(4)->GetMarker()->attackRange = 1;
    world.GetHighlightSet() = {3, 4};
    const std::vector<int> marks = MarksOf(world);

    const std::vector<Testing::MoveCell> cells = Testing::ReachableCells(world, hero);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front().cell, HeroCell) << "its own cell first";
    EXPECT_EQ(cells.front().cost, 0);
    std::set<int> seen;
    for (const Testing::MoveCell& cell : cells) {
        EXPECT_TRUE(seen.insert(cell.cell).second) << cell.cell;
        EXPECT_NE(cell.cell, AllyCell) << "an occupied cell is no place to end a move";
    }
    for (std::size_t index = 2; index < cells.size(); ++index) EXPECT_LE(cells[index - 1].cost, cells[index].cost);

    // The soldier stands out of reach where the hero is, within it from some cell of the range.
    const int weapon = hero.status.weaponIds.front();
    EXPECT_FALSE(Testing::WeaponReaches(world, hero, weapon, HeroCell, soldier));
    bool reachedAfterMoving = false;
    for (const Testing::MoveCell& cell : cells)
        reachedAfterMoving = reachedAfterMoving || Testing::WeaponReaches(world, hero, weapon, cell.cell, soldier);
    EXPECT_TRUE(reachedAfterMoving);
    EXPECT_GT(Testing::ExpectedDamage(world, hero, weapon, soldier), 0);

    EXPECT_EQ(MarksOf(world), marks);
    EXPECT_EQ(world.GetHighlightSet(), (std::set<int>{3, 4}));
}

TEST(ReachProbe, CellDistanceCountsStepsAndRefusesCellsOffTheMap)
{
    FieldBattle battle("");
    CWorld& world = *battle.world;
    const int neighbour = world.GetCell(HeroCell)->terrain.neighbours[Map::DirectionRight];
    ASSERT_NE(world.GetCell(neighbour), nullptr);
    EXPECT_EQ(Testing::CellDistance(world, HeroCell, HeroCell, 0), 0);
    EXPECT_EQ(Testing::CellDistance(world, HeroCell, neighbour, 0), 1) << "the last step needs no reach";
    EXPECT_EQ(Testing::CellDistance(world, HeroCell, -1, 99), -1);
    EXPECT_EQ(Testing::CellDistance(world, world.GetMap()->GetCellCount(), HeroCell, 99), -1);
}

} // namespace
} // namespace QLN::SLG
