// Mode 15: the player clicks a target within the marked attack range, or
// cancels with a right click, which clears the range. Leaves the target
// unit's id, or -1.
#pragma once

#include "tactics/modes/map_pick_mode.h"

namespace QLN::SLG {

class CTargetSelectMode : public CMapPickMode {
public:
    CTargetSelectMode();

protected:
    // The unit under the cursor when its cell is in range and not too near.
    int Pick(CWorld& world) override;
    void OnCancel(CWorld& world) override;
};

} // namespace QLN::SLG
