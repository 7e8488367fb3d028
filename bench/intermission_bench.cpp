// The intermission on the demo data with its seven player characters in the
// party: building the scene (OnInit), rebuilding it after a load (Reset), and
// a steady main-menu frame (update and draw) with the mouse over a figure,
// with the allocations it makes. The reference, a memcpy of a 640x480 frame,
// is CopyScreenFrame of the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/allocation_count.h"
#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/name_table.h"
#include "framework/scene_factory.h"
#include "framework/sound/bgm_list.h"
#include "framework/sound/bgm_manager.h"
#include "framework/widgets/fade_layer.h"
#include "platform/folders.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"
#include "story/intermission/intermission_scene.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace QLN;

constexpr int PlayerCharacters = 7;

// A headless game over the demo data with the seven player characters in
// the party of chapter 1; the mouse rests on the first figure.
class CIntermissionBenchWorld {
public:
    CIntermissionBenchWorld()
    {
        CFileAccessor::SetBaseFolder((std::filesystem::path(ExecutableFolder()) / "../demo").string());
        CFileAccessor::SetUserFolder(folder_.Path().string());
        LoadConfigFile(ConfigTable, ConfigXmlFileName);
        BgmNames.LoadIdFile(ConfigTable.GetFileName("BGM_ID"));
        SeNames.LoadIdFile(ConfigTable.GetFileName("SE_ID"));
        auto script = std::make_unique<CInputScript>();
        std::string error;
        script->Parse("1 mouse 100 120\n", error);
        platform_ = CreateHeadlessPlatform(std::move(script));
        CGameMain::RunOptions options;
        options.gameData = CSmartPointer<CGameData>(new CGameDatabase);
        game_ = std::make_unique<CGameMain>(*platform_, device_, options);
        GUI::LoadGuiFile(game_->GetSystemLayout(), ConfigTable.GetFileName("GUI"));
        input_ = std::make_unique<CInputNode>(*platform_, *game_);
        backBuffer_ = CSmartPointer<CFastPlane>::Link(game_->GetScreen().GetSecondary());
        context.game = CSmartPointer<CGameMain>::Link(game_.get());
        context.input = input_.get();
        context.screen = &backBuffer_;
        context.music = &music_;
        CGameDatabase& database = GetGameDatabase(context);
        database.Load();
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
        platform_->PumpEvents();
        context.pass = true;
        input_->Dispatch(context);
        scenes_.Dispatch(context);
        game_->GetFadeLayer()->Dispatch(context);
        context.pass = false;
        scenes_.Dispatch(context);
    }

    CSceneContext context;

private:
    Testing::CTempFolder folder_{"intermission-bench"};
    std::unique_ptr<IPlatform> platform_;
    CSilentSoundDevice device_{1};
    std::unique_ptr<CGameMain> game_;
    std::unique_ptr<CInputNode> input_;
    CSmartPointer<CFastPlane> backBuffer_;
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
    const long before = Bench::CountAllocations();
    long frames = 0;
    for (auto _ : state) {
        world.RunFrame();
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(Bench::CountAllocations() - before) / frames;
}
BENCHMARK(IntermissionMainMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace
