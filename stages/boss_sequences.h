// The staged defeats of the last bosses. QUENNA (T_05 and H_05) and MERRIT
// (C_06) stay on the map when they fall (UnitDefeatedWithdrawn) while their
// story plays; a second commander still in play then withdraws and the bonus
// is lost.
#pragma once

#include <memory>

#include "framework/script/command_list.h"
#include "tactics/stage/condition_hooks.h"

namespace QLN::SLG {

// T_05/H_05 after an exchange: QUENNA falls, DUSKEN arrives on her cell,
// "QUENNA_TETTAI", then MOLDRAN withdraws if he is still in play.
class CQuennaDefeatSequence : public CMode {
public:
    enum SubState : int { SubStateIdle = 0, SubStateDone = 1, SubStateArrival = 2, SubStateQuennaEvent = 3,
                          SubStateMoldranEvent = 4 };

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    // Spawn, weapons and arrival of DUSKEN, then SubStateQuennaEvent; false (and a
    // log line) when the stage data lacks DUSKEN, his training set or his character.
    bool BuildArrival(CWorld& world, int cell);
    void WithdrawMoldranIfInPlay(CWorld& world);

    std::unique_ptr<CCommandList> runner_;
};

// C_06 after an exchange: WOLLIS's withdrawal rule and MERRIT's mark.
class CMerritMarkEvent : public CMode {
public:
    enum SubState : int { SubStateIdle = 0, SubStateDone = 1, SubStateWollisEvent = 2 };

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;
};

// C_06 after an action: "MERRIT_DEATH" for a marked MERRIT, then WOLLIS
// withdraws if he is still in play.
class CMerritDeathEvent : public CMode {
public:
    enum SubState : int { SubStateIdle = 0, SubStateWollisEvent = 1, SubStateDeathEvent = 2 };

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;
};

} // namespace QLN::SLG
