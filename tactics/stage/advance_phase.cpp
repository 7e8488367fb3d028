/*
 * Moves the battle to the next side's phase by cycling the side variable through player, enemy and
 * neutral, and raising the turn variable on the return to the player. The world is then purged
 * before the new side's turn start runs.
 */
#include "tactics/stage/advance_phase.h"

#include "tactics/world/world.h"

namespace QLN::SLG {

void AdvancePhase(CWorld& world)
{
    // A reference, so the switch writes the side variable in place.
    int& side = world.GetVariable(VarSide);
    switch (side) {
    case SidePlayer: side = SideEnemy; break;
    case SideEnemy: side = SideNeutral; break;
    case SideNeutral:
        side = SidePlayer;
        ++world.GetVariable(VarTurn);
        break;
    default: side = SideEnemy; break;
    }
    world.PurgeAllSides();
    world.RunSideTurnStart(side);
}

void CAdvancePhaseCommand::Update(CSceneContext& context)
{
    AdvancePhase(dynamic_cast<CWorld&>(context));
}

} // namespace QLN::SLG
