// The bounded route-cost search.
#include "tactics/modes/route_search.h"

#include "tactics/map/map_cell.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

CRouteSearch::CRouteSearch(CWorld& world, int targetCell, int heightReach, int side, int costBound)
    : world_(world), targetCell_(targetCell), heightReach_(heightReach), side_(side), costBound_(costBound)
{
}

int CRouteSearch::CanEnter(Map::CMapCell* cell, int fromHeight) const
{
    if (cell == nullptr || !WithinReach(fromHeight, cell->terrain.height, heightReach_)) {
        return CMoveRangeMode::EnterRefused;
    }
    if (cell->index == targetCell_ || cell->GetFigureUnitId() < 0) return CMoveRangeMode::EnterAllowed;
    return FigureSide(world_, *cell) == side_ ? CMoveRangeMode::EnterAllowed : CMoveRangeMode::EnterRefused;
}

void CRouteSearch::Search(Map::CMapCell* cell, int cost)
{
    if ((costBound_ >= 0 && cost > costBound_) || cell == nullptr || cell->GetMarker() == nullptr) return;
    int& recorded = cell->GetMarker()->routeCost;
    if (recorded >= 0 && cost >= recorded) {
        if (cell->index == targetCell_) Found(recorded);
        return;
    }
    recorded = cost;
    if (cell->index == targetCell_) {
        Found(cost);
        return;
    }
    for (int neighbourIndex : cell->terrain.neighbours) {
        Map::CMapCell* neighbour = world_.GetCell(neighbourIndex);
        if (CanEnter(neighbour, cell->terrain.height) != CMoveRangeMode::EnterAllowed) continue;
        world_.GetHighlightSet().insert(neighbourIndex);
        Search(neighbour, cost + neighbour->terrain.moveCost);
    }
}

void CRouteSearch::Found(int cost)
{
    if (bestCost_ == NoRoute || cost < bestCost_) bestCost_ = cost;
}

} // namespace QLN::SLG
