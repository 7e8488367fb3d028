/*
 * Builds the scene factory that maps each root scene type to a scene class, and the game database
 * the scenes share. MakeSceneFactory gives one scene class to each type. RegisterStageTrial and
 * RegisterExchangePreview register again under SceneLogo, the type MakeSceneFactory gives the logo
 * scene, with a scene made from their arguments.
 */
#include "app/scene_registry.h"

#include "battle/demo/battle_demo.h"
#include "database/game_database.h"
#include "framework/scenes/data_load_scene.h"
#include "framework/scenes/ending_scene.h"
#include "framework/scenes/logo_scene.h"
#include "framework/scenes/title_scene.h"
#include "story/adventure/adv_scene.h"
#include "story/hero_select_scene.h"
#include "story/intermission/intermission_scene.h"
#include "story/saves/save_load_scene.h"
#include "story/scenario_scene.h"
#include "story/stage_trial_scene.h"
#include "tactics/map_scene.h"

namespace QLN {

namespace {

// The factory entry builds a new default-constructed Scene on each call and hands it back as the
// base node pointer.
template <typename Scene>
void Register(CSceneFactory& factory, int type)
{
    factory.Register(type, [] { return CSmartPointer<CCompositeNode>(new Scene); });
}

} // namespace

CSmartPointer<CSceneFactory> MakeSceneFactory()
{
    CSmartPointer<CSceneFactory> factory(new CSceneFactory);
    Register<CDataLoadScene>(*factory, SceneDataLoad);
    Register<CLogoScene>(*factory, SceneLogo);
    Register<CTitleScene>(*factory, SceneTitle);
    Register<CHeroSelectScene>(*factory, SceneHeroSelect);
    Register<CSaveLoadScene>(*factory, SceneSaveLoad);
    Register<CScenarioScene>(*factory, SceneScenario);
    Register<CAdvScene>(*factory, SceneAdventure);
    Register<SLG::CMapScene>(*factory, SceneMap);
    Register<CIntermissionScene>(*factory, SceneIntermission);
    Register<Demo::CBattleDemo>(*factory, SceneBattleDemo);
    Register<CEndingScene>(*factory, SceneEnding);
    return factory;
}

void RegisterStageTrial(CSceneFactory& factory, const std::string& stageFile)
{
    // The path is captured by value, so the entry keeps its own copy and each call builds a new
    // trial scene from it.
    factory.Register(SceneLogo, [stageFile] { return CSmartPointer<CCompositeNode>(new CStageTrialScene(stageFile)); });
}

void RegisterExchangePreview(CSceneFactory& factory, const CExchangeFile& file, std::function<int()> frameNow,
                             CExchangePreviewResult& result)
{
    // The file and the result are captured by reference, so both must outlive the factory entry
    // and every scene it makes; frameNow is copied into the entry.
    factory.Register(SceneLogo, [&file, frameNow, &result] {
        return CSmartPointer<CCompositeNode>(new CExchangePreviewScene(file, frameNow, result));
    });
}

// Each call makes a new database; a caller that wants one shared database must keep the returned
// pointer.
CSmartPointer<CGameData> MakeGameData() { return CSmartPointer<CGameData>(new CGameDatabase); }

} // namespace QLN
