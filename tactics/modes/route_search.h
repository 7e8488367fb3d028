// The route-cost search the unit AI runs to approach a target: the cheapest
// cost from a unit to a cell, passing only empty cells and the searching
// side's, within a cost bound.
#pragma once

#include <functional>
#include <queue>
#include <set>
#include <tuple>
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
    // the nearest of them, and remembers which one that was (the lowest
    // index of equally near ones). It stops once no cheaper step onto one of
    // the goal cells (held by others, so never entered) can be found.
    void SearchFromEach(const std::set<int>& cells, const std::set<int>& goals);
    // The cells given a route cost go on the list instead of the world's
    // highlight set, for a search that clears its costs itself and reaches
    // too many cells for the set's cost; null, the default, uses the set.
    void RecordCostsIn(std::vector<int>* cells) { costedCells_ = cells; }
    // NoRoute until the target was reached.
    int GetBestCost() const { return bestCost_; }
    // After SearchFromEach: the start cell of the cell's cheapest route, -1
    // for a cell the search did not reach.
    int GetStartOf(int cellIndex) const;

private:
    // One arrival: the cell's cost is recorded and its neighbours queued,
    // unless it was reached as cheaply before or is the target. Arrivals of
    // one cost come in the order of their start cells.
    using Arrival = std::tuple<int, int, int>;   // cost, start cell index, cell index
    using Arrivals = std::priority_queue<Arrival, std::vector<Arrival>, std::greater<>>;

    void Run(Arrivals& arrivals);
    void Arrive(Map::CMapCell& cell, int cost, int start, Arrivals& arrivals);
    void Found(int cost);
    bool IsGoal(int cellIndex) const;

    CWorld& world_;
    int targetCell_;
    int heightReach_;
    int side_;
    int costBound_;
    int bestCost_ = NoRoute;
    std::vector<int> startOf_;   // by cell index, -1 while not reached
    std::vector<char> isGoal_;   // by cell index
    std::vector<int>* costedCells_ = nullptr;
};

} // namespace QLN::SLG
