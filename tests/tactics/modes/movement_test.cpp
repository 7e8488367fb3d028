// Movement points, the range flood, the path read back from it and the
// route search, on maps made by code.
#include <gtest/gtest.h>

#include <cstdlib>

#include "database/ability_effects.h"
#include "tactics/modes/move_path_mode.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/modes/route_search.h"
#include "tests/tactics/modes/grid_map.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG {
namespace {

using Testing::GridMap;

// Others are numbered from 2, so they never clash with this id.
constexpr int Mover = 1;

// Floods from the mover's cell as mode 7 does.
void FloodFrom(CWorld& world, CUnit& unit)
{
    world.GetVariable(VarActingUnit) = unit.id;
    CMoveRangeMode range;
    range.Prepare(world, unit.side);
    world.GetHighlightSet().insert(unit.position.cell);
    range.Flood(world.GetCell(unit.position.cell), range.GetMovePoints(unit));
}

TEST(Movement, FloodMarksTheMostPointsLeftOnEveryReachableCell)
{
    struct Others {
        int side;
        int x;
    };
    struct Case {
        const char* what;
        std::string costs;
        std::string heights;
        int move;
        int jump;
        std::vector<Others> others;
        std::string expected;
    };
    // Each row string holds points left per cell, with '.' for unmarked. With costs 131111 and
    // move 4, entering cell 1 costs 3, leaving 1, and cell 2 leaves 0. With heights 001200 and
    // jump 1, the drop from 2 to 0 is refused, so drops count against the reach too; jump 2 allows
    // it.
    const Case cases[] = {
        {"open ground", "111111", "000000", 4, 0, {}, "43210."},
        {"an enemy stops the flood", "111111", "000000", 4, 0, {{SideEnemy, 2}}, "43...."},
        {"an ally is passed", "111111", "000000", 4, 0, {{SidePlayer, 2}}, "43210."},
        {"a neutral unit stops the player", "111111", "000000", 4, 0, {{SideNeutral, 1}}, "4....."},
        {"a dear cell costs its price on entering", "131111", "000000", 4, 0, {}, "410..."},
        {"a step beyond the reach is refused", "111111", "001200", 4, 1, {}, "4321.."},
        {"a higher reach climbs it", "111111", "001200", 4, 2, {}, "43210."},
    };
    for (const Case& c : cases) {
        Testing::BattleGame game;
        std::unique_ptr<CWorld> world = game.MakeWorld();
        GridMap grid(*world, {c.costs}, {c.heights});
        CUnit& unit = grid.AddUnit(Mover, SidePlayer, 0, c.move, c.jump);
        int id = 2;
        // Enemies and neutrals stop the flood, and their own cells stay unmarked. An ally's cell
        // is marked and passed through.
        for (const Others& other : c.others) grid.AddUnit(id++, other.side, other.x);
        FloodFrom(*world, unit);
        EXPECT_EQ(grid.Rows(&Map::CMapCellMarker::moveRange).front(), c.expected) << c.what;
        // The highlight set must equal exactly the cells the flood marked, the start cell
        // included.
        EXPECT_EQ(world->GetHighlightSet(), grid.MarkedCells(&Map::CMapCellMarker::moveRange)) << c.what;
    }
}

TEST(Movement, FourPointsReachEveryCellWithinFourSteps)
{
    Testing::BattleGame game;
    std::unique_ptr<CWorld> world = game.MakeWorld();
    GridMap grid(*world, std::vector<std::string>(11, "11111111111"));
    CUnit& unit = grid.AddUnit(Mover, SidePlayer, grid.Cell(5, 5), 4, 0);
    FloodFrom(*world, unit);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x) {
            const int steps = std::abs(x - 5) + std::abs(y - 5);
            // Points left are 4 minus the Manhattan distance from (5,5): (7,6) is 3 steps and
            // holds 1, (8,6) is 4 steps and holds 0, and anything farther holds -1.
            const int expected = steps <= 4 ? 4 - steps : -1;
            EXPECT_EQ(world->GetCell(grid.Cell(x, y))->GetMarker()->moveRange, expected) << x << "," << y;
            EXPECT_EQ(world->GetHighlightSet().contains(grid.Cell(x, y)), expected >= 0) << x << "," << y;
        }
    }
    // ClearMoveRange leaves no cell marked.
    world->ClearMoveRange();
    EXPECT_TRUE(grid.MarkedCells(&Map::CMapCellMarker::moveRange).empty());
}

