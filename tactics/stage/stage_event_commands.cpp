// The stage events' own commands.
#include "tactics/stage/stage_event_commands.h"

#include "tactics/world/system_variables.h"

namespace QLN::SLG {

void CPopVariableCommand::Update(CSceneContext& context)
{
    const int value = TakeValue(context);
    context.GetVariable(GetOperand() == TargetUnit ? VarTargetUnit : VarCursorCell) = value;
}

} // namespace QLN::SLG
