/*
 * Copies the battle's results into the campaign data. Each player unit's status goes into its
 * character record, and the hero's level goes into the save summary. Money, points and turns come
 * from world variables, and proficiency is copied only when the value on top of the stack is a
 * victory. TopValue only reads, so the verdict stays on the stack.
 */
#include "tactics/modes/dialogs/commit_results_command.h"

#include "database/campaign_log_values.h"
#include "database/fund_stats.h"
#include "framework/campaign_log.h"
#include "database/game_database.h"
#include "framework/name_table.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

void CCommitResultsCommand::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    CommitUnits(world);
    CommitHeroLevel(world);
    CSaveSummary& summary = world.GetDatabase().campaign.summary;
    summary.money = world.ReadVariable(VarMoney);
    summary.points = world.ReadVariable(VarPoints);
    if (world.TopValue() == VerdictVictory) summary.proficiency = world.ReadVariable(VarProficiency);
    // Adds this battle's turn count to the campaign total.
    summary.totalTurns = SaturatedSum(summary.totalTurns, world.ReadVariable(VarTurn));
    if (IsCampaignLogOn()) LogCampaign("commit " + CommitValues(world.GetDatabase().campaign));
}

void CCommitResultsCommand::CommitUnits(CWorld& world)
{
    CCampaign& campaign = world.GetDatabase().campaign;
    for (const auto& [id, unit] : world.GetUnits()) {
        // Units of other sides, and units whose character id is negative, have no record to
        // update.
        if (unit->side != SidePlayer || unit->status.characterId < 0) continue;
        if (CCharaProgress* record = campaign.GetProgress(unit->status.characterId, true))
            record->TakeFromUnit(unit->status);
    }
}

void CCommitResultsCommand::CommitHeroLevel(CWorld& world)
{
    CCampaign& campaign = world.GetDatabase().campaign;
    // The keys the hero selection starts the heroes under, so the level
    // saved is the chosen hero's.
    const char* heroKey = campaign.summary.hero == 0 ? "PLAYER_VESTOR" : "PLAYER_LIMERA";
    // A campaign without the hero's record keeps its level.
    if (const CCharaProgress* hero = campaign.GetProgress(CharaIdNames.Find(heroKey), false))
        campaign.summary.heroLevel = hero->level;
}

} // namespace QLN::SLG
