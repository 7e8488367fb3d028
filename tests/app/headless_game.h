// The executable's wiring for a game played inside a test's process: the
// headless platform over a scripted input, the name tables, battle modes
// and stage classes registered, and run options with the game's scenes,
// data and battle exchange, seeded. The caller adds its own scenes and
// its after-frame hook.
#pragma once

#include <memory>

#include "app/name_tables.h"
#include "app/scene_registry.h"
#include "battle/battle_modes.h"
#include "framework/game_main.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "stages/stage_classes.h"
#include "tactics/world/battle_exchange.h"

namespace QLN::Testing {

inline std::unique_ptr<IPlatform> PrepareHeadlessGame(std::unique_ptr<CInputScript> input, CGameMain::RunOptions& run)
{
    std::unique_ptr<IPlatform> platform = CreateHeadlessPlatform(std::move(input));
    HandNameTablesToLabels();
    Battle::RegisterBattleModes();
    SLG::RegisterStageClasses();
    run.sceneFactory = MakeSceneFactory();
    run.gameData = MakeGameData();
    run.exchange = CSmartPointer<CBattleExchange>(new CBattleExchange);
    run.seed = 1;
    return platform;
}

} // namespace QLN::Testing
