// The intermission on the demo data with its seven player characters in the
// party: building the scene (OnInit), rebuilding it after a load (Reset), and
// a steady main-menu frame (update and draw) with the mouse over a figure,
// with the worst frame and the allocations the frames make. The reference, a memcpy of a 640x480 frame,
// is CopyScreenFrame of the same run.
#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "bench/demo_bench_game.h"
#include "framework/scene_factory.h"
#include "framework/sound/bgm_list.h"
#include "framework/sound/bgm_manager.h"
#include "framework/widgets/fade_layer.h"
#include "story/intermission/intermission_scene.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace QLN;

constexpr int PlayerCharacters = 7;

// The demo game with the seven player characters in the party of chapter
// 1; the mouse rests on the first figure.
class CIntermissionBenchWorld : public Bench::CDemoBenchGame {
public:
    CIntermissionBenchWorld() : CDemoBenchGame("1 mouse 100 120\n")
    {
        CFileAccessor::SetUserFolder(folder_.Path().string());
        context.music = &music_;
        CGameDatabase& database = GetGameDatabase(context);
        database.campaign.Reset();
        for (int chara = 0; chara < PlayerCharacters; ++chara) {
            database.campaign.party.insert(chara);
            database.campaign.GetProgress(chara, true);
        }
        context.scenario = CSmartPointer<CScenario>::Link(database.scenarios.Find(0));
        factory_->Register(SceneIntermission, [] { return CSmartPointer<CCompositeNode>(new CIntermissionScene); });
    }

    // The intermission opened and settled after its fade-in.
    void OpenIntermission()
    {
        scenes_.Call(SceneIntermission, false);
        for (int frame = 0; frame < 40; ++frame) RunFrame();
    }
    void RunFrame()
    {
        ReadInput();
        scenes_.Dispatch(context);
        Game().GetFadeLayer()->Dispatch(context);
        context.pass = false;
        scenes_.Dispatch(context);
    }

private:
    Testing::CTempFolder folder_{"intermission-bench"};
    CBgmManager music_{CSmartPointer<CBgmList>(new CBgmList)};
    CSmartPointer<CSceneFactory> factory_{new CSceneFactory};
    CSceneManager scenes_{factory_};
};

CIntermissionBenchWorld& World()
{
    static CIntermissionBenchWorld world;
    return world;
}

void IntermissionOnInit(benchmark::State& state)
{
    CIntermissionBenchWorld& world = World();
    for (auto _ : state) {
        CIntermissionScene scene;
        scene.OnInit(world.context);
        benchmark::DoNotOptimize(scene.Party().partyList.data());
    }
}
BENCHMARK(IntermissionOnInit)->Unit(benchmark::kMicrosecond);

void IntermissionResetAfterLoad(benchmark::State& state)
{
    CIntermissionBenchWorld& world = World();
    CIntermissionScene scene;
    scene.OnInit(world.context);
    for (auto _ : state) {
        scene.Reset(world.context);
        benchmark::DoNotOptimize(scene.Party().partyList.data());
    }
}
BENCHMARK(IntermissionResetAfterLoad)->Unit(benchmark::kMicrosecond);

void IntermissionMainMenuFrame(benchmark::State& state)
{
    CIntermissionBenchWorld& world = World();
    world.OpenIntermission();
    Bench::MeasureFrames(state, [&world] { world.RunFrame(); });
}
BENCHMARK(IntermissionMainMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace
