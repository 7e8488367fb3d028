// The least forms of the exchange's animation and experience modes until the
// battle demo and the rewards are written: the attack modes open them after
// the exchange is resolved and applied, and rely only on their return.
#pragma once

#include "framework/node.h"

namespace QLN::Battle {

// With VarBattleAnimation 1, asks the map scene for the battle demo and
// waits until the scene runs the map again; otherwise returns at once.
class CLeastAnimationMode : public CCompositeNode {
public:
    enum State { StateAsk = 0, StateWait = 1 };

    void OnInit(CSceneContext& context) override { SetState(StateAsk); }
    void Update(CSceneContext& context) override;
};

// Settles the defeats: a destroyed player unit of the exchange leaves its
// side's list and is counted fallen.
class CLeastExperienceMode : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;
};

} // namespace QLN::Battle
