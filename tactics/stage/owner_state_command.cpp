#include "tactics/stage/owner_state_command.h"

namespace QLN::SLG {

void COwnerStateCommand::Update(CSceneContext& context)
{
    // The context's owner is the runner; the node holding it is its parent.
    if (context.owner != nullptr && context.owner->GetParent()) context.owner->GetParent()->SetState(GetOperand());
    EndTurn(context);
}

} // namespace QLN::SLG
