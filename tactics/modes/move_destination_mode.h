// Mode 8: the player clicks a destination within the marked range, or
// cancels with a right click. Leaves the cell, or -1.
#pragma once

#include "tactics/modes/map_pick_mode.h"

namespace QLN::SLG {

class CMoveDestinationMode : public CMapPickMode {
public:
    CMoveDestinationMode();

protected:
    // An empty cell of the range other than the unit's own.
    int Pick(CWorld& world) override;
};

} // namespace QLN::SLG
