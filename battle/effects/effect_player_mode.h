// Mode 33, CEffectPlayerMode: plays an effect over the map without leaving
// the map scene. The opener pushes the effect kind (0 exchange, 1 heal,
// 2 supply, 3 spirit command, 4 item) and calls the mode; it plays that
// effect to its end and returns, pushing nothing.
#pragma once

#include "battle/effects/effect_node.h"
#include "battle/effects/effect_side_panel.h"
#include "framework/widgets/state_switch.h"
#include "tactics/stage/condition_hooks.h"

namespace QLN::Battle {

class CEffectPlayerMode : public SLG::CMode {
public:
    enum Kind { KindExchange = 0, KindHeal = 1, KindSupply = 2, KindSpirit = 3, KindItem = 4 };
    enum Playback { StatePlaying = 0, StateFinished = CEffectNode::FinishedState };

    // Once per battle: the panels and the five effect nodes.
    void Reset(CSceneContext& context) override;
    // Takes the kind and starts its effect; a kind without an effect returns
    // at the first update.
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    void UpdateChildren(CSceneContext& context) override;
    void DrawChildren(CSceneContext& context) override;

    const CEffectSidePanel& GetPanel(int side) const { return panels_[static_cast<std::size_t>(side)]; }
    // Null for a kind without an effect.
    CEffectNode* GetEffect(int kind) const { return effects_.GetChild(kind); }

private:
    void DispatchParts(CSceneContext& context);

    std::array<CEffectSidePanel, 2> panels_;
    CStateSwitchOf<CEffectNode> effects_;
};

} // namespace QLN::Battle
