/*
 * Reads a move's path back from the marks left by the move-range flood. Starting at the
 * destination, each step goes to the neighbour with the smallest mark above the current cell's and
 * pushes the direction of that step. The first step from the start therefore ends on top of the
 * stack. CMovePathMode does this once per opening in Update, then returns.
 */
#include "tactics/modes/move_path_mode.h"

#include "framework/scene_manager.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// The direction of the step from the neighbour on that side into the cell.
constexpr int StepInto[Map::DirectionCount] = {Map::DirectionBottom, Map::DirectionRight, Map::DirectionTop,
                                               Map::DirectionLeft};

int MoveRangeOf(const Map::CMapCell& cell)
{
    // A cell with no marker counts as -1, below any mark Flood writes, since Flood never marks
    // negative points; so it is never chosen.
    return cell.GetMarker() != nullptr ? cell.GetMarker()->moveRange : -1;
}

// The side of the neighbour the path came from; -1 when none qualifies.
int PreviousStep(CWorld& world, const Map::CMapCell& cell, int heightReach)
{
    const int value = MoveRangeOf(cell);
    int best = -1;
    int bestValue = 0;
    for (int side = 0; side < Map::DirectionCount; ++side) {
        const Map::CMapCell* neighbour = world.GetCell(cell.terrain.neighbours[side]);
        if (neighbour == nullptr || !WithinReach(cell.terrain.height, neighbour->terrain.height, heightReach)) continue;
        const int neighbourValue = MoveRangeOf(*neighbour);
        // The value must be strictly larger, and the smallest such wins; the strict < lets an
        // earlier side keep a tie. Example: current 2, with top 5, left 3 and bottom 3, picks
        // left.
        if (neighbourValue > value && (best < 0 || neighbourValue < bestValue)) {
            best = side;
            bestValue = neighbourValue;
        }
    }
    return best;
}

} // namespace

void PushMovePath(CWorld& world, int start, int destination, int heightReach)
{
    // The -1 is pushed first, so it ends at the bottom and marks the end of the steps.
    world.PushValue(-1);
    const Map::CMapCell* cell = world.GetCell(destination);
    while (cell != nullptr && cell->index != start) {
        const int side = PreviousStep(world, *cell, heightReach);
        // With no qualifying neighbour the path stops short, and the steps pushed so far stay
        // above the -1.
        if (side < 0) break;
        // The walk goes forward from the neighbour into this cell, so the direction is the one
        // into the cell, not away from it.
        world.PushValue(StepInto[side]);
        cell = world.GetCell(cell->terrain.neighbours[side]);
    }
}

void CMovePathMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    const CUnit* unit = world.GetActingUnit();
    if (unit == nullptr) {
        world.PushValue(-1);   // no steps
    } else {
        int heightReach = 0;
        // Only heightReach is used here. It comes from the same function the range mode uses, so
        // the path accepts exactly the climbs the flood accepted.
        ComputeMovePoints(*unit, world, heightReach);
        PushMovePath(world, unit->position.cell, world.GetCursorCellIndex(), heightReach);
    }
    GetManager()->Return();
}

} // namespace QLN::SLG
