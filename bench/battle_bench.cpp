// One whole exchange (attack, counter, support defence with its discarded
// resolution, support attack) resolved on a small world, beside eight draws
// of a Mersenne Twister, about what the exchange itself draws, measured in
// the same run (BM_EightTwisterDraws).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "battle/forecast/battle_forecast_mode.h"
#include "battle/formulas/battle_formulas.h"
#include "bench/allocation_count.h"
#include "bench/demo_bench_game.h"
#include "tactics/world/world.h"

namespace {

using namespace QLN;
using namespace QLN::Battle;
using Role = CBattleExchange::Role;

void BM_EightTwisterDraws(benchmark::State& state)
{
    std::mt19937 twister(1);
    for (auto _ : state) {
        uint32_t sum = 0;
        for (int draw = 0; draw < 8; ++draw) sum += static_cast<uint32_t>(twister()) % 100;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EightTwisterDraws);

// Units 1 and 3 against 2 and 4, every strike a sure hit on units that
// survive it, so each exchange takes every step.
void BM_RunExchange(benchmark::State& state)
{
    Bench::CDemoBenchGame game;
    SLG::CWorld world;
    world.game = game.context.game;
    CBattleExchange exchange;
    world.exchange = CSmartPointer<CBattleExchange>::Link(&exchange);
    for (int id = 1; id <= 4; ++id) {
        auto unit = std::make_unique<SLG::CUnit>();
        unit->id = id;
        unit->side = id % 2 == 1 ? SLG::SidePlayer : SLG::SideEnemy;
        unit->status.battle.hp = 1000000;
        unit->status.battle.en = 100;
        unit->status.fund.strength = 150;
        unit->status.spiritFlags.flags[SpiritSureHit] = true;
        world.AddUnit(id, std::move(unit));
    }
    for (int object = 0; object < 3; ++object) {
        std::unique_ptr<CWeaponAction> weapon = CreateWeaponAction(WeaponKind::FIGHT);
        weapon->weapon.attack = 1000;
        world.AddWeapon(object, std::move(weapon));
    }
    CBattleForecastMode mode;
    ParticipantEntries& entries = mode.GetEntries();
    entries[Role::Attacker] = {1, 0, 100, 0};
    entries[Role::Defender] = {2, 1, 100, 0};
    entries[Role::SupportAttacker] = {3, 2, 100, 0};
    entries[Role::SupportDefender] = {4, CParticipantEntry::Evade, 0, 0};
    const long before = Bench::CountAllocations();
    for (auto _ : state) {
        mode.RunExchange(world);
        benchmark::DoNotOptimize(exchange.records[Role::SupportAttacker].action.damage);
    }
    state.counters["allocations_per_exchange"] =
        static_cast<double>(Bench::CountAllocations() - before) / static_cast<double>(state.iterations());
    world.ClearUnits();
    world.ClearWeapons();
}
BENCHMARK(BM_RunExchange);

} // namespace
