// The attack range: what a weapon reaches with the unit's bonuses, which
// cells hold targets, and the marks of the spread.
#include <gtest/gtest.h>

#include <cstdlib>

#include "database/ability_effects.h"
#include "database/battle_tables.h"
#include "tactics/modes/attack_range_mode.h"
#include "tests/tactics/modes/grid_map.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG {
namespace {

using Testing::GridMap;

// Sets only the fields the range reads. Height defaults to 1 and magic to false.
CWeaponAction MakeWeapon(int kind, int minRange, int maxRange, int height = 1, bool magic = false)
{
    CWeaponAction weapon;
    weapon.weapon.kind = kind;
    weapon.weapon.minRange = minRange;
    weapon.weapon.maxRange = maxRange;
    weapon.weapon.height = height;
    weapon.weapon.magic = magic;
    return weapon;
}

// Spreads the weapon's range from the unit's cell as mode 14 does.
void SpreadFrom(CWorld& world, const CUnit& unit, const CWeaponAction& weapon)
{
    CAttackRangeMode range;
    range.Prepare(world, unit.side);
    range.SetOrigin(unit.position.cell);
    range.Configure(unit, weapon);
    range.Spread(unit.position.cell, 0, 0);
}

TEST(AttackRange, ConfigureAddsTheUnitsBonuses)
{
    struct Case {
        const char* what;
        int kind;
        int minRange;
        int maxRange;
        bool magic;
        bool sniping;
        int magicianLevel;   // -1: none
        int expectedMax;
        int expectedReach;
    };
    // The bonus for a level-7 magician is read from table row 6, so the expectation follows the
    // table rather than a fixed number.
    const int level7Bonus = CMagicianTable::GetRange(6);
    // Sniping takes a 1-to-3 weapon to a maximum of 5 and a height reach of 2. A range-1 weapon
    // and map weapons gain nothing, and no case changes the minimum range.
    const Case cases[] = {
        {"plain", WeaponKind::FIGHT, 1, 3, false, false, -1, 3, 1},
        {"sniping on range 1 gives nothing", WeaponKind::FIGHT, 1, 1, false, true, -1, 1, 1},
        {"sniping on 1 to 3", WeaponKind::FIGHT, 1, 3, false, true, -1, 5, 2},
        {"sniping never lengthens map weapons", WeaponKind::MAGIC_MAP, 1, 3, false, true, -1, 3, 1},
        {"a magician of level 7 adds row 6", WeaponKind::MAGIC, 1, 3, true, false, 7, 3 + level7Bonus, 1},
        {"a magician's bonus needs a magic weapon", WeaponKind::MAGIC, 1, 3, false, false, 7, 3, 1},
    };
    Testing::BattleGame game;
    std::unique_ptr<CWorld> world = game.MakeWorld();
    for (const Case& c : cases) {
        CUnit unit;
        unit.side = SidePlayer;
        // Sniping is the spirit flag at index SpiritRangeBonus.
        unit.status.spiritFlags.flags[CWeaponAction::SpiritRangeBonus] = c.sniping;
        if (c.magicianLevel >= 0) unit.status.SetTalentLevel(Ability::MAGICIAN, c.magicianLevel);
        CAttackRangeMode range;
        range.Prepare(*world, SidePlayer);
        range.Configure(unit, MakeWeapon(c.kind, c.minRange, c.maxRange, 1, c.magic));
        EXPECT_EQ(range.GetMinRange(), c.minRange) << c.what;
        EXPECT_EQ(range.GetMaxRange(), c.expectedMax) << c.what;
        EXPECT_EQ(range.GetHeightReach(), c.expectedReach) << c.what;
    }
}

TEST(AttackRange, ATooNearRingIsNeverTargetable)
{
    Testing::BattleGame game;
    std::unique_ptr<CWorld> world = game.MakeWorld();
    GridMap grid(*world, std::vector<std::string>(7, "1111111"));
    // The unit stands at the centre, (3, 3), of the 7 by 7 field.
    const CUnit& unit = grid.AddUnit(1, SidePlayer, grid.Cell(3, 3));
    // With a minimum of 2 and a maximum of 3, cells one step away are too near, and cells two or
    // three steps away are in range.
    SpreadFrom(*world, unit, MakeWeapon(WeaponKind::FIGHT, 2, 3));
    // The origin is marked only when a spread comes back to it (too near).
    const std::vector<std::string> expected = {
        "...3...",
        "..323..",
        ".32a23.",
        "32a.a23",
        ".32a23.",
        "..323..",
        "...3...",
    };
    // Each row shows one character per cell: the digit is the cell's step distance from the
    // centre, and '.' means unmarked.
    std::vector<std::string> rows = grid.Rows(&Map::CMapCellMarker::attackRange);
    // Show -2 as 'a' for the table.
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Replaces the printed -2 with 'a', so the table keeps one character per cell.
            if (world->GetCell(grid.Cell(x, y))->GetMarker()->attackRange == CAttackRangeMode::TooNear) rows[y][x] = 'a';
        }
    }
    EXPECT_EQ(rows, expected);
    // The world's highlight set must be exactly the cells GridMap reports as marked.
    EXPECT_EQ(world->GetHighlightSet(), grid.MarkedCells(&Map::CMapCellMarker::attackRange));
}

