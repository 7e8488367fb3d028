// A battle map made by code for the movement and attack tests: a grid of
// cells with the move costs and heights given as rows of digits, every
// cell marked, neighbours by position; units stand on it with figures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tactics/map/map.h"
#include "tactics/map/unit_figure.h"
#include "tactics/world/world.h"

namespace QLN::SLG::Testing {

class GridMap {
public:
    // `heights` empty: all 0.
    GridMap(CWorld& world, const std::vector<std::string>& costs, const std::vector<std::string>& heights = {})
        : world_(world), width_(static_cast<int>(costs.front().size())), height_(static_cast<int>(costs.size()))
    {
        map_.ResizeCells(width_ * height_);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                auto cell = std::make_unique<Map::CMapCell>();
                cell->index = Cell(x, y);
                cell->terrain.moveCost = costs[y][x] - '0';
                cell->terrain.height = heights.empty() ? 0 : heights[y][x] - '0';
                cell->terrain.neighbours[Map::DirectionTop] = y > 0 ? Cell(x, y - 1) : -1;
                cell->terrain.neighbours[Map::DirectionLeft] = x > 0 ? Cell(x - 1, y) : -1;
                cell->terrain.neighbours[Map::DirectionBottom] = y + 1 < height_ ? Cell(x, y + 1) : -1;
                cell->terrain.neighbours[Map::DirectionRight] = x + 1 < width_ ? Cell(x + 1, y) : -1;
                cell->CreateMarker();
                map_.PutCell(std::move(cell));
            }
        }
        world_.SetMap(CSmartPointer<Map::CMap>::Link(&map_));
    }
    ~GridMap() { world_.SetMap({}); }

    int Cell(int x, int y) const { return y * width_ + x; }
    Map::CMap& GetMap() { return map_; }

    // A unit of the side with its figure on the cell.
    CUnit& AddUnit(int id, int side, int cell, int move = 0, int jump = 0)
    {
        auto unit = std::make_unique<CUnit>();
        unit->id = id;
        unit->side = side;
        unit->position.cell = cell;
        unit->status.battle.move = move;
        unit->status.battle.jump = jump;
        unit->SetAI(CreateUnitAI(side == SidePlayer ? AIPlayer : AINormal, 0));
        CUnit& added = *unit;
        world_.AddUnit(id, std::move(unit));
        Map::PlaceUnitFigure(world_, added);
        return added;
    }

    // One marker value of every cell as rows: '.' unset, else the value's
    // digit (letters from 10 on).
    std::vector<std::string> Rows(int Map::CMapCellMarker::*value) const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < height_; ++y) {
            std::string row;
            for (int x = 0; x < width_; ++x) {
                const int v = map_.GetCell(Cell(x, y))->GetMarker()->*value;
                row += v < 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10);
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Every cell whose marker value is set (not -1), for comparing with the
    // highlight set.
    std::set<int> MarkedCells(int Map::CMapCellMarker::*value) const
    {
        std::set<int> marked;
        for (int index = 0; index < width_ * height_; ++index) {
            if (map_.GetCell(index)->GetMarker()->*value != -1) marked.insert(index);
        }
        return marked;
    }

private:
    CWorld& world_;
    int width_;
    int height_;
    Map::CMap map_;
};

} // namespace QLN::SLG::Testing
