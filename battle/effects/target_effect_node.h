// CTargetEffectNode: the effects on one unit (heal, supply, spirit command,
// item): the left panel hidden, the target's figure and a number in the
// right panel.
#pragma once

#include "battle/effects/effect_node.h"
#include "framework/draw/number_node.h"
#include "framework/draw/sprite_node.h"

namespace QLN::SLG {
class CWorld;
}

namespace QLN::Battle {

class CTargetEffectNode : public CEffectNode {
public:
    // Every target effect's steps start here.
    static constexpr int FirstStep = 0;

    void Build(CSceneContext& context, const EffectPanels& panels) override;

    const CSpriteNode& GetFigure() const { return figure_; }
    const CNumberNode& GetNumber() const { return number_; }

protected:
    // Shows the right panel alone with the caption and the figure of the
    // target (VarTargetUnit); the first step, counter 0.
    void Open(SLG::CWorld& world, CEffectSidePanel::Caption caption);
    // Counts one update; true on the update that reaches `updates`.
    bool CountTo(int updates) { return ++counter_ == updates; }

    CSpriteNode figure_;
    CNumberNode number_;
    EffectPanels panels_{};

private:
    int counter_ = 0;
};

} // namespace QLN::Battle
