// Start-up on the demo data: from an empty process state to the title's first
// frame (the logo clicked away as soon as it takes input), and the database
// load of the data-load scene alone, beside a plain read of the same files.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/scene_registry.h"
#include "database/game_database.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "platform/folders.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"
#include "tests/support/database_start.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace QLN;

std::string DemoFolder() { return ExecutableFolder() + "../demo"; }

// The logo takes input once its 30-frame fade-in is over.
constexpr const char* ClickThroughLogo = "36 tap left\n";

void StartUpToFirstTitleFrame(benchmark::State& state)
{
    CFileAccessor::SetBaseFolder(DemoFolder());
    const Testing::CTempFolder userFolder("startup-bench");
    CFileAccessor::SetUserFolder(userFolder.Path().string());
    for (auto _ : state) {
        Testing::ForgetLoadedNames();
        auto script = std::make_unique<CInputScript>();
        std::string error;
        script->Parse(ClickThroughLogo, error);
        auto platform = CreateHeadlessPlatform(std::move(script));
        CGameMain::RunOptions options;
        options.gameData = MakeGameData();
        bool titleMade = false;
        CSmartPointer<CSceneFactory> scenes = MakeSceneFactory();
        options.sceneFactory = CSmartPointer<CSceneFactory>(new CSceneFactory);
        for (int type = 0; type < SceneTypeCount; ++type)
            options.sceneFactory->Register(type, [scenes, type, &titleMade] {
                CSmartPointer<CCompositeNode> scene;
                scenes->Create(scene, type);
                titleMade = titleMade || type == SceneTitle;
                return scene;
            });
        // The frame that made the title has drawn its first picture.
        options.afterFrame = [&titleMade](int, CGameMain& game) {
            if (titleMade) game.CloseApp();
        };
        auto sound = CreateSilentSoundDevice();
        CGameApp app(*platform, *sound, options);
        RunApplication(app);
    }
}
BENCHMARK(StartUpToFirstTitleFrame)->Unit(benchmark::kMillisecond);

void DataLoadScene(benchmark::State& state)
{
    CFileAccessor::SetBaseFolder(DemoFolder());
    for (auto _ : state) {
        state.PauseTiming();
        Testing::PrepareDatabaseLoad();
        state.ResumeTiming();
        CGameDatabase database;
        database.Load();
        benchmark::DoNotOptimize(database.scenarios.scenarios.size());
    }
}
BENCHMARK(DataLoadScene)->Unit(benchmark::kMicrosecond);

// The reference: reading the scenario file's bytes with the standard library.
void ReadScenarioFileBytes(benchmark::State& state)
{
    const std::string path = DemoFolder() + "/data1/database/scenario.xml";
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(ReadScenarioFileBytes)->Unit(benchmark::kMicrosecond);

} // namespace
