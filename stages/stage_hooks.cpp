// The start event, the default hook and the default phase change.
#include "stages/stage_hooks.h"

#include "tactics/stage/advance_phase.h"

namespace QLN::SLG {

void CStageEvent::OnInit(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    // A nonzero flag means START already ran this battle, so the event only returns.
    if (GetVariable(StartEventFlag, world) != 0) {
        SetState(SubStateReturn);
        return;
    }
    // The flag is set before START runs, so reopening during or after it cannot run START again.
    SetVariable(1, StartEventFlag, world);
    SetState(SubStateRunStart);
}

void CStageEvent::Update(CSceneContext& context)
{
    if (GetState() == SubStateRunStart) {
        CallEvent("START", ToWorld(context));
        return;
    }
    GetManager()->Return();
}

int CStageEvent::OnResume(int returnedType, CSceneContext& context)
{
    // Once START comes back, the next Update returns.
    SetState(SubStateReturn);
    return 0;
}

void CPhaseChangeHook::Update(CSceneContext& context)
{
    // The turn passes on, and the hook ends in the same update.
    AdvancePhase(ToWorld(context));
    GetManager()->Return();
}

} // namespace QLN::SLG
