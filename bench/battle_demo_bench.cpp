// The battle demo of the heaviest fixture exchange (counter first, support
// defence, support attack, cut-ins, the throne hall), built as --exchange
// builds it over the demo data: one update and draw of the scene
// (BM_BattleDemoFrame, beside BM_MemcpyFrame of the same run, with the worst
// frame's CPU time and the allocations of the frames after the start), the scene's start with its files
// and composition (BM_BattleDemoStart) beside a plain read of the same
// files' bytes (BM_BattleDemoFilesRead).
#include <benchmark/benchmark.h>

#include <memory>
#include <regex>
#include <set>
#include <string>

#include "app/exchange_builder.h"
#include "app/exchange_file.h"
#include "battle/demo/battle_demo.h"
#include "bench/allocation_count.h"
#include "bench/demo_bench_game.h"
#include "framework/file/file_accessor.h"
#include "framework/file/list_loader.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/unit.h"
#include "tactics/world/world.h"

namespace {

using namespace QLN;

const std::string HeaviestExchange = std::string(QLN_FIXTURES) + "/battle/exchanges/heaviest.txt";
constexpr const char* ThroneHall = "BACK_KOHJO_IN";

class CDemoBench : public Bench::CDemoBenchGame {
public:
    CDemoBench()
    {
        world_.game = context.game;
        context.exchange = CSmartPointer<CBattleExchange>::Link(&exchange_);
        world_.exchange = context.exchange;
        std::string error;
        if (!ReadExchangeFile(HeaviestExchange, file_, error) || !BuildExchange(file_, world_, exchange_, error))
            failure = error;
    }

    // A new demo, started as the scene manager starts it.
    std::unique_ptr<Demo::CBattleDemo> Start()
    {
        auto demo = std::make_unique<Demo::CBattleDemo>();
        demo->OnInit(context);
        return demo;
    }

    // Both passes and the fade layer, as the frame loop runs them.
    void RunFrame(Demo::CBattleDemo& demo)
    {
        context.pass = true;
        demo.Dispatch(context);
        Game().GetFadeLayer()->Dispatch(context);
        context.pass = false;
        demo.Dispatch(context);
        Game().GetFadeLayer()->Dispatch(context);
    }

    // Whether the demo has asked to return: it has faded out.
    static bool Ended(const Demo::CBattleDemo& demo, CGameMain& game)
    {
        return demo.GetState() == Demo::CBattleDemo::StateFadingOut && !game.GetFadeLayer()->IsFading();
    }

    const CBattleExchange& Exchange() const { return exchange_; }
    std::string failure;

private:
    CExchangeFile file_;
    CBattleExchange exchange_;
    SLG::CWorld world_;
};

// A file and, for a symbol file, its sprite definition and the pictures its
// picture list names.
void AddWithPictures(const std::string& fileName, std::set<std::string>& files)
{
    if (fileName.empty() || !files.insert(fileName).second) return;
    CFileAccessor file;
    if (file.Read(fileName) != ReadResult::Loaded) return;
    const std::string text(reinterpret_cast<const char*>(file.GetMemory()), file.GetSize());
    static const std::regex named("<(?:spritedef|planeloader) src=\"([^\"]+)\"");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), named); match != std::sregex_iterator(); ++match) {
        const std::string listed = ConfigTable.GetFileName((*match)[1].str());
        if (!listed.ends_with(".txt")) {
            AddWithPictures(listed, files);
            continue;
        }
        files.insert(listed);
        CListLoader pictures;
        pictures.ReadListFile(listed, false);
        for (const auto& [number, entry] : pictures.GetEntries()) files.insert(entry.fileName);
    }
}

// The files the demo's start reads: each participant's pose, weapon and
// message files, the cut-ins and the background with their pictures.
std::set<std::string> DemoFiles(const CBattleExchange& exchange)
{
    std::set<std::string> files;
    for (const CBattleRecord& record : exchange.records) {
        if (record.unit) AddWithPictures(ConfigTable.GetFileNameById(record.unit->status.demoSymbolId), files);
        if (record.action.weapon)
            AddWithPictures(ConfigTable.GetFileNameById(record.action.weapon->weapon.demoSymbolId), files);
        for (int message : {record.action.messageFileId, record.reaction.messageFileId})
            AddWithPictures(ConfigTable.GetFileNameById(message), files);
    }
    AddWithPictures(ConfigTable.GetFileName("DEMO_ABILITY"), files);
    for (const char* suffix : {"", "_SPRITE", "_PLANE", "_IMAGE"})
        AddWithPictures(ConfigTable.GetFileName(std::string(ThroneHall) + suffix), files);
    return files;
}

void BM_BattleDemoFrame(benchmark::State& state)
{
    CDemoBench bench;
    if (!bench.failure.empty()) state.SkipWithError(bench.failure.c_str());
    std::unique_ptr<Demo::CBattleDemo> demo;
    Bench::CFrameMeter meter;
    for (auto _ : state) {
        if (!demo || CDemoBench::Ended(*demo, bench.Game())) {
            state.PauseTiming();
            demo.reset();
            demo = bench.Start();
            state.ResumeTiming();
        }
        meter.Measure([&] { bench.RunFrame(*demo); });
    }
    meter.Report(state);
}
BENCHMARK(BM_BattleDemoFrame)->Unit(benchmark::kMicrosecond);

void BM_BattleDemoStart(benchmark::State& state)
{
    CDemoBench bench;
    if (!bench.failure.empty()) state.SkipWithError(bench.failure.c_str());
    for (auto _ : state) {
        std::unique_ptr<Demo::CBattleDemo> demo = bench.Start();
        state.PauseTiming();
        demo.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BattleDemoStart)->Unit(benchmark::kMillisecond);

void BM_BattleDemoFilesRead(benchmark::State& state)
{
    CDemoBench bench;
    if (!bench.failure.empty()) state.SkipWithError(bench.failure.c_str());
    const std::set<std::string> files = DemoFiles(bench.Exchange());
    size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& name : files) {
            CFileAccessor file;
            if (file.Read(name) == ReadResult::Loaded) bytes += file.GetSize();
            benchmark::DoNotOptimize(file.GetMemory());
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_BattleDemoFilesRead)->Unit(benchmark::kMillisecond);

} // namespace
