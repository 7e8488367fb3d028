// Mode 7: how far the acting unit may move, and the flood that marks every
// cell it can reach with the most movement points left there. The unit AI
// floods through the same object.
#pragma once

#include "framework/node.h"

namespace QLN::SLG {

class CUnit;
class CWorld;

namespace Map {
class CMapCell;
}

class CMoveRangeMode : public CCompositeNode {
public:
    // Spirit effects: three more points, one more height step.
    static constexpr int SpiritMoveBonus = 7;
    static constexpr int SpiritJumpBonus = 8;
    static constexpr int Unlimited = 0x7fffffff;
    // CanEnter's answers.
    static constexpr int EnterRefused = 0;
    static constexpr int EnterAllowed = 2;

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    // The world and the side whose units may be passed.
    void Prepare(CWorld& world, int side);
    // The unit's movement points; sets the height reach the flood uses.
    int GetMovePoints(const CUnit& unit);
    int CanEnter(Map::CMapCell* cell, int fromHeight, int points) const;
    // Marks the range from the cell (its own cost is never paid) and puts
    // every entered cell into the highlight set.
    void Flood(Map::CMapCell* cell, int points);

    int GetHeightReach() const { return heightReach_; }

private:
    CWorld* world_ = nullptr;
    int heightReach_ = 0;
    int side_ = -1;
};

// The unit's movement points, and in `heightReach` the largest height
// difference of one step.
int ComputeMovePoints(const CUnit& unit, CWorld& world, int& heightReach);
// The side of the unit whose figure stands on the cell; -1 for an empty
// cell or a figure without a unit.
int FigureSide(const CWorld& world, Map::CMapCell& cell);
// Whether a step between the two heights stays within the reach.
bool WithinReach(int fromHeight, int toHeight, int reach);

} // namespace QLN::SLG
