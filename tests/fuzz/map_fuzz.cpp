// Any bytes as a map file, beside the small fixture map's tiles and sprites;
// then what a battle asks of a map: every cell's place, the view centred on
// it, a figure stepping each way from it through the cell links, and frames
// with the cursor, the ranges and the grid shown.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "framework/config_table.h"
#include "tactics/map/map.h"
#include "tactics/map/map_switches.h"
#include "tactics/map/unit_figure.h"
#include "fuzz_folder.h"
#include "fuzz_screen.h"

namespace {

using namespace QLN;
using namespace QLN::SLG::Map;

// Enough cells to reach every kind of link, few enough to stay fast on a
// file that asks for the largest map.
constexpr int CellsVisited = 256;

void VisitCell(CMap& map, CMapCell& cell)
{
    int x = 0, y = 0;
    map.GetCellPosition(cell.index, x, y, true);
    map.CenterOnCell(cell.index);
    if (CMapCellMarker* marker = cell.GetMarker()) {
        marker->moveRange = cell.index % 2 == 0 ? 1 : -1;
        marker->attackRange = 1;
    }
    auto figure = std::make_unique<CUnitFigureNode>(cell.index);
    CUnitFigureNode& walker = *figure;
    cell.AddChild(std::move(figure), CMapCell::FigureKey);
    Fuzz::CFuzzScreen screen;
    for (int direction = DirectionTop; direction <= DirectionRight; ++direction) {
        walker.SetState(direction);
        screen.RunFrames(map, 1);
    }
    RemoveUnitFigure(map, cell.index);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool configured = [] {
        std::filesystem::copy(QLN_FIXTURES "/map/data1", Fuzz::Folder().Path() / "data1",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        LoadConfigFile(ConfigTable, ConfigXmlFileName);
        MapCursorEnabled = ShowMoveRange = ShowAttackRange = ShowGrid = true;
        return true;
    }();
    (void)configured;
    Fuzz::Folder().Put("data1/fuzz_map.xml", data, size);

    CMap map;
    map.Load("data1/fuzz_map.xml");
    int visited = 0;
    for (int index = 0; index < map.GetCellCount() && visited < CellsVisited; ++index)
        if (CMapCell* cell = map.GetCell(index)) {
            VisitCell(map, *cell);
            ++visited;
        }
    Fuzz::CFuzzScreen().RunFrames(map, 2);
    return 0;
}
