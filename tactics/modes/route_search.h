// The route-cost search the unit AI runs to approach a target: the cheapest
// cost from a unit to a cell, passing only empty cells and the searching
// side's, within a cost bound.
#pragma once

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
    // NoRoute until the target was reached.
    int GetBestCost() const { return bestCost_; }

private:
    void Found(int cost);

    CWorld& world_;
    int targetCell_;
    int heightReach_;
    int side_;
    int costBound_;
    int bestCost_ = NoRoute;
};

} // namespace QLN::SLG
