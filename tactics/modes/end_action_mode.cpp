// The end of an action.
#include "tactics/modes/end_action_mode.h"

#include "framework/scene_manager.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

void CEndActionMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    if (CUnit* unit = world.GetActingUnit()) {
        bool& actAgain = unit->status.spiritFlags.flags[SpiritActAgain];
        unit->position.state = actAgain ? UnitReady : UnitDone;
        actAgain = false;
    }
    world.PushValue(2);
    GetManager()->Return();
}

} // namespace QLN::SLG
