// The shared kinds of the stage's hook states: the start event that runs
// "START" once per battle, the default hook that returns at once, and the
// default phase change that passes the turn to the next side.
#pragma once

#include "tactics/stage/condition_hooks.h"

namespace QLN::SLG {

// Flag 0 of every stage: START has run in this battle. It comes back with
// the variable store on resume, so START never runs twice.
inline constexpr int StartEventFlag = 0;

class CStageEvent : public CMode {
public:
    enum SubState : int { SubStateReturn = 0, SubStateRunStart = 1 };

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;
};

class CStageHook : public CMode {
public:
    void Update(CSceneContext& context) override { GetManager()->Return(); }
};

class CPhaseChangeHook : public CMode {
public:
    void Update(CSceneContext& context) override;
};

} // namespace QLN::SLG
