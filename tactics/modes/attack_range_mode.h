// Mode 14: marks the cells within the chosen weapon's range of the acting
// unit, each with its step distance (-2: too near). The spread is the
// game's own: it depends on the direction and on whether the cell left
// holds a unit, and the ranges it gives are kept exactly. Whatever else
// asks whether a weapon reaches a cell (the computer's decisions, the check
// before its attack) aims, marks and reads through the same object.
#pragma once

#include <array>
#include <vector>

#include "framework/node.h"

namespace QLN {
class CWeaponAction;
}

namespace QLN::SLG {

class CUnit;
class CWorld;

class CAttackRangeMode : public CCompositeNode {
public:
    // CanTarget's answers.
    enum Reach { ReachNone = 0, ReachOtherUnit = 1, ReachEmpty = 2, ReachTarget = 3 };
    static constexpr int TooNear = -2;

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    // Ready to mark the range of `unit` firing `weapon` (Prepare, Configure).
    void Aim(CWorld& world, const CUnit& unit, const CWeaponAction& weapon);
    // Marks the aimed range as if the unit stood on the cell (SetOrigin,
    // Spread); the marks stay for the caller to read and clear.
    void MarkFrom(int cellIndex);
    // Whether the weapon reaches the cell from where the range was last
    // marked: marked at a step distance of 1 or more, so neither too near
    // nor beyond.
    bool Reaches(int cellIndex) const;

    // The world and the attacker's side.
    void Prepare(CWorld& world, int side);
    // The weapon's range with the unit's bonuses, and whom it aims at.
    void Configure(const CUnit& unit, const CWeaponAction& weapon);
    int CanTarget(int cellIndex) const;
    void Mark(int cellIndex, int distance);
    // Spreads from the cell as if standing on it at the height set by
    // SetOrigin.
    void Spread(int cellIndex, int distance, int blocked);
    void SetOrigin(int cellIndex);
    // Marked cells go on the list instead of the world's highlight set, for
    // searches that clear their marks themselves and mark too often for the
    // set's cost; null, the default, uses the set.
    void RecordMarksIn(std::vector<int>* cells) { markedCells_ = cells; }

    int GetMinRange() const { return minRange_; }
    int GetMaxRange() const { return maxRange_; }
    int GetHeightReach() const { return heightReach_; }

private:
    void SpreadOn(int cellIndex, int distance, int blocked);
    // Top, left and bottom spread into their own branch; the right
    // neighbour carries the loop on.
    void SpreadBranch(int direction, int neighbour, int distance, int blocked);
    // True when the cell was spread from with this blocking at no greater
    // distance; such a spread adds nothing.
    bool AlreadySpread(int cellIndex, int distance, int blocked);
    // Starts an empty memo for a new spread.
    void RenewMemo();

    CWorld* world_ = nullptr;
    int minRange_ = 1;
    int maxRange_ = 1;
    int heightReach_ = 0;
    int side_ = -1;
    int originHeight_ = 0;
    bool targetsOwnSide_ = false;
    std::vector<int>* markedCells_ = nullptr;
    // The smallest distance spread from, per cell and blocking. An entry
    // written by an earlier spread counts as empty, so a new spread need not
    // wipe the whole map's memo (the computer's decisions spread often).
    struct SpreadMemo {
        unsigned spread = 0;
        std::array<int, 2> smallest{};
    };
    std::vector<SpreadMemo> spreadFrom_;
    unsigned spreadNumber_ = 0;
};

} // namespace QLN::SLG
