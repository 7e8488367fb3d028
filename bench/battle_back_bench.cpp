// One frame of each battle background (an update and a draw of every layer
// into a 640x480 plane, velocity "RIGHT_5", drawing on) against the memcpy
// of a frame (BM_MemcpyFrame) measured in the same run.
#include <benchmark/benchmark.h>

#include "battle/backgrounds/back_settings.h"
#include "battle/backgrounds/battle_backs.h"
#include "bench/allocation_count.h"
#include "bench/demo_bench_game.h"

namespace QLN {
namespace {

void BM_BattleBackFrame(benchmark::State& state)
{
    CFileAccessor::SetBaseFolder(Bench::CDemoBenchGame::DemoFolder().string());
    ConfigTable = CConfigTable();
    LoadConfigFile(ConfigTable, ConfigXmlFileName);
    const std::unique_ptr<Battle::CBattleBack> back = Battle::CreateBattleBack(static_cast<int>(state.range(0)));
    CFastPlane screen(640, 480);
    CSmartPointer<CFastPlane> link = CSmartPointer<CFastPlane>::Link(&screen);
    CSceneContext context;
    context.screen = &link;
    Battle::BackVelocity = 5;
    Battle::BackDrawEnabled = true;
    Bench::MeasureFrames(state, [&] {
        context.pass = true;
        back->Dispatch(context);
        context.pass = false;
        back->DrawBack(context);
        benchmark::DoNotOptimize(screen.GetPixels());
    });
    Battle::BackDrawEnabled = false;
}
BENCHMARK(BM_BattleBackFrame)->DenseRange(0, 4);

} // namespace
} // namespace QLN
