/*
 * Implements mode 8's pick by testing the cursor cell against the acting unit, the highlight set
 * and the cell's figure.
 */
#include "tactics/modes/move_destination_mode.h"

#include "tactics/map/map_cell.h"
#include "tactics/map/map_switches.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

CMoveDestinationMode::CMoveDestinationMode() : CMapPickMode(Map::ShowMoveRange) {}

int CMoveDestinationMode::Pick(CWorld& world)
{
    const int cellIndex = world.GetCursorCellIndex();
    const CUnit* unit = world.GetActingUnit();
    Map::CMapCell* cell = world.GetCell(cellIndex);
    // Any failed test gives -1, which the base treats as an ignored click, so the pick stays open.
    const bool allowed = unit != nullptr && cell != nullptr && world.GetHighlightSet().contains(cellIndex) &&
                         cellIndex != unit->position.cell && cell->GetFigureUnitId() < 0;
    return allowed ? cellIndex : -1;
}

} // namespace QLN::SLG
