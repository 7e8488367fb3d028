// The advance-side step: the battle moves from one side's phase to the
// next, a new turn beginning after the neutral phase. The stage's phase
// change and the stage file's `phase_init` both take it.
#pragma once

#include "framework/script/command.h"

namespace QLN::SLG {

class CWorld;

// Player, enemy, neutral, then the player a turn later; any other side
// value goes to the enemy. The sides are purged and the new side's units
// run their turn start.
void AdvancePhase(CWorld& world);

// The advance-side step as a script command; the turn goes on.
class CAdvancePhaseCommand : public CCommand {
public:
    void Update(CSceneContext& context) override;
};

} // namespace QLN::SLG
