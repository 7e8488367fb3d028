// Which scene each root scene type starts, and the game database the scenes
// share: the one place that knows every layer's scenes.
#pragma once

#include <functional>
#include <string>

#include "app/exchange_preview_scene.h"
#include "framework/game_data.h"
#include "framework/scene_factory.h"

namespace QLN {

CSmartPointer<CSceneFactory> MakeSceneFactory();
// --stage: the stage file's one-battle chapter in the logo's place.
void RegisterStageTrial(CSceneFactory& factory, const std::string& stageFile);
// --exchange: the exchange preview in the logo's place; `frameNow` answers
// the frame being run, `result` receives what the preview hands back.
void RegisterExchangePreview(CSceneFactory& factory, const CExchangeFile& file, std::function<int()> frameNow,
                             CExchangePreviewResult& result);
CSmartPointer<CGameData> MakeGameData();

} // namespace QLN
