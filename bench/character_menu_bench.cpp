// The character menu on the demo data over the whole player cast: a step to
// the next member (the whole menu's reset), and frames of each page while it
// only shows, with their allocations. The reference is BM_MemcpyFrame of the
// same run.
#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "bench/party_bench_world.h"
#include "story/intermission/character_menu.h"
#include "story/intermission/training_screen.h"

namespace {

using namespace QLN;

class CMenuBenchWorld : public Bench::CPartyBenchWorld {
public:
    CMenuBenchWorld()
    {
        menu.OnInit(party);
        menu.Reset(party);
    }

    // Both passes, as the frame loop runs them.
    void RunFrame()
    {
        ReadInput();
        party.pass = true;
        menu.Dispatch(party);
        party.pass = false;
        menu.Dispatch(party);
    }

    CIntermissionSubMenu menu;
};

CMenuBenchWorld& World()
{
    static CMenuBenchWorld world;
    return world;
}

// ▶: the summary with its portrait, the battle status, the status screen's
// two pages, the training page shown and the item screen.
void CharacterMenuStep(benchmark::State& state)
{
    CMenuBenchWorld& world = World();
    world.menu.GetPages().SetState(CIntermissionSubMenu::PageTraining);
    for (auto _ : state) {
        world.menu.SetState(CIntermissionSubMenu::StateNext);
        world.menu.Update(world.party);
    }
}
BENCHMARK(CharacterMenuStep)->Unit(benchmark::kMicrosecond);

// Arguments: the menu's page, then for the training page the training page.
void CharacterMenuFrame(benchmark::State& state)
{
    CMenuBenchWorld& world = World();
    world.menu.GetPages().SetState(static_cast<int>(state.range(0)));
    auto& training = dynamic_cast<CTrainingScreen&>(*world.menu.GetPages().GetChild(CIntermissionSubMenu::PageTraining));
    training.GetPages().SetState(static_cast<int>(state.range(1)));
    world.menu.Reset(world.party);
    Bench::MeasureFrames(state, [&world] { world.RunFrame(); });
}
BENCHMARK(CharacterMenuFrame)
    ->Args({CIntermissionSubMenu::PageStatus, 0})
    ->Args({CIntermissionSubMenu::PageTraining, CTrainingScreen::PagePoints})
    ->Args({CIntermissionSubMenu::PageTraining, CTrainingScreen::PageMoney})
    ->Args({CIntermissionSubMenu::PageTraining, CTrainingScreen::PageAbilities})
    ->Args({CIntermissionSubMenu::PageTraining, CTrainingScreen::PageWeapons})
    ->Args({CIntermissionSubMenu::PageItems, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