TEST(AttackRange, OneObjectSpreadsAgainAsAFreshOneWould)
{
    // The computer's searches spread many times through one object.
    Testing::BattleGame game;
    std::unique_ptr<CWorld> world = game.MakeWorld();
    GridMap grid(*world, std::vector<std::string>(7, "1111111"));
    const CUnit& unit = grid.AddUnit(1, SidePlayer, grid.Cell(3, 3));
    // An enemy next to the unit puts a target cell into the comparison.
    grid.AddUnit(2, SideEnemy, grid.Cell(4, 3));
    CAttackRangeMode range;
    range.Prepare(*world, unit.side);
    range.SetOrigin(unit.position.cell);
    range.Configure(unit, MakeWeapon(WeaponKind::FIGHT, 1, 3));
    range.Spread(unit.position.cell, 0, 0);
    const std::vector<std::string> first = grid.Rows(&Map::CMapCellMarker::attackRange);
    // Only the world's marks are cleared; the range object keeps its setup for the second Spread.
    world->ClearAttackRange();
    range.Spread(unit.position.cell, 0, 0);
    EXPECT_EQ(grid.Rows(&Map::CMapCellMarker::attackRange), first);
    EXPECT_EQ(world->GetHighlightSet(), grid.MarkedCells(&Map::CMapCellMarker::attackRange));
}

