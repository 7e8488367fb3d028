// The least forms of the exchange's modes (forecast, animation, apply,
// removal, experience) until the battle rules are written: every attack hits
// once with its weapon's attack value, with no counter, support or reward.
// The attack modes pop what these leave, so the battle runs on them.
#pragma once

#include "framework/node.h"

namespace QLN {

// Resolves one strike of the acting unit's weapon object on the target and
// leaves VarBattleAnimation.
class CLeastForecastMode : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;
};

// With VarBattleAnimation 1, asks the map scene for the battle demo and
// waits until the scene runs the map again; otherwise returns at once.
class CLeastAnimationMode : public CCompositeNode {
public:
    enum State { StateAsk = 0, StateWait = 1 };

    void OnInit(CSceneContext& context) override { SetState(StateAsk); }
    void Update(CSceneContext& context) override;
};

// Record 0's damage on record 1's unit, clamped so that a negative damage
// heals up to the maximum; the weapon fires; a destroyed unit is defeated.
class CLeastApplyMode : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;
};

// Takes every destroyed unit of the exchange off the map with an explosion,
// one exit mode after the other.
class CLeastRemovalMode : public CCompositeNode {
public:
    void OnInit(CSceneContext& context) override { SetState(0); }
    void Update(CSceneContext& context) override;
};

// Settles the defeats: a destroyed player unit leaves its side and is
// counted fallen.
class CLeastExperienceMode : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;
};

// Gives the battle-layer registry the makers of modes 16 to 20.
void RegisterExchangeLeastForms();

} // namespace QLN
