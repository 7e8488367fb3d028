/*
 * Ends a battle when the mode stack runs empty by asking the world's owner scene to leave.
 */
#include "tactics/world/mode_stack.h"

#include "tactics/world/world.h"

namespace QLN::SLG {

void CModeStack::OnStackEmpty(CSceneContext& context)
{
    auto* world = dynamic_cast<CWorld*>(&context);
    if (world != nullptr && world->GetOwnerScene()) world->GetOwnerScene()->RequestLeave();
}

} // namespace QLN::SLG
