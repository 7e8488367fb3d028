// CUnitPanel: the unit summary panel of the battle map (frame, side badge,
// HP and EN gauges, pips), on the left (side 0) or mirrored on the right
// (side 1). The hover panel of the player phase and the attack forecast
// derive from it and fill it.
#pragma once

#include "framework/node.h"

namespace QLN {
class CGauge;
}

namespace QLN::SLG {

class CUnit;

class CUnitPanel : public CNodeList {
public:
    enum Key { FrameKey = 0, SideKey = 1, HpKey = 2, EnKey = 3, PipsKey = 5 };

    explicit CUnitPanel(int side) : side_(side) {}

    int GetSide() const { return side_; }

    void OnInit(CSceneContext& context) override;
    // The side badge, and HP and EN over their maxima; the numbers show only
    // for a revealed unit, the pips only for one that is not.
    void SetUnit(const CUnit& unit);

private:
    int side_;
};

// The pip part of a unit panel: two lines of pip rows split by "/", placed
// relative to the panel. Its state is the panel's side.
class CUnitPipPanel : public CNodeList {
public:
    void OnInit(CSceneContext& context) override;
};

// A unit's value over its maximum on a gauge; the numbers show only when
// the unit is known, the bar always.
void ShowUnitGauge(CGauge& gauge, int value, int maximum, bool numbersShown);

} // namespace QLN::SLG
