// CUnitSupportWindow: the target unit's support attacks and defences left,
// its spirit-command effects and its timed states, in the unit information.
#pragma once

#include "framework/node.h"

namespace QLN::SLG {

class CUnitSupportWindow : public CNodeList {
public:
    enum Key { FrameKey = 0, AttacksKey = 1, DefencesKey = 2, EffectsKey = 3, StatesKey = 4 };

    void OnInit(CSceneContext& context) override;
    // Fills the window for the world's target unit; without one the window
    // hides.
    void Reset(CSceneContext& context) override;
};

} // namespace QLN::SLG
