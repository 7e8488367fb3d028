// Filling the campaign bar from the campaign and the current chapter.
#include "story/intermission/intermission_campaign_bar.h"

#include "database/game_database.h"
#include "framework/windows/window_builder.h"

namespace QLN {

void CIntermissionCampaignBar::Reset(CSceneContext& context)
{
    const CScenario* scenario = context.scenario.get();
    // Without a scenario the bar shows chapter 0 and an empty title.
    ShowChapter(scenario ? scenario->chapterNumber : 0, scenario ? scenario->title : std::string());
    const CSaveSummary& summary = GetGameDatabase(context).campaign.summary;
    SetNumber(MoneyKey, summary.money);
    SetNumber(PointsKey, summary.points);
    SetNumber(TurnsKey, summary.totalTurns);
    SetNumber(ProficiencyKey, summary.proficiency);
    // The rank comes from the scenario's table for the current proficiency; 0 without a scenario.
    ShowRank(scenario ? scenario->GetExpertRank(summary.proficiency) : 0);
}

void CIntermissionCampaignBar::ShowMoney(CSceneContext& context)
{
    // Only the money number is rewritten; the other fields keep their values.
    SetNumber(MoneyKey, GetGameDatabase(context).campaign.summary.money);
}

void CIntermissionCampaignBar::ShowPoints(CSceneContext& context)
{
    SetNumber(PointsKey, GetGameDatabase(context).campaign.summary.points);
}

} // namespace QLN