// The computer's search for a cell to strike from skips a player unit that
// no chain of max-range neighbour steps joins to its own range. That holds
// only while the spread adds at least one to the distance with every step,
// through units of either side and over heights alike.
TEST(AttackRange, EveryMarkLiesAtLeastItsStepCountFromTheOrigin)
{
    struct Case {
        const char* what;
        int minRange, maxRange, height;   // the weapon's
    };
    const Case cases[] = {
        {"melee", 1, 1, 1},
        {"short", 1, 3, 1},
        {"with a too-near ring", 2, 4, 2},
        {"long, over every height", 1, 8, 3},
    };
    constexpr int OriginX = 3;
    constexpr int OriginY = 3;
    for (const Case& c : cases) {
        Testing::BattleGame game;
        std::unique_ptr<CWorld> world = game.MakeWorld();
        // The second table gives each cell a height of up to 3, so some spreads cross raised
        // cells.
        GridMap grid(*world, std::vector<std::string>(7, "1111111"),
                     {"0000000", "0120000", "0000300", "0000000", "0010000", "0000100", "0000000"});
        const CUnit& unit = grid.AddUnit(1, SidePlayer, grid.Cell(OriginX, OriginY));
        // Units of both sides stand near the origin, two of them on neighbouring cells, so the
        // spread has to pass occupied cells.
        grid.AddUnit(2, SidePlayer, grid.Cell(3, 2));
        grid.AddUnit(3, SideEnemy, grid.Cell(2, 3));
        grid.AddUnit(4, SideEnemy, grid.Cell(4, 4));
        grid.AddUnit(5, SidePlayer, grid.Cell(5, 3));
        grid.AddUnit(6, SideEnemy, grid.Cell(3, 5));
        CAttackRangeMode range;
        // Aim and MarkFrom take the place of the four-step setup used elsewhere in this file.
        range.Aim(*world, unit, MakeWeapon(WeaponKind::FIGHT, c.minRange, c.maxRange, c.height));
        range.MarkFrom(unit.position.cell);
        ASSERT_FALSE(world->GetHighlightSet().empty()) << c.what;
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                const int cell = grid.Cell(x, y);
                if (world->GetHighlightSet().count(cell) == 0) continue;
                // The Manhattan distance, the fewest neighbour steps from the origin to this cell.
                const int steps = std::abs(x - OriginX) + std::abs(y - OriginY);
                const int mark = world->GetCell(cell)->GetMarker()->attackRange;
                // No mark may lie beyond the maximum range, and a positive mark is never below its
                // cell's step count. Marks of 0 or less are not compared.
                EXPECT_LE(steps, range.GetMaxRange()) << c.what << ": cell " << x << "," << y;
                if (mark > 0) EXPECT_GE(mark, steps) << c.what << ": cell " << x << "," << y;
            }
        }
    }
}

TEST(AttackRange, TargetsFollowTheWeaponsAim)
{
    struct Case {
        const char* what;
        int kind;
        int allyReach;
        int enemyReach;
    };
    const Case cases[] = {
        {"an attack aims at enemies", WeaponKind::FIGHT, CAttackRangeMode::ReachOtherUnit, CAttackRangeMode::ReachTarget},
        {"a cure aims at allies", WeaponKind::CURE, CAttackRangeMode::ReachTarget, CAttackRangeMode::ReachOtherUnit},
    };
    for (const Case& c : cases) {
        Testing::BattleGame game;
        std::unique_ptr<CWorld> world = game.MakeWorld();
        // One row: the unit at 0, an ally at 1, an enemy at 2, an empty cell at 3, and at 4 a cell
        // of height 3, above what a height-1 weapon reaches.
        GridMap grid(*world, {"11111"}, {"00003"});
        const CUnit& unit = grid.AddUnit(1, SidePlayer, grid.Cell(0, 0));
        grid.AddUnit(2, SidePlayer, grid.Cell(1, 0));
        grid.AddUnit(3, SideEnemy, grid.Cell(2, 0));
        CAttackRangeMode range;
        range.Prepare(*world, unit.side);
        range.SetOrigin(unit.position.cell);
        range.Configure(unit, MakeWeapon(c.kind, 1, 4));
        // CanTarget needs no Spread; it answers from the setup and from what stands on the cell.
        EXPECT_EQ(range.CanTarget(grid.Cell(1, 0)), c.allyReach) << c.what;
        EXPECT_EQ(range.CanTarget(grid.Cell(2, 0)), c.enemyReach) << c.what;
        EXPECT_EQ(range.CanTarget(grid.Cell(3, 0)), CAttackRangeMode::ReachEmpty) << c.what;
        EXPECT_EQ(range.CanTarget(grid.Cell(4, 0)), CAttackRangeMode::ReachNone) << c.what << ": too high";
        // The cell id -1 gives ReachNone.
        EXPECT_EQ(range.CanTarget(-1), CAttackRangeMode::ReachNone) << c.what;
    }
}

} // namespace
} // namespace QLN::SLG
