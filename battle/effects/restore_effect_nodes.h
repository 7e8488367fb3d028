// The heal and supply effects: the target's figure with the amount, while
// "CURE" plays and a little after.
#pragma once

#include "battle/effects/target_effect_node.h"

namespace QLN::Battle {

class CRestoreEffectNode : public CTargetEffectNode {
public:
    enum Step { StepSound = FirstStep, StepLinger = 1, StepEnd = 2 };

    void Reset(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    void Draw(CSceneContext& context) override;

protected:
    virtual int Amount(SLG::CWorld& world) const = 0;
};

// The heal mode stores the amount as the acting record's negative damage.
class CHealEffectNode : public CRestoreEffectNode {
protected:
    int Amount(SLG::CWorld& world) const override;
};

// The EN the target still misses when the effect starts.
class CSupplyEffectNode : public CRestoreEffectNode {
protected:
    int Amount(SLG::CWorld& world) const override;
};

} // namespace QLN::Battle
