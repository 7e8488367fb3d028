// Push, call and return. Call and return act on the manager that runs the
// runner; a runner that no manager runs (a keyframe's) has none to ask.
#include "framework/script/call_command.h"

#include "framework/scene_manager.h"

namespace QLN {
namespace {

CStateManager* RunnerManager(const CSceneContext& context)
{
    return context.owner ? context.owner->GetManager().get() : nullptr;
}

} // namespace

void CPushCommand::Update(CSceneContext& context)
{
    context.PushValue(GetOperand());
}

void CCallCommand::Update(CSceneContext& context)
{
    if (CStateManager* manager = RunnerManager(context)) manager->Call(GetOperand(), true);
    EndTurn(context);
}

void CReturnCommand::Update(CSceneContext& context)
{
    if (CStateManager* manager = RunnerManager(context)) manager->Return();
    EndTurn(context);
}

} // namespace QLN
