// One frame of the demo's first battle as the game runs it (the input, the
// map scene with its mode stack, the draw, the fade), read beside the memcpy
// of a frame (BM_MemcpyFrame) measured in the same run, with the worst frame
// and the allocations of the frames. The game is played from the title to the
// battle, then its frames are timed while the player phase waits for a click.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/name_tables.h"
#include "app/scene_registry.h"
#include "bench/allocation_count.h"
#include "battle/battle_modes.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"
#include "stages/stage_classes.h"
#include "tactics/map_scene.h"
#include "tactics/world/battle_exchange.h"
#include "tests/support/database_start.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace QLN;

// A new game with the first hero, the opening skipped with Ctrl, and the
// battle's opening windows clicked away: the presses the battle bot makes
// first (tests/fixtures/input/demo_first_battle.txt).
constexpr const char* NewGameToThePlayerPhase = "100 tap left\n200 mouse 170 358\n201 tap left\n270 mouse 569 432\n"
                                                "271 tap left\n272 press ctrl\n446 release ctrl\n560 mouse 320 240\n"
                                                "562 tap left\n579 mouse 320 240\n581 tap left\n";
// Past the last press: the player phase is waiting.
constexpr int FirstTimedFrame = 640;

void BM_BattleFrame(benchmark::State& state)
{
    const Testing::CTempFolder userFolder("battle-frame-bench");
    CFileAccessor::SetBaseFolder(ExecutableFolder() + "../demo");
    CFileAccessor::SetUserFolder(userFolder.Path().string());
    auto script = std::make_unique<CInputScript>();
    std::string error;
    script->Parse(NewGameToThePlayerPhase, error);
    std::unique_ptr<IPlatform> platform = CreateHeadlessPlatform(std::move(script));
    Testing::ForgetLoadedNames();
    HandNameTablesToLabels();
    Battle::RegisterBattleModes();
    SLG::RegisterStageClasses();
    bool battleMade = false;
    Bench::CFrameMeter meter;
    bool timing = false;
    CGameMain::RunOptions run;
    run.sceneFactory = MakeSceneFactory();
    run.sceneFactory->Register(SceneMap, [&battleMade] {
        battleMade = true;
        return CSmartPointer<CCompositeNode>(new SLG::CMapScene);
    });
    run.gameData = MakeGameData();
    run.exchange = CSmartPointer<CBattleExchange>(new CBattleExchange);
    run.seed = 1;
    run.afterFrame = [&](int frame, CGameMain& game) {
        if (frame < FirstTimedFrame) return;
        // A frame runs from one call to the next.
        if (timing) meter.EndFrame();
        timing = false;
        if (!battleMade) {
            state.SkipWithError("the battle did not begin");
            game.CloseApp();
        } else if (!state.KeepRunning()) {
            game.CloseApp();
        } else {
            timing = true;
            meter.BeginFrame();
        }
    };
    std::unique_ptr<CSilentSoundDevice> sound = CreateSilentSoundDevice();
    CGameApp app(*platform, *sound, run);
    RunApplication(app);
    meter.Report(state);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
