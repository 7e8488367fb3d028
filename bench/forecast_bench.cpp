// The battle forecast (mode 16) on the demo's field map: opening it (the
// entries, the nine windows filled, the supports searched, the first frame
// drawn with its texts rendered), and one steady frame while it waits for a
// choice, with its allocations. The reference is BM_MemcpyFrame of the same
// run; the opening should take well under a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "battle/forecast/battle_forecast_mode.h"
#include "bench/allocation_count.h"
#include "bench/demo_bench_game.h"
#include "tactics/map/map.h"
#include "tactics/map/map_cell.h"
#include "tactics/map/unit_figure.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"

namespace {

using namespace QLN;
using namespace QLN::SLG;

constexpr int HeroCell = 78;

class CForecastBench : public Bench::CDemoBenchGame {
public:
    CForecastBench()
    {
        Link(world);
        world.exchange = exchange;
        map->Load(ConfigTable.GetFileName("MAP_FIELD"));
        world.SetMap(map);
        const auto& heroNeighbours = world.GetCell(HeroCell)->terrain.neighbours;
        CUnit& hero = AddUnit(0, "PLAYER_VESTOR", SidePlayer, HeroCell);
        CUnit& soldier = AddUnit(1, "ENEMY_SOLDIER", SideEnemy, heroNeighbours[Map::DirectionRight]);
        // Two support attack candidates and a support defender.
        AddUnit(2, "ALLY_ISOLD", SidePlayer, heroNeighbours[Map::DirectionTop]).status.supportAttacks = 1;
        AddUnit(3, "PLAYER_LIMERA", SidePlayer, heroNeighbours[Map::DirectionLeft]).status.supportAttacks = 1;
        const auto& soldierNeighbours = world.GetCell(soldier.position.cell)->terrain.neighbours;
        AddUnit(4, "ENEMY_SOLDIER", SideEnemy, soldierNeighbours[Map::DirectionRight]).status.supportDefences = 1;
        world.GetVariable(VarSide) = SidePlayer;
        world.GetVariable(VarActingUnit) = hero.id;
        world.GetVariable(VarTargetUnit) = soldier.id;
        world.GetVariable(VarWeapon) = hero.status.weaponIds.front();
        world.GetCell(soldier.position.cell)->GetMarker()->attackRange = 1;
        forecast.Reset(world);
    }
    ~CForecastBench()
    {
        world.ClearUnits();
        world.ClearWeapons();
    }

    // One frame of the forecast alone: input, update, draw.
    void RunFrame()
    {
        ReadInput();
        world.pass = true;
        forecast.Dispatch(world);
        world.pass = false;
        forecast.Dispatch(world);
    }

    CWorld world;
    CSmartPointer<CBattleExchange> exchange{new CBattleExchange};
    CSmartPointer<Map::CMap> map{new Map::CMap};
    Battle::CBattleForecastMode forecast;

private:
    // The unit as the spawn mode makes it, with its weapon objects and figure.
    CUnit& AddUnit(int id, const char* character, int side, int cell)
    {
        CGameDatabase& database = world.GetDatabase();
        auto unit = std::make_unique<CUnit>();
        unit->id = id;
        unit->side = side;
        unit->position.cell = cell;
        const int characterId = CharaIdNames.Find(character);
        database.charas.SetupUnit(unit->status, characterId, *database.campaign.GetProgress(characterId, true), 0);
        unit->SetAI(CreateUnitAI(side == SidePlayer ? AIPlayer : AINormal, 0));
        world.RefreshUnit(*unit);
        for (int& weaponId : unit->status.weaponIds) {
            const CWeapon* record = database.weapons.Find(weaponId);
            if (record == nullptr) continue;
            std::unique_ptr<CWeaponAction> object = CreateWeaponAction(record->kind);
            object->weaponId = weaponId;
            object->weapon.CopyFrom(*record);
            weaponId = world.GetVariable(VarNextWeaponId)++;
            world.AddWeapon(weaponId, std::move(object));
        }
        CUnit& added = *unit;
        world.AddUnit(id, std::move(unit));
        Map::PlaceUnitFigure(world, added);
        return added;
    }
};

CForecastBench& Bench()
{
    static CForecastBench bench;
    return bench;
}

void BM_ForecastOpen(benchmark::State& state)
{
    CForecastBench& bench = Bench();
    int& side = bench.world.GetVariable(VarSide);
    for (auto _ : state) {
        // The columns change places each time, so every text is rendered anew.
        side = side == SidePlayer ? SideEnemy : SidePlayer;
        bench.forecast.OnInit(bench.world);
        bench.RunFrame();
    }
    side = SidePlayer;
}
BENCHMARK(BM_ForecastOpen)->Unit(benchmark::kMicrosecond);

void BM_ForecastSteadyFrame(benchmark::State& state)
{
    CForecastBench& bench = Bench();
    bench.forecast.OnInit(bench.world);
    // Past the pointer's glide: the forecast waits for a choice.
    for (int frame = 0; frame <= Battle::CBattleForecastMode::GlideFrames; ++frame) bench.RunFrame();
    if (bench.forecast.GetState() != Battle::ForecastWaiting) state.SkipWithError("the forecast does not wait");
    Bench::MeasureFrames(state, [&bench] { bench.RunFrame(); });
}
BENCHMARK(BM_ForecastSteadyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
