// A battle's file work beside references measured in the same run: the
// demo's first stage file compiled (BM_LoadStageFile) beside a plain read of
// the same file, and the suspend file's bytes for a demo battle of 20 units
// and 40 weapon objects with its campaign, stored (BM_SuspendFileWrite) and
// read, checked and rebuilt (BM_SuspendFileRead), beside a memcpy of as many
// bytes and BM_MemcpyFrame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/demo_battle.h"
#include "bench/demo_bench_game.h"
#include "framework/file/file_accessor.h"
#include "tactics/stage/stage_file.h"
#include "tactics/suspend_file.h"
#include "tactics/world/world.h"

namespace {

using namespace QLN;
using namespace QLN::SLG;

const std::string StageFile = "data1/stage/c01.xml";

void BM_LoadStageFile(benchmark::State& state)
{
    Bench::CDemoBenchGame game;
    for (auto _ : state) {
        CWorld world;
        world.game = game.context.game;
        LoadStageFile(StageFile, world);
        benchmark::DoNotOptimize(world.GetStageProgram().GetMapId());
    }
}
BENCHMARK(BM_LoadStageFile)->Unit(benchmark::kMicrosecond);

void BM_ReadStageFileOnly(benchmark::State& state)
{
    Bench::CDemoBenchGame game;
    for (auto _ : state) {
        CFileAccessor file;
        file.Read(StageFile);
        benchmark::DoNotOptimize(file.GetMemory());
    }
}
BENCHMARK(BM_ReadStageFileOnly)->Unit(benchmark::kMicrosecond);

// A battle of the demo on the first stage: its world is rebuilt from the
// stage file and the game's database, as a resume rebuilds it.
class CSuspendBench {
public:
    CSuspendBench()
    {
        Bench::FillDemoBattle(Database(), world);
        Link(world);
        bytes = StoreSuspendRecords(Database().campaign, world);
    }
    void Link(CWorld& target)
    {
        target.game = game.context.game;
        target.SetStageProgramLoader([&target](CStageProgram&, int) { LoadStageFile(StageFile, target); });
    }
    CGameDatabase& Database() { return GetGameDatabase(game.context); }

    Bench::CDemoBenchGame game;
    CWorld world;
    std::vector<uint8_t> bytes;
};

void BM_SuspendFileWrite(benchmark::State& state)
{
    CSuspendBench bench;
    for (auto _ : state) {
        std::vector<uint8_t> stored = StoreSuspendRecords(bench.Database().campaign, bench.world);
        benchmark::DoNotOptimize(stored.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench.bytes.size()));
}
BENCHMARK(BM_SuspendFileWrite)->Unit(benchmark::kMicrosecond);

void BM_SuspendFileRead(benchmark::State& state)
{
    CSuspendBench bench;
    for (auto _ : state) {
        CCampaign campaign;
        CWorld world;
        bench.Link(world);
        const bool resumed = ReadSuspendRecords(bench.bytes, campaign, world).empty() && world.RebuildAfterLoad();
        if (!resumed) state.SkipWithError("the stored battle did not resume");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench.bytes.size()));
}
BENCHMARK(BM_SuspendFileRead)->Unit(benchmark::kMicrosecond);

void BM_MemcpySuspendBytes(benchmark::State& state)
{
    CSuspendBench bench;
    std::vector<uint8_t> copy(bench.bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bench.bytes.data(), bench.bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bench.bytes.size()));
}
BENCHMARK(BM_MemcpySuspendBytes);

} // namespace
