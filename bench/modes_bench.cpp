// The battle modes' searches beside a frame copy measured in the same run
// (BM_MemcpyFrame): the move-range flood and the attack-range spread, on
// the demo's field map and on an open 64 x 64 map, and one decision of a
// computer unit on each.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/demo_bench_game.h"
#include "framework/config_table.h"
#include "tactics/map/map.h"
#include "tactics/modes/attack_range_mode.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/world/world.h"
#include "tests/tactics/modes/grid_map.h"

namespace {

using namespace QLN;
using namespace QLN::SLG;

constexpr int OpenSize = 64;
const int FieldPlayerCells[] = {78, 77, 90, 79, 66, 89, 91};
constexpr int FieldDeciderCell = 56;

// A world linked to the demo game as the map scene links its own: weapon
// ranges and the computer's decisions read the game's database through it.
class CBenchWorld : public Bench::CDemoBenchGame {
public:
    CBenchWorld() { Link(world); }

    // The field map of the demo tree, read as the map scene reads it.
    void LoadFieldMap()
    {
        map.Load(ConfigTable.GetFileName("MAP_FIELD"));
        world.SetMap(CSmartPointer<Map::CMap>::Link(&map));
    }

    Map::CMap map;
    CWorld world;
};

// A unit with a figure on the cell and two weapons: a sword and a bow.
CUnit& AddArmedUnit(CWorld& world, int id, int side, int cell, int move)
{
    auto unit = std::make_unique<CUnit>();
    unit->id = id;
    unit->side = side;
    unit->position.cell = cell;
    unit->status.battle.move = move;
    unit->status.battle.jump = 2;
    unit->status.battle.hp = 3000 + id;
    unit->SetAI(CreateUnitAI(side == SidePlayer ? AIPlayer : AINormal, 0));
    for (int range : {1, 4}) {
        auto weapon = std::make_unique<CWeaponAction>();
        weapon->weapon.attack = 500 + range;
        weapon->weapon.minRange = range == 1 ? 1 : 2;
        weapon->weapon.maxRange = range;
        weapon->weapon.usableAfterMove = true;
        const int objectId = world.GetVariable(VarNextWeaponId)++;
        world.AddWeapon(objectId, std::move(weapon));
        unit->status.weaponIds.push_back(objectId);
    }
    CUnit& added = *unit;
    world.AddUnit(id, std::move(unit));
    Map::PlaceUnitFigure(world, added);
    return added;
}

void RunFlood(benchmark::State& state, CWorld& world, CUnit& unit)
{
    CMoveRangeMode range;
    range.Prepare(world, unit.side);
    for (auto _ : state) {
        world.GetHighlightSet().insert(unit.position.cell);
        range.Flood(world.GetCell(unit.position.cell), range.GetMovePoints(unit));
        benchmark::DoNotOptimize(world.GetHighlightSet().size());
        world.ClearMoveRange();
    }
}

void BM_MoveFloodField(benchmark::State& state)
{
    CBenchWorld bench;
    bench.LoadFieldMap();
    CUnit& unit = AddArmedUnit(bench.world, 0, SidePlayer, 78, 8);
    RunFlood(state, bench.world, unit);
}
BENCHMARK(BM_MoveFloodField)->Name("BM_MoveFlood/field")->Unit(benchmark::kMicrosecond);

void BM_MoveFloodOpen(benchmark::State& state)
{
    CBenchWorld bench;
    SLG::Testing::GridMap grid(bench.world, std::vector<std::string>(OpenSize, std::string(OpenSize, '1')));
    CUnit& unit = AddArmedUnit(bench.world, 0, SidePlayer, grid.Cell(32, 32), 20);
    RunFlood(state, bench.world, unit);
}
BENCHMARK(BM_MoveFloodOpen)->Name("BM_MoveFlood/open64")->Unit(benchmark::kMicrosecond);

void BM_AttackSpread(benchmark::State& state)
{
    CBenchWorld bench;
    CWorld& world = bench.world;
    SLG::Testing::GridMap grid(world, std::vector<std::string>(OpenSize, std::string(OpenSize, '1')));
    CUnit& unit = AddArmedUnit(world, 0, SidePlayer, grid.Cell(32, 32), 0);
    CWeaponAction weapon;
    weapon.weapon.minRange = 1;
    weapon.weapon.maxRange = 9;
    CAttackRangeMode range;
    range.Prepare(world, unit.side);
    range.SetOrigin(unit.position.cell);
    range.Configure(unit, weapon);
    for (auto _ : state) {
        range.Spread(unit.position.cell, 0, 0);
        benchmark::DoNotOptimize(world.GetHighlightSet().size());
        world.ClearAttackRange();
    }
}
BENCHMARK(BM_AttackSpread)->Unit(benchmark::kMicrosecond);

void RunDecisions(benchmark::State& state, CWorld& world, CUnit& decider)
{
    CUnitAI& ai = *decider.GetAI();
    for (auto _ : state) {
        ai.Decide(decider, world);
        ai.ClearRange(world);
        world.ClearAttackRange();
    }
}

void BM_AiDecideField(benchmark::State& state)
{
    CBenchWorld bench;
    bench.LoadFieldMap();
    CWorld& world = bench.world;
    int id = 0;
    for (int cell : FieldPlayerCells) AddArmedUnit(world, id++, SidePlayer, cell, 5);
    CUnit& decider = AddArmedUnit(world, id, SideEnemy, FieldDeciderCell, 5);
    RunDecisions(state, world, decider);
}
BENCHMARK(BM_AiDecideField)->Name("BM_AiDecide/field")->Unit(benchmark::kMicrosecond);

void BM_AiDecideLarge(benchmark::State& state)
{
    CBenchWorld bench;
    CWorld& world = bench.world;
    SLG::Testing::GridMap grid(world, std::vector<std::string>(OpenSize, std::string(OpenSize, '1')));
    const int deciderCell = grid.Cell(2, 2);
    CUnit& decider = AddArmedUnit(world, 0, SideEnemy, deciderCell, 6);
    // 99 more, scattered over the far half: out of reach, so the decider
    // searches a route to every player unit to approach.
    for (int id = 1; id < 100; ++id) {
        const int cell = grid.Cell(OpenSize / 2 + id % 32, id / 32 * 16 + id % 7);
        AddArmedUnit(world, id, id % 3 == 0 ? SideEnemy : SidePlayer, cell, 5);
    }
    RunDecisions(state, world, decider);
}
BENCHMARK(BM_AiDecideLarge)->Name("BM_AiDecide/large")->Unit(benchmark::kMicrosecond);

} // namespace
