// What the stand-in campaign screens leave on the root stack.
#include "story/stand_in_scenes.h"

#include "database/game_database.h"
#include "framework/scene_factory.h"
#include "story/scenario_scene.h"

namespace QLN {

namespace {

int TakeFront(std::deque<int>& values, int otherwise)
{
    if (values.empty()) return otherwise;
    const int value = values.front();
    values.pop_front();
    return value;
}

} // namespace

void CHeroSelectStandIn::Update(CSceneContext& context)
{
    CGameDatabase& database = GetGameDatabase(context);
    database.campaign.Reset();
    const auto& scenarios = database.scenarios.scenarios;
    database.campaign.summary.currentScenario = scenarios.empty() ? 0 : scenarios.begin()->first;
    context.PushValue(CScenarioScene::ModeNewGame);
    GetManager()->Jump(SceneScenario);
}

void CIntermissionStandIn::Update(CSceneContext& context)
{
    context.PushValue(TakeFront(results, 1));
    GetManager()->Return();
}

} // namespace QLN
