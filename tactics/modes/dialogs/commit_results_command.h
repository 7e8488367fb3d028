// The last step of a battle before its main sequence returns: what the
// battle changed goes back into the campaign, where the next save and the
// intermission find it.
#pragma once

#include "framework/script/command.h"

namespace QLN::SLG {

class CWorld;

// Every player unit (fallen ones too) back into its character's record,
// the hero's level into the save summary, money, points and turns, and the
// proficiency only after a victory. The verdict stays on the stack.
class CCommitResultsCommand : public CCommand {
public:
    static constexpr int VerdictVictory = 0;

    void Update(CSceneContext& context) override;

private:
    static void CommitUnits(CWorld& world);
    static void CommitHeroLevel(CWorld& world);
};

} // namespace QLN::SLG
