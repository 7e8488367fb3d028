// Which scene each root scene type starts, and the game database the scenes
// share: the one place that knows every layer's scenes.
#pragma once

#include "framework/game_data.h"
#include "framework/scene_factory.h"

namespace QLN {

CSmartPointer<CSceneFactory> MakeSceneFactory();
CSmartPointer<CGameData> MakeGameData();

} // namespace QLN
