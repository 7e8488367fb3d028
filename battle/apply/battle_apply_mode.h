// Mode 18, CBattleApplyMode: writes a resolved exchange into the units
// (weapon use, EN, HP, defeat, status effects, morale) and returns at once.
// It draws nothing: the exchange was decided before it was shown.
#pragma once

#include "framework/node.h"
#include "tactics/world/battle_exchange.h"

namespace QLN::SLG {
class CWorld;
}

namespace QLN::Battle {

class CBattleApplyMode : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;

    // One strike of `strike` on `struck`; the outcome is the striker's own
    // reaction part for a support attack. A record without a unit or weapon
    // link is skipped.
    static void ApplyRecord(const CBattleRecord& strike, const CBattleRecord& struck, SLG::CWorld& world,
                            bool ownOutcome);
    // Applies the attack, the counter and the support attack as they took
    // place, and writes the battle log's line.
    static void ApplyExchange(const CBattleExchange& exchange, SLG::CWorld& world);
};

} // namespace QLN::Battle
