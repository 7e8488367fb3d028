/*
 * Picks the target for a range command. Pick accepts the cursor's cell only when it has a marker,
 * is in the highlight set and its marker's attackRange is not negative, and then returns the unit
 * held in VarTargetUnit; any other cell gives -1. A cancel clears the marked range.
 */
#include "tactics/modes/target_select_mode.h"

#include "tactics/map/map_cell.h"
#include "tactics/map/map_switches.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

CTargetSelectMode::CTargetSelectMode() : CMapPickMode(Map::ShowAttackRange) {}

int CTargetSelectMode::Pick(CWorld& world)
{
    const int cellIndex = world.GetCursorCellIndex();
    const Map::CMapCell* cell = world.GetCell(cellIndex);
    const bool inRange = cell != nullptr && cell->GetMarker() != nullptr &&
                         world.GetHighlightSet().contains(cellIndex) && cell->GetMarker()->attackRange >= 0;
    return inRange ? world.ReadVariable(VarTargetUnit) : -1;
}

void CTargetSelectMode::OnCancel(CWorld& world)
{
    world.ClearAttackRange();
}

} // namespace QLN::SLG
