// CEffectNode: what the five on-map effects share. The effect player builds
// each node once per battle and resets the chosen one at every opening; a
// node ends the run by setting its parent's (the mode's) state to
// FinishedState.
#pragma once

#include <string_view>

#include "battle/effects/effect_side_panel.h"
#include "framework/node.h"

namespace QLN {
class CSpriteNode;
}

namespace QLN::SLG {
class CUnit;
}

namespace QLN::Battle {

class CEffectNode : public CNode {
public:
    static constexpr int FinishedState = 1;

    // Makes the node's parts; the parent link (the mode) is set already.
    virtual void Build(CSceneContext& context, const EffectPanels& panels) = 0;

protected:
    void Finish();
};

// The unit's own figure sprite of the name; an empty sprite for a missing
// unit or a unit without that sprite.
void SetFigureSprite(CSpriteNode& figure, SLG::CUnit* unit, std::string_view spriteName);

} // namespace QLN::Battle
