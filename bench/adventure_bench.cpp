// The adventure scene on the demo data: compiling the demo's longest script
// and a generated 1,000-message one, beside a plain read of the same file;
// one frame (update and draw) with the background, both windows and a
// three-line message, beside a memcpy of a 640x480 frame, with the worst
// frame and the allocations the frames make; and one message set on a window.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/name_table.h"
#include "framework/scene_factory.h"
#include "framework/widgets/fade_layer.h"
#include "platform/folders.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"
#include "platform/text_codec.h"
#include "story/adventure/adv_parser.h"
#include "story/adventure/adv_program.h"
#include "story/adventure/adv_scene.h"
#include "tests/support/temp_folder.h"

#include "bench/allocation_count.h"
#include "bench/demo_bench_game.h"

namespace {

using namespace QLN;

const std::string Msg = "<msg side=\"LEFT\" chara=\"PLAYER_VESTOR\" face=\"DEFAULT\">";

std::string Script(const std::string& main)
{
    return ToCp932("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<adv>\r\n<backdef src=\"ADV_BACK\"/>\r\n<main>\r\n"
                   + main + "</main>\r\n</adv>\r\n");
}

// A headless game over a copy of the demo's configuration and adventure
// folder, with the generated scripts beside them; the database loaded.
class CAdventureBenchWorld : public Bench::CDemoBenchGame {
public:
    CAdventureBenchWorld() : folder_("adventure-bench")
    {
        const std::filesystem::path demo = DemoFolder();
        CFileAccessor::SetUserFolder(folder_.Path().string());
        std::filesystem::copy(demo / "data1", folder_.Path() / "data1", std::filesystem::copy_options::recursive);
        std::string messages;
        for (int index = 0; index < 1000; ++index)
            messages += Msg + "港の朝は静かだ。\\n二行目の言葉。</msg>\r\n<wait kind=\"INPUT\"/>\r\n";
        folder_.Put("data1/adv/thousand.xml", Script(messages));
        folder_.Put("data1/adv/frame.xml",
                    Script("<back id=\"ROOM\"/><state side=\"LEFT\" ctrl=\"VISIBLE\"/><state side=\"RIGHT\" ctrl=\"VISIBLE\"/>"
                           "<msg side=\"RIGHT\" chara=\"PLAYER_LIMERA\" face=\"SMILE\">おはよう。</msg>" + Msg
                           + "潮の匂いがする。\\n今日もこの港は静かだな。\\n船が出るのは昼過ぎだ。</msg><wait kind=\"INPUT\"/>"));
        CFileAccessor::SetBaseFolder(folder_.Path().string());
    }

    std::string PathOf(const std::string& name) const { return (folder_.Path() / name).string(); }

    // An adventure scene of the step file, run until it waits for input.
    void StartScene(const std::string& file)
    {
        CScenario& scenario = GetGameDatabase(context).scenarios.scenarios[0];
        scenario.stepFiles = {{0, file}};
        context.scenario = CSmartPointer<CScenario>::Link(&scenario);
        context.PushValue(0);
        scenes_.Call(SceneAdventure, true);
        for (int frame = 0; frame < 10; ++frame) RunFrame();
    }

    void RunFrame()
    {
        context.pass = true;
        scenes_.Dispatch(context);
        Game().GetFadeLayer()->Dispatch(context);
        context.pass = false;
        scenes_.Dispatch(context);
    }

private:
    Testing::CTempFolder folder_;
    CSmartPointer<CSceneFactory> factory_ = [] {
        CSmartPointer<CSceneFactory> factory(new CSceneFactory);
        factory->Register(SceneAdventure, [] { return CSmartPointer<CCompositeNode>(new CAdvScene); });
        return factory;
    }();
    CSceneManager scenes_{factory_};
};

CAdventureBenchWorld& World()
{
    static CAdventureBenchWorld world;
    return world;
}

void CompileScript(benchmark::State& state, const char* file)
{
    CAdventureBenchWorld& world = World();
    for (auto _ : state) {
        CAdvContext context;
        context.game = world.context.game;
        CAdvProgram program;
        LoadAdvFile(program, file, context);
        benchmark::DoNotOptimize(program.GetFunctionNames().Find("MAIN"));
    }
}
BENCHMARK_CAPTURE(CompileScript, LongestDemoScript, "data1/adv/c01_open.xml")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CompileScript, ThousandMessages, "data1/adv/thousand.xml")->Unit(benchmark::kMicrosecond);

// The reference: the same files' bytes read with the standard library.
void ReadScriptBytes(benchmark::State& state, const char* file)
{
    const std::string path = World().PathOf(file);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK_CAPTURE(ReadScriptBytes, LongestDemoScript, "data1/adv/c01_open.xml")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadScriptBytes, ThousandMessages, "data1/adv/thousand.xml")->Unit(benchmark::kMicrosecond);

void AdventureFrame(benchmark::State& state)
{
    CAdventureBenchWorld& world = World();
    world.StartScene("data1/adv/frame.xml");
    Bench::MeasureFrames(state, [&world] { world.RunFrame(); });
}
BENCHMARK(AdventureFrame)->Unit(benchmark::kMicrosecond);

// The reference: copying one 640x480 frame of 32-bit pixels.
void CopyScreenFrame(benchmark::State& state)
{
    std::vector<uint32_t> from(640 * 480, 0x123456);
    std::vector<uint32_t> to(640 * 480);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(CopyScreenFrame)->Unit(benchmark::kMicrosecond);

void SetMessage(benchmark::State& state)
{
    CAdventureBenchWorld& world = World();
    CMessageWindow window;
    window.OnInit(world.context);
    const std::string text = ToCp932("潮の匂いがする。\n今日もこの港は静かだな。\n船が出るのは昼過ぎだ。");
    for (auto _ : state) window.SetMessage(0, 0, text, false, world.context);
}
BENCHMARK(SetMessage)->Unit(benchmark::kMicrosecond);

} // namespace
