// The status and training screens on the demo data, for the hero with its
// full cast of weapons: the status screen's reset (sheet and weapon page),
// each training page's reset, and a member change (the sheet, the weapon
// page and the page shown). The reference is BM_MemcpyFrame of the same run.
#include <benchmark/benchmark.h>

#include "bench/party_bench_world.h"
#include "story/intermission/status_screen.h"
#include "story/intermission/training_screen.h"

namespace {

using namespace QLN;

constexpr int PlayerCharacters = Bench::CPartyBenchWorld::PlayerCharacters;

class CStatusBenchWorld : public Bench::CPartyBenchWorld {
public:
    CStatusBenchWorld()
    {
        status.OnInit(party);
        training.OnInit(party);
    }

    CStatusScreen status;
    CTrainingScreen training;
};

CStatusBenchWorld& World()
{
    static CStatusBenchWorld world;
    return world;
}

void StatusScreenReset(benchmark::State& state)
{
    CStatusBenchWorld& world = World();
    for (auto _ : state) world.status.Reset(world.party);
}
BENCHMARK(StatusScreenReset)->Unit(benchmark::kMicrosecond);

void TrainingPageReset(benchmark::State& state)
{
    CStatusBenchWorld& world = World();
    CNode& page = *world.training.GetPages().GetChild(static_cast<int>(state.range(0)));
    for (auto _ : state) page.Reset(world.party);
}
BENCHMARK(TrainingPageReset)->DenseRange(CTrainingScreen::PagePoints, CTrainingScreen::PageWeapons)->Unit(benchmark::kMicrosecond);

// What a step to another member refreshes.
void StatusMemberChange(benchmark::State& state)
{
    CStatusBenchWorld& world = World();
    int selected = 0;
    for (auto _ : state) {
        selected = (selected + 1) % PlayerCharacters;
        world.party.GetVariable(CIntermissionContext::VariableSelected) = selected;
        world.status.Reset(world.party);
        world.training.Reset(world.party);
    }
}
BENCHMARK(StatusMemberChange)->Unit(benchmark::kMicrosecond);

} // namespace
