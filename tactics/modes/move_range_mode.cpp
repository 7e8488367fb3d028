/*
 * Marks where the acting unit can go. OnInit fixes the world and the unit's side. Update
 * highlights the unit's cell and floods out from it with the unit's move points. Each reached cell
 * stores the most points left on arrival in its marker and joins the highlight set.
 * ComputeMovePoints derives the points and height reach from the unit's status and abilities; the
 * path mode calls it too.
 */
#include "tactics/modes/move_range_mode.h"

#include <cstdlib>

#include "database/ability_effects.h"
#include "database/game_database.h"
#include "tactics/map/map.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

int FigureSide(const CWorld& world, Map::CMapCell& cell)
{
    const int unitId = cell.GetFigureUnitId();
    // An empty cell, or a figure whose unit is not found, gives side -1.
    if (unitId < 0) return -1;
    const CUnit* unit = world.GetUnit(unitId);
    return unit != nullptr ? unit->side : -1;
}

bool WithinReach(int fromHeight, int toHeight, int reach)
{
    // Widening to long long keeps the subtraction from overflowing int. Example: heights 2 and 5
    // with reach 2 give 3, which is refused.
    return std::abs(static_cast<long long>(toHeight) - fromHeight) <= reach;
}

void CMoveRangeMode::OnInit(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    const CUnit* unit = world.GetActingUnit();
    Prepare(world, unit != nullptr ? unit->side : -1);
}

void CMoveRangeMode::Update(CSceneContext& context)
{
    const CUnit* unit = world_->GetActingUnit();
    // A negative cell means the unit is off the map: nothing is marked, but the mode still
    // returns.
    if (unit != nullptr && unit->position.cell >= 0) {
        world_->GetHighlightSet().insert(unit->position.cell);
        Flood(world_->GetCell(unit->position.cell), GetMovePoints(*unit));
    }
    GetManager()->Return();
}

void CMoveRangeMode::Prepare(CWorld& world, int side)
{
    world_ = &world;
    side_ = side;
}

int ComputeMovePoints(const CUnit& unit, CWorld& world, int& heightReach)
{
    const CUnitStatus& status = unit.status;
    int points = status.GetMove();
    // The bonus is added before halving: a move of 5 with the bonus and a halving counter gives (5
    // + 3) / 2 = 4.
    if (status.spiritFlags.flags[CMoveRangeMode::SpiritMoveBonus]) points += 3;
    if (status.statusCounters.counters[StatusHalvedMove] > 0) points /= 2;
    heightReach = status.GetJump();
    // Flying or floating lifts the height limit while it can be used; having
    // learned either rules out the jump bonus, usable now or not.
    for (int ability : {Ability::FLY, Ability::FLOAT}) {
        // A talent level below 0 skips that ability.
        if (status.GetTalentLevel(ability) < 0) continue;
        if (world.GetDatabase().abilities.CanUse(unit, 0, world, ability, true)) {
            heightReach = CMoveRangeMode::Unlimited;
        }
        // This return sits inside the loop, so once FLY is learned, FLOAT is never checked, even
        // when FLY cannot be used now.
        return points;
    }
    if (status.spiritFlags.flags[CMoveRangeMode::SpiritJumpBonus]) heightReach += 1;
    return points;
}

int CMoveRangeMode::GetMovePoints(const CUnit& unit)
{
    return ComputeMovePoints(unit, *world_, heightReach_);
}

int CMoveRangeMode::CanEnter(Map::CMapCell* cell, int fromHeight, int points) const
{
    // A move cost equal to the remaining points is allowed and leaves 0.
    if (cell == nullptr || cell->terrain.moveCost > points) return EnterRefused;
    if (!WithinReach(fromHeight, cell->terrain.height, heightReach_)) return EnterRefused;
    if (cell->GetFigureUnitId() < 0) return EnterAllowed;
    // A figure of the unit's own side can be passed through; any other side blocks the cell.
    return FigureSide(*world_, *cell) == side_ ? EnterAllowed : EnterRefused;
}

void CMoveRangeMode::Flood(Map::CMapCell* cell, int points)
{
    // A cell without a marker is never marked and never spreads.
    if (cell == nullptr || points < 0 || cell->GetMarker() == nullptr) return;
    int& value = cell->GetMarker()->moveRange;
    // A cell reached again with no more points than before spreads no
    // further than it did: stopping keeps the marks and bounds the time.
    if (value >= points) return;
    value = points;
    for (int neighbourIndex : cell->terrain.neighbours) {
        Map::CMapCell* neighbour = world_->GetCell(neighbourIndex);
        if (CanEnter(neighbour, cell->terrain.height, points) != EnterAllowed) continue;
        // The neighbour is highlighted before its own flood, even if that flood stops at the
        // marker check.
        world_->GetHighlightSet().insert(neighbourIndex);
        // Example: with 4 points and a neighbour costing 1, the flood recurses with 3; a neighbour
        // costing 5 has already been refused by CanEnter.
        Flood(neighbour, points - neighbour->terrain.moveCost);
    }
}

} // namespace QLN::SLG
