#include "tactics/modes/end_action_mode.h"

#include "framework/scene_manager.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

void CEndActionMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // A unit withdrawn during its own action keeps that state, so the side
    // change still removes it.
    if (CUnit* unit = world.GetActingUnit(); unit != nullptr && !IsUnitOffTheBoard(*unit)) {
        bool& actAgain = unit->status.spiritFlags.flags[SpiritActAgain];
        unit->position.state = actAgain ? UnitReady : UnitDone;
        actAgain = false;
    }
    world.PushValue(2);
    GetManager()->Return();
}

} // namespace QLN::SLG
