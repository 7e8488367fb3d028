// Mode 17, CBattleAnimationMode: shows a resolved exchange, in the battle
// demo (asked of the map scene) or over the map through the effect player,
// and switches the music to the battle's theme.
#pragma once

#include "framework/node.h"

namespace QLN {
class CBattleExchange;
}

namespace QLN::Battle {

class CBattleAnimationMode : public CCompositeNode {
public:
    enum State { StateStartDemo = 0, StateEffectPlayer = 1, StateWaitDemo = 2, StateDone = 3 };

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

    // Whether the exchange can play in the battle demo: the attacker's weapon
    // and, after a counter, the defender's must both have a demo symbol.
    static bool HasDemoSymbols(const CBattleExchange& exchange);
    // The battle theme: the first tune the exchange names, by who attacks;
    // -1 when none does.
    static int ChooseMusic(const CBattleExchange& exchange);

private:
    // The effect player is asked for once per opening.
    bool effectPlayerCalled_ = false;
};

} // namespace QLN::Battle
