// Modes 11 and 12: a whole attack. The player's chooses a weapon, shows its
// range, glides the pointer to the attacker, takes the target and runs the
// exchange from the forecast to the experience, then ends the action. The
// computer's runs the same exchange on what its AI chose.
#pragma once

#include "framework/node.h"

namespace QLN::SLG {

class CWorld;

class CAttackMode : public CCompositeNode {
public:
    enum State {
        StateWeapons = 0,
        StateRange = 1,
        StateGlide = 2,
        StateTarget = 3,
        StateForecast = 5,
        StateBeforeBattle = 6,
        StateAnimation = 7,
        StateApply = 8,
        StateAfterBattle = 9,
        StateRemoval = 10,
        StateExperience = 11,
        StateMenuAgain = 12,
        StateEndAction = 13,
        StateCancelled = 14,
        StateOtherAnswer = 15,
        StateDone = 16,
        StateClosed = 17,   // returned; waits for the next opening
    };
    // The talent that lets a unit move after attacking first.
    static constexpr int TalentHitAndAway = 12;

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    void PushWeaponListOperands(CWorld& world);
    void GlideToAttacker(CWorld& world);
    void TakeWeapon(CWorld& world);
    void TakeTarget(CWorld& world);
    void TakeForecast(CWorld& world);
    void AfterExperience(CWorld& world);
    void Close(CWorld& world);
};

class CAiAttackMode : public CCompositeNode {
public:
    enum State {
        StateRange = 0,
        StateShowRange = 1,
        StateForecast = 2,
        StateBeforeBattle = 3,
        StateAnimation = 4,
        StateApply = 5,
        StateAfterBattle = 6,
        StateRemoval = 7,
        StateExperience = 8,
        StateDone = 9,
    };
    static constexpr int RangeUpdates = 20;

    void OnInit(CSceneContext& context) override { SetState(StateRange); }
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    int waitCounter_ = 0;
};

} // namespace QLN::SLG
