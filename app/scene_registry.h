// Which scene each root scene type starts, and the game database the scenes
// share: the one place that knows every layer's scenes.
#pragma once

#include <string>

#include "framework/game_data.h"
#include "framework/scene_factory.h"

namespace QLN {

CSmartPointer<CSceneFactory> MakeSceneFactory();
// --stage: the stage file's one-battle chapter in the logo's place.
void RegisterStageTrial(CSceneFactory& factory, const std::string& stageFile);
CSmartPointer<CGameData> MakeGameData();

} // namespace QLN
