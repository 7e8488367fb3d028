// The route-cost search the unit AI runs to approach a target: the cheapest
// cost from a unit to a cell, passing only empty cells and the searching
// side's, within a cost bound.
#pragma once

#include <functional>
#include <queue>
#include <set>
#include <utility>
#include <vector>

namespace QLN::SLG {

class CWorld;

namespace Map {
class CMapCell;
}

class CRouteSearch {
public:
    // The bound the unit AI searches with.
    static constexpr int AiCostBound = 60;
    static constexpr int NoRoute = -1;

    // A negative bound searches without one.
    CRouteSearch(CWorld& world, int targetCell, int heightReach, int side, int costBound);

    // 2 when the step may be taken: the target whoever holds it, else an
    // empty cell or one of the searching side's.
    int CanEnter(Map::CMapCell* cell, int fromHeight) const;
    // Searches on from the cell reached at the cost; the caller clears the
    // route costs first.
    void Search(Map::CMapCell* cell, int cost);
    // One search from all the cells at cost 0: each cell gets the cost from
    // the nearest of them.
    void SearchFromEach(const std::set<int>& cells);
    // NoRoute until the target was reached.
    int GetBestCost() const { return bestCost_; }

private:
    // One arrival: the cell's cost is recorded and its neighbours queued,
    // unless it was reached as cheaply before or is the target.
    using Arrival = std::pair<int, int>;   // cost, cell index
    using Arrivals = std::priority_queue<Arrival, std::vector<Arrival>, std::greater<>>;

    void Run(Arrivals& arrivals);
    void Arrive(Map::CMapCell& cell, int cost, Arrivals& arrivals);
    void Found(int cost);

    CWorld& world_;
    int targetCell_;
    int heightReach_;
    int side_;
    int costBound_;
    int bestCost_ = NoRoute;
};

} // namespace QLN::SLG
