// The chapter driver's entry modes, its step walk and what it does when the
// scene it called returns.
#include "story/scenario_scene.h"

#include "database/campaign_log_values.h"
#include "database/game_database.h"
#include "framework/campaign_log.h"
#include "framework/file/serializer.h"
#include "framework/game_main.h"
#include "framework/scene_factory.h"

namespace QLN {

namespace {

// Below the stage id for the map scene: a fresh battle, or one fought again
// (its bonus forfeited) or restored from the suspend file.
constexpr int BattleFresh = 0;
constexpr int BattleAgain = -1;
// The map scene's outcomes below the stage id.
constexpr int OutcomeWon = 0;
constexpr int OutcomeToTitle = -1;

} // namespace

void CScenarioScene::OnInit(CSceneContext& context)
{
    mode_ = context.TopValue();
    context.PopValue();
    SetState(StateWaiting);
    CCampaign& campaign = GetGameDatabase(context).campaign;
    switch (mode_) {
    case ModeNewGame:
        StartChapter(context, campaign.summary.currentScenario);
        break;
    case ModeLoadedGame:
        // A loaded game opens in the intermission.
        if (SelectScenario(context, campaign.summary.currentScenario)) GetManager()->Call(SceneIntermission, true);
        break;
    case ModeContinue:
        Continue(context);
        break;
    default:
        GetManager()->Return();
        break;
    }
}

bool CScenarioScene::SelectScenario(CSceneContext& context, int scenarioNumber)
{
    scenario_ = GetGameDatabase(context).scenarios.Find(scenarioNumber);
    context.scenario = CSmartPointer<CScenario>::Link(scenario_);
    if (scenario_ == nullptr) {
        BackToTitle();
        return false;
    }
    if (IsCampaignLogOn())
        LogCampaign("chapter " + ScenarioKey(GetGameDatabase(context).scenarios, scenarioNumber) +
                    " mode=" + std::to_string(mode_));
    return true;
}

void CScenarioScene::StartChapter(CSceneContext& context, int scenarioNumber)
{
    if (!SelectScenario(context, scenarioNumber)) return;
    scenario_->stepCursor = 0;
    SetState(StateNextStep);
}

void CScenarioScene::Continue(CSceneContext& context)
{
    // Only the campaign at the head of the suspend file: the map scene
    // restores the battle that follows it.
    CSerializer reader;
    reader.SetStoring(false);
    reader.Load(SaveFolderName + "\\" + SuspendFileName);
    CCampaign suspended;
    suspended.Serialize(reader);
    if (reader.Failed()) {
        BackToTitle();
        return;
    }
    if (!SelectScenario(context, suspended.summary.currentScenario)) return;
    context.PushValue(BattleAgain);
    GetManager()->Call(SceneMap, true);
}

void CScenarioScene::Update(CSceneContext& context)
{
    if (GetState() != StateNextStep) return;
    SetState(StateWaiting);
    const std::vector<CScenarioStep>& steps = scenario_->steps;
    while (scenario_->stepCursor < steps.size()) {
        const CScenarioStep& step = steps[scenario_->stepCursor++];
        switch (step.kind) {
        case CScenarioStep::Adventure:
            context.PushValue(step.id);
            GetManager()->Call(SceneAdventure, true);
            return;
        case CScenarioStep::Battle:
            context.PushValue(BattleFresh);
            context.PushValue(step.id);
            GetManager()->Call(SceneMap, true);
            return;
        case CScenarioStep::Ending:
            context.PushValue(step.id);
            GetManager()->Jump(SceneEnding);
            return;
        default:
            // A step of an unknown kind is skipped.
            break;
        }
    }
    // The end of the chapter, an empty play list too.
    GetManager()->Call(SceneIntermission, true);
}

int CScenarioScene::OnResume(int returnedType, CSceneContext& context)
{
    switch (returnedType) {
    case SceneAdventure:
        // The adventure's result is read by no one; left, it would pile up.
        context.PopValue();
        GoOn(context);
        break;
    case SceneMap:
        AfterBattle(context);
        break;
    case SceneIntermission:
        AfterIntermission(context);
        break;
    default:
        break;
    }
    return 0;
}

void CScenarioScene::AfterBattle(CSceneContext& context)
{
    const int stage = context.TopValue();
    context.PopValue();
    const int outcome = context.TopValue();
    context.PopValue();
    if (outcome == OutcomeToTitle) {
        BackToTitle();
        return;
    }
    if (outcome != OutcomeWon) {
        ++GetGameDatabase(context).campaign.summary.retryCount;
        context.PushValue(BattleAgain);
        context.PushValue(stage);
        GetManager()->Call(SceneMap, true);
        return;
    }
    if (mode_ == ModeContinue) {
        // Go on after the suspended battle; a battle the list lacks ends the
        // chapter. Only battles are searched: an adventure step's id is a step
        // number, which may equal the stage's id.
        mode_ = ModeLoadedGame;
        const std::vector<CScenarioStep>& steps = scenario_->steps;
        scenario_->stepCursor = steps.size();
        for (std::size_t index = 0; index < steps.size(); ++index)
            if (steps[index].kind == CScenarioStep::Battle && steps[index].id == stage) {
                scenario_->stepCursor = index + 1;
                break;
            }
    }
    GoOn(context);
}

void CScenarioScene::AfterIntermission(CSceneContext& context)
{
    const int result = context.TopValue();
    context.PopValue();
    if (result == 0) {
        BackToTitle();
        return;
    }
    CCampaign& campaign = GetGameDatabase(context).campaign;
    const int next = campaign.nextScenario;
    if (!SelectScenario(context, next)) return;
    campaign.summary.currentScenario = next;
    campaign.nextScenario = -1;
    scenario_->stepCursor = 0;
    SetState(StateNextStep);
}

void CScenarioScene::GoOn(CSceneContext& context)
{
    if (scenario_->stepCursor < scenario_->steps.size()) {
        SetState(StateNextStep);
        return;
    }
    SetState(StateWaiting);
    GetManager()->Call(SceneIntermission, true);
}

void CScenarioScene::BackToTitle()
{
    SetState(StateWaiting);
    GetManager()->Jump(SceneTitle);
}

} // namespace QLN
