// The frame loop's own cost: a headless game with an empty scene, frame after
// frame, beside a plain copy of one 640x480 frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"
#include "tests/support/database_start.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace QLN;

class CEmptyScene : public CScene {};

void FrameLoop(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    // The game saves its settings at exit; keep them out of the working folder.
    const Testing::CTempFolder userFolder("frame-loop-bench");
    CFileAccessor::SetUserFolder(userFolder.Path().string());
    for (auto _ : state) {
        Testing::ForgetLoadedNames();
        auto platform = CreateHeadlessPlatform(nullptr);
        CGameMain::RunOptions options;
        options.sceneFactory = CSmartPointer<CSceneFactory>(new CSceneFactory);
        options.sceneFactory->Register(SceneDataLoad, [] { return CSmartPointer<CCompositeNode>(new CEmptyScene); });
        options.afterFrame = [frames](int frame, CGameMain& game) {
            if (frame >= frames) game.CloseApp();
        };
        auto sound = CreateSilentSoundDevice();
        CGameApp app(*platform, *sound, options);
        RunApplication(app);
    }
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(FrameLoop)->Arg(1000)->Unit(benchmark::kMillisecond);

void CopyOneFrame(benchmark::State& state)
{
    std::vector<uint32_t> source(640 * 480, 0xFF102030u), target(640 * 480);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CopyOneFrame);

} // namespace