TEST(Movement, MovePointsAndReachFollowEffectsAndAbilities)
{
    struct Case {
        const char* what;
        bool moveBonus;
        bool halved;
        bool jumpBonus;
        int ability;   // -1: none learned
        int morale;
        int points;
        int reach;
    };
    // Base move 5, jump 1. The move bonus adds 3 (8). Halving divides the result, bonus included
    // (8 to 4), rounding down (5 to 2). The jump bonus gives reach 2. Flying at morale 130 or
    // floating gives unlimited reach. At morale 100 a learned fly ability also cancels the jump
    // bonus, leaving reach 1.
    const Case cases[] = {
        {"plain", false, false, false, -1, 100, 5, 1},
        {"move bonus", true, false, false, -1, 100, 8, 1},
        {"move bonus, halved", true, true, false, -1, 100, 4, 1},
        {"halved rounds down", false, true, false, -1, 100, 2, 1},
        {"jump bonus", false, false, true, -1, 100, 5, 2},
        {"flying while usable", false, false, true, Ability::FLY, 130, 5, CMoveRangeMode::Unlimited},
        {"flying learned but not usable: no jump bonus", false, false, true, Ability::FLY, 100, 5, 1},
        {"floating", false, false, false, Ability::FLOAT, 100, 5, CMoveRangeMode::Unlimited},
    };
    Testing::BattleGame game;
    std::unique_ptr<CWorld> world = game.MakeWorld();
    for (const Case& c : cases) {
        CUnit unit;
        unit.status.battle.move = 5;
        unit.status.battle.jump = 1;
        unit.status.morale = c.morale;
        unit.status.spiritFlags.flags[CMoveRangeMode::SpiritMoveBonus] = c.moveBonus;
        unit.status.spiritFlags.flags[CMoveRangeMode::SpiritJumpBonus] = c.jumpBonus;
        // Any non-zero counter stands for the halving status being active.
        unit.status.statusCounters.counters[StatusHalvedMove] = c.halved ? 2 : 0;
        if (c.ability >= 0) unit.status.SetTalentLevel(c.ability, 1);
        CMoveRangeMode range;
        range.Prepare(*world, SidePlayer);
        EXPECT_EQ(range.GetMovePoints(unit), c.points) << c.what;
        EXPECT_EQ(range.GetHeightReach(), c.reach) << c.what;
    }
}

// The steps mode 9 pushes, first step first.
std::vector<int> PathSteps(CWorld& world, int start, int destination, int reach)
{
    PushMovePath(world, start, destination, reach);
    std::vector<int> steps;
    while (world.TopValue() != -1) {
        steps.push_back(world.TopValue());
        world.PopValue();
    }
    world.PopValue();
    return steps;
}

TEST(Movement, PathGoesThroughTheFirstOfEqualNeighbours)
{
    Testing::BattleGame game;
    std::unique_ptr<CWorld> world = game.MakeWorld();
    GridMap grid(*world, {"111", "111", "111"});
    CUnit& unit = grid.AddUnit(Mover, SidePlayer, grid.Cell(0, 0), 4, 0);
    FloodFrom(*world, unit);
    // From (2,2) back: top (2,1) and left (1,2) hold 1; top is taken first,
    // so the walk goes right along the top row, then down.
    EXPECT_EQ(PathSteps(*world, unit.position.cell, grid.Cell(2, 2), 0),
              (std::vector<int>{Map::DirectionRight, Map::DirectionRight, Map::DirectionBottom, Map::DirectionBottom}));
    // When the start is the destination, only the marker is pushed.
    EXPECT_TRUE(PathSteps(*world, unit.position.cell, unit.position.cell, 0).empty());
}

TEST(Movement, PathNeverClimbsAStepTheFloodRefused)
{
    Testing::BattleGame game;
    std::unique_ptr<CWorld> world = game.MakeWorld();
    // A wall of height 5 between (1,0) and (1,1): the range reaches (1,1)
    // only around through (0,1).
    GridMap grid(*world, {"11", "11"}, {"05", "00"});
    CUnit& unit = grid.AddUnit(Mover, SidePlayer, grid.Cell(0, 0), 3, 0);
    FloodFrom(*world, unit);
    EXPECT_EQ(world->GetCell(grid.Cell(1, 0))->GetMarker()->moveRange, -1);
    EXPECT_EQ(PathSteps(*world, unit.position.cell, grid.Cell(1, 1), 0),
              (std::vector<int>{Map::DirectionBottom, Map::DirectionRight}));
}

TEST(Movement, RouteSearchReachesAnOccupiedTargetWithinItsBound)
{
    struct Case {
        int bound;
        int expected;
    };
    // The way round costs 5. Bounds of -1, AiCostBound and 5 all find it, while a bound of 4 gives
    // NoRoute, so a bound equal to the cost still succeeds.
    const Case cases[] = {{-1, 5}, {CRouteSearch::AiCostBound, 5}, {5, 5}, {4, CRouteSearch::NoRoute}};
    for (const Case& c : cases) {
        Testing::BattleGame game;
        std::unique_ptr<CWorld> world = game.MakeWorld();
        // The direct way is blocked by a second enemy; the way round costs 5.
        GridMap grid(*world, {"1111", "1111"});
        CUnit& unit = grid.AddUnit(Mover, SideEnemy, grid.Cell(0, 0));
        grid.AddUnit(2, SidePlayer, grid.Cell(3, 0));
        grid.AddUnit(3, SidePlayer, grid.Cell(2, 0));
        CRouteSearch search(*world, grid.Cell(3, 0), 0, unit.side, c.bound);
        // As with the flood, the start cell goes into the highlight set before the search starts
        // from it.
        world->GetHighlightSet().insert(unit.position.cell);
        search.Search(world->GetCell(unit.position.cell), 0);
        EXPECT_EQ(search.GetBestCost(), c.expected) << c.bound;
        // ClearRouteCost must remove every route-cost mark the search left.
        world->ClearRouteCost();
        EXPECT_TRUE(grid.MarkedCells(&Map::CMapCellMarker::routeCost).empty()) << c.bound;
    }
}

} // namespace
} // namespace QLN::SLG
