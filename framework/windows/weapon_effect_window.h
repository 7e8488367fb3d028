// The cost and effect of a weapon: ammunition left of its maximum, EN and
// morale needed beside what the unit has, the hit correction, and what a
// support weapon does in words.
#pragma once

#include "framework/node.h"
#include "framework/windows/weapon_facts.h"

namespace QLN {

class CWeaponEffectWindow : public CNodeList {
public:
    enum Key {
        KeyAmmunition = 0,
        KeyEnCost = 1,
        KeyCurrentEn = 2,
        KeyMoraleNeeded = 3,
        KeyCurrentMorale = 4,
        KeyHitCorrection = 5,
        KeyDescription = 6,
    };

    void OnInit(CSceneContext& context) override;
    // With `checking`, what the unit lacks shows in warning digits; without
    // it everything shows normal.
    void SetWeapon(const WeaponFacts& weapon, CSceneContext& context, int currentEn, int currentMorale,
                   int ammunitionLeft, bool checking);
};

} // namespace QLN
