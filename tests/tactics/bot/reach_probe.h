// What the battle bot asks the map before it acts: where a unit can move,
// whether a weapon reaches a unit from a cell, what a blow would do. It runs
// the engine's own flood and spread, and puts back every mark and the
// highlight set afterwards, so the game sees nothing of it.
#pragma once

#include <vector>

namespace QLN::SLG {
class CUnit;
class CWorld;
} // namespace QLN::SLG

namespace QLN::SLG::Testing {

struct MoveCell {
    int cell = -1;
    // The movement points spent getting there.
    int cost = 0;
};

// The free cells the unit can end a move on, its own cell first, then by
// cost and index.
std::vector<MoveCell> ReachableCells(CWorld& world, const CUnit& unit);

// Whether the weapon object, fired from the cell (after a move when the
// cell is not the unit's own), reaches the target's cell and can fire there.
bool WeaponReaches(CWorld& world, const CUnit& unit, int weaponObject, int fromCell, const CUnit& target);

// The damage a plain attack with the weapon would deal, worked out on a
// copy of the attacker.
int ExpectedDamage(CWorld& world, const CUnit& attacker, int weaponObject, const CUnit& target);

// Steps between two cells over the map's neighbours, each step within the
// height reach (the last one, onto `to`, excepted), ignoring terrain costs
// and figures; -1 when either cell is off the map or no path joins them.
int CellDistance(CWorld& world, int from, int to, int heightReach);

} // namespace QLN::SLG::Testing
