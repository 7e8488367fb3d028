/*
 * Builds a chapter with a single battle step in the constructor. On init it starts a new campaign
 * with hero 0, links that chapter into the context and calls the map scene for a fresh battle.
 * When the map returns, it discards the map's two results and jumps to the title.
 */
#include "story/stage_trial_scene.h"

#include "database/game_database.h"
#include "framework/scene_factory.h"
#include "platform/text_codec.h"
#include "story/hero_select_scene.h"

namespace QLN {
namespace {

constexpr int TrialHero = 0;
constexpr int TrialStage = 0;
constexpr int FreshBattle = 0;

} // namespace

CStageTrialScene::CStageTrialScene(std::string stageFile)
{
    chapter_.chapterNumber = 0;
    chapter_.title = Sjis(stageFile);
    chapter_.steps = {CScenarioStep{CScenarioStep::Battle, TrialStage}};
    // The stage file is stored under the same id the battle step carries.
    chapter_.stepFiles[TrialStage] = std::move(stageFile);
}

void CStageTrialScene::OnInit(CSceneContext& context)
{
    if (!StartNewGame(GetGameDatabase(context), TrialHero)) {
        GetManager()->Jump(SceneTitle);
        return;
    }
    context.scenario = CSmartPointer<CScenario>::Link(&chapter_);
    // The fresh-battle flag goes first and the stage id on top, the same order the chapter driver
    // pushes for a battle.
    context.PushValue(FreshBattle);
    context.PushValue(TrialStage);
    GetManager()->Call(SceneMap, true);
}

int CStageTrialScene::OnResume(int returnedType, CSceneContext& context)
{
    context.PopValue();
    context.PopValue();
    // Unlinks the context from this scene's own chapter before leaving the scene.
    context.scenario = {};
    GetManager()->Jump(SceneTitle);
    return 0;
}

} // namespace QLN
