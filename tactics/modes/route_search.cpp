/*
 * Runs a cheapest-cost flood over the map cells. Arrivals sit in a min-heap ordered by cost, then
 * by start cell, then by cell index, and each cell spreads to its neighbours only on its cheapest
 * arrival. Costs live in each cell's marker, so the caller clears them before a search. Every
 * costed cell goes on the RecordCostsIn list when one is set. The search stops at the cost bound,
 * or once no arrival can beat the best cost found for the target or a goal.
 */
#include "tactics/modes/route_search.h"

#include "tactics/map/map.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

CRouteSearch::CRouteSearch(CWorld& world, int targetCell, int heightReach, int side, int costBound)
    : world_(world), targetCell_(targetCell), heightReach_(heightReach), side_(side), costBound_(costBound),
      startOf_(static_cast<std::size_t>(world.GetMap() ? world.GetMap()->GetCellCount() : 0), -1)
{
}

int CRouteSearch::CanEnter(Map::CMapCell* cell, int fromHeight) const
{
    // A missing cell or a height step beyond the reach is refused before occupancy is looked at.
    if (cell == nullptr || !WithinReach(fromHeight, cell->terrain.height, heightReach_)) {
        return CMoveRangeMode::EnterRefused;
    }
    // The target may be entered even while held, and an empty cell always may.
    if (cell->index == targetCell_ || cell->GetFigureUnitId() < 0) return CMoveRangeMode::EnterAllowed;
    return FigureSide(world_, *cell) == side_ ? CMoveRangeMode::EnterAllowed : CMoveRangeMode::EnterRefused;
}

void CRouteSearch::Search(Map::CMapCell* cell, int cost)
{
    if (cell == nullptr) return;
    Arrivals arrivals;
    // The start cell is its own start, costed at the given cost.
    arrivals.emplace(cost, cell->index, cell->index);
    Run(arrivals);
}

void CRouteSearch::SearchFromEach(const std::set<int>& cells, const std::set<int>& goals)
{
    // Goals are set afresh on each call; indices outside the map are dropped.
    isGoal_.assign(startOf_.size(), 0);
    for (int index : goals)
        if (index >= 0 && index < static_cast<int>(isGoal_.size())) isGoal_[static_cast<std::size_t>(index)] = 1;
    Arrivals arrivals;
    for (int index : cells) arrivals.emplace(0, index, index);
    Run(arrivals);
}

int CRouteSearch::GetStartOf(int cellIndex) const
{
    if (cellIndex < 0 || cellIndex >= static_cast<int>(startOf_.size())) return -1;
    return startOf_[static_cast<std::size_t>(cellIndex)];
}

void CRouteSearch::Run(Arrivals& arrivals)
{
    // Cheapest arrivals first: each cell spreads once, with its lowest cost,
    // which leaves the costs, marks and answer of a depth-first search that
    // re-spreads on every cheaper arrival, without its running time.
    while (!arrivals.empty()) {
        const auto [arrivalCost, start, index] = arrivals.top();
        arrivals.pop();
        // The heap yields costs in rising order, so with bound 60 the first arrival at 61 ends the
        // search.
        if (costBound_ >= 0 && arrivalCost > costBound_) break;
        // Nothing arriving later can reach the target more cheaply.
        if (bestCost_ != NoRoute && arrivalCost >= bestCost_) break;
        Map::CMapCell* reached = world_.GetCell(index);
        // Cells without a marker are skipped.
        if (reached != nullptr && reached->GetMarker() != nullptr) Arrive(*reached, arrivalCost, start, arrivals);
    }
}

void CRouteSearch::Arrive(Map::CMapCell& cell, int cost, int start, Arrivals& arrivals)
{
    int& recorded = cell.GetMarker()->routeCost;
    // A later arrival that is not cheaper only reports the target's recorded cost; the cell's
    // neighbours were queued at its first arrival.
    if (recorded >= 0 && cost >= recorded) {
        if (cell.index == targetCell_) Found(recorded);
        return;
    }
    recorded = cost;
    if (costedCells_ != nullptr) costedCells_->push_back(cell.index);
    // The cell came from the map the table was sized for.
    startOf_.at(static_cast<std::size_t>(cell.index)) = start;
    // The target is costed but not spread from.
    if (cell.index == targetCell_) {
        Found(cost);
        return;
    }
    for (int neighbourIndex : cell.terrain.neighbours) {
        Map::CMapCell* neighbour = world_.GetCell(neighbourIndex);
        // A goal is never entered, but a step onto it counts as a route when the height allows it:
        // a cost of 10 plus the goal's moveCost of 3 gives 13.
        if (neighbour != nullptr && IsGoal(neighbourIndex) &&
            WithinReach(cell.terrain.height, neighbour->terrain.height, heightReach_)) {
            Found(cost + neighbour->terrain.moveCost);
        }
        if (CanEnter(neighbour, cell.terrain.height) != CMoveRangeMode::EnterAllowed) continue;
        // Every enterable neighbour goes into the highlight set, even one later reached more
        // cheaply.
        if (costedCells_ == nullptr) world_.GetHighlightSet().insert(neighbourIndex);
        arrivals.emplace(cost + neighbour->terrain.moveCost, start, neighbourIndex);
    }
}

bool CRouteSearch::IsGoal(int cellIndex) const
{
    return cellIndex >= 0 && cellIndex < static_cast<int>(isGoal_.size()) && isGoal_[static_cast<std::size_t>(cellIndex)];
}

void CRouteSearch::Found(int cost)
{
    if (bestCost_ == NoRoute || cost < bestCost_) bestCost_ = cost;
}

} // namespace QLN::SLG
