// Mode 8: the player clicks a destination within the marked range, or
// cancels with a right click. Leaves the cell, or -1.
#pragma once

#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CMoveDestinationMode : public CWindowMode {
public:
    enum State { StatePicking = 0, StateLeftClick = 1, StateRightClick = 2 };

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

private:
    void Finish(CSceneContext& context, int result);
};

} // namespace QLN::SLG
