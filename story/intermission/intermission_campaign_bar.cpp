// Filling the campaign bar from the campaign and the current chapter.
#include "story/intermission/intermission_campaign_bar.h"

#include "database/game_database.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

constexpr int White = 0xFFFFFF;
constexpr int ChapterY = 34;
// Numbers from 9 on sit further right (9 itself too).
constexpr int NarrowChapterX = 76;
constexpr int WideChapterX = 82;
constexpr int WideChapterFrom = 9;

} // namespace

void CIntermissionCampaignBar::Reset(CSceneContext& context)
{
    ShowChapter(context);
    const CSaveSummary& summary = GetGameDatabase(context).campaign.summary;
    SetNumber(MoneyKey, summary.money);
    SetNumber(PointsKey, summary.points);
    SetNumber(TurnsKey, summary.totalTurns);
    SetNumber(ProficiencyKey, summary.proficiency);
    const CScenario* scenario = context.scenario.get();
    BuiltChild<CNode>(*this, RankKey).SetState(scenario ? scenario->GetExpertRank(summary.proficiency) : 0);
}

void CIntermissionCampaignBar::ShowChapter(const CSceneContext& context)
{
    const CScenario* scenario = context.scenario.get();
    const int chapter = scenario ? scenario->chapterNumber : 0;
    auto& number = BuiltChild<CNumberNode>(*this, ChapterKey);
    number.SetValue(chapter);
    number.SetPosition(chapter < WideChapterFrom ? NarrowChapterX : WideChapterX, ChapterY);
    auto& title = BuiltChild<CTextLabel>(*this, TitleKey);
    title.GetFont().SetColor(White);
    title.GetFont().SetText(Sjis("『") + (scenario ? scenario->title : std::string()) + Sjis("』"));
    title.UpdateText();
}

void CIntermissionCampaignBar::ShowMoney(CSceneContext& context)
{
    SetNumber(MoneyKey, GetGameDatabase(context).campaign.summary.money);
}

void CIntermissionCampaignBar::ShowPoints(CSceneContext& context)
{
    SetNumber(PointsKey, GetGameDatabase(context).campaign.summary.points);
}

void CIntermissionCampaignBar::SetNumber(int key, int value)
{
    BuiltChild<CNumberNode>(*this, key).SetValue(value);
}

} // namespace QLN
