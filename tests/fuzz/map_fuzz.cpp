// Any bytes as a map file, beside the small fixture map's tiles and sprites;
// then what a battle asks of a map: every cell's place, the view centred on
// it, a figure on it stepping each way through the cell links, one figure
// taken off, and frames with the cursor, the ranges and the grid shown.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/config_table.h"
#include "tactics/map/map.h"
#include "tactics/map/map_switches.h"
#include "tactics/map/unit_figure.h"
#include "fuzz_folder.h"
#include "idle_game.h"
#include "fuzz_screen.h"

namespace {

using namespace QLN;
using namespace QLN::SLG::Map;

// Enough cells to reach every kind of link, few enough to stay fast on a
// file that asks for the largest map.
constexpr std::size_t CellsVisited = 256;

// A screen whose context has the input.
Fuzz::CFuzzScreen& Screen()
{
    static Fuzz::CIdleGame game;
    static Fuzz::CFuzzScreen screen;
    screen.Context().input = game.Input();
    return screen;
}

// The cell's place, the view centred on it, its ranges marked and a figure
// of its own on it.
CUnitFigureNode& VisitCell(CMap& map, CMapCell& cell)
{
    int x = 0, y = 0;
    map.GetCellPosition(cell.index, x, y, true);
    map.CenterOnCell(cell.index);
    if (CMapCellMarker* marker = cell.GetMarker()) {
        marker->moveRange = cell.index % 2 == 0 ? 1 : -1;
        marker->attackRange = 1;
    }
    auto figure = std::make_unique<CUnitFigureNode>(cell.index);
    CUnitFigureNode& placed = *figure;
    cell.AddChild(std::move(figure), CMapCell::FigureKey);
    return placed;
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
    std::vector<CUnitFigureNode*> figures;
    for (int index = 0; index < map.GetCellCount() && figures.size() < CellsVisited; ++index)
        if (CMapCell* cell = map.GetCell(index)) figures.push_back(&VisitCell(map, *cell));
    // Every figure steps each way in turn through the cell links.
    for (int direction = DirectionTop; direction <= DirectionRight; ++direction) {
        for (CUnitFigureNode* figure : figures) figure->SetState(direction);
        Screen().RunFrames(map, 2);
    }
    if (!figures.empty()) RemoveUnitFigure(map, figures.front()->GetUnitId());
    Screen().RunFrames(map, 1);
    return 0;
}
