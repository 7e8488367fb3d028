// The battle's two heavy moments beside a frame copy measured in the same
// run (BM_MemcpyFrame): storing and loading the world half of the suspend
// file for a demo battle of 20 units and 40 weapon objects, and one draw
// pass of the demo's field map with every overlay and 12 figures.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/demo_battle.h"
#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/draw/gui_library.h"
#include "framework/file/file_accessor.h"
#include "framework/scenes/data_load_scene.h"
#include "platform/folders.h"
#include "tactics/map/map.h"
#include "tactics/map/map_switches.h"
#include "tactics/map/unit_figure.h"
#include "tactics/world/world.h"

namespace {

using namespace QLN;
using namespace QLN::SLG;
using namespace QLN::Bench;

constexpr int FigureCount = 12;

void BM_WorldStoreLoad(benchmark::State& state, bool storing)
{
    CGameDatabase database;
    LoadDemoDatabase(database);
    CWorld world;
    FillDemoBattle(database, world);
    CSerializer stored;
    stored.SerializeObject(world);
    const std::vector<uint8_t> bytes = stored.GetBuffer();
    CSerializer serializer;
    for (auto _ : state) {
        serializer.SetStoring(storing);
        if (!storing) serializer.GetBuffer() = bytes;
        CWorld target;
        serializer.SerializeObject(storing ? world : target);
        benchmark::DoNotOptimize(serializer.GetBuffer().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK_CAPTURE(BM_WorldStoreLoad, store, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorldStoreLoad, load, false)->Unit(benchmark::kMicrosecond);

// The field map centred on its start with every cell in the move range,
// the grid, the cursor on one cell and twelve figures of the demo cast.
void BM_MapDraw(benchmark::State& state)
{
    CGameDatabase database;
    LoadDemoDatabase(database);
    GUI::CGuiLibrary systemLayout;
    GUI::LoadGuiFile(systemLayout, ConfigTable.GetFileName("GUI"));
    constexpr int FirstBadgeGraphic = 201;
    for (int badge = 0; badge < UnitBadgeCount; ++badge)
        UnitBadges[badge] = MakeLayoutSprite(systemLayout, FirstBadgeGraphic + badge, 0, 0);

    CFastPlane screen(640, 480);
    CSmartPointer<CFastPlane> screenLink = CSmartPointer<CFastPlane>::Link(&screen);
    CWorld world;
    world.screen = &screenLink;
    Map::CMap map;
    map.Load(ConfigTable.GetFileName("MAP_FIELD"));
    world.SetMap(CSmartPointer<Map::CMap>::Link(&map));
    FillDemoBattle(database, world);
    for (int id = 0; id < FigureCount; ++id) {
        CUnit& unit = *world.GetUnit(id);
        unit.position.cell = 54 + id % 6 + id / 6 * 12;
        unit.position.facing = id % 4;
        unit.position.state = id % 5;
        LoadSymbolFile(unit.GetSymbols(), ConfigTable.GetFileNameById(unit.status.mapSymbolId));
        Map::PlaceUnitFigure(world, unit);
    }
    for (int index = 0; index < map.GetCellCount(); ++index) map.GetCell(index)->GetMarker()->moveRange = 1;
    map.GetCell(78)->GetMarker()->SetState(CButton::StateHover);
    Map::MapCursorEnabled = Map::ShowMoveRange = Map::ShowGrid = true;

    world.pass = false;
    for (auto _ : state) {
        map.Dispatch(world);
        benchmark::ClobberMemory();
    }
    DeleteUnitBadges();
}
BENCHMARK(BM_MapDraw)->Unit(benchmark::kMicrosecond);

} // namespace
