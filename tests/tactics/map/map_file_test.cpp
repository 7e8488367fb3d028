// Map files: a small map read completely, and damaged maps that load what
// they can, after which the map still runs and draws.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tactics/map/map.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG::Map {
namespace {

using Testing::BattleGame;

// Where the view stands when the file centres it on cell 4 at (64, 32).
constexpr int CentredX = CMap::ViewX - 64;
constexpr int CentredY = CMap::ViewY - 32;

struct Case {
    const char* file;
    int cellCount;
    std::vector<int> cells;          // the indexes that hold a cell
    std::vector<int> withoutMarker;  // cells whose information was not read
    int viewX, viewY;
    std::function<void(CMap&)> check;
};

void ExpectNeighbours(const CMapCell& cell, std::vector<int> expected)
{
    const int* links = cell.terrain.neighbours;
    EXPECT_EQ((std::vector<int>{links[DirectionTop], links[DirectionLeft], links[DirectionBottom], links[DirectionRight]}),
              expected)
        << "cell " << cell.index;
}

const std::vector<int> AllCells = {0, 1, 2, 3, 4, 5};

TEST(MapFile, EveryFixtureLoadsWhatItCanThenRunsAndDraws)
{
    const Case cases[] = {
        {"map.xml", 6, AllCells, {}, CentredX, CentredY,
         [](CMap& map) {
             EXPECT_EQ(map.GetObjects().CountChildren(), 7);
             EXPECT_EQ(map.GetBackgroundRect().right, 192);
             const CMapCell& cell = *map.GetCell(4);
             ExpectNeighbours(cell, {1, 3, -1, 5});
             EXPECT_EQ(cell.terrain.backgroundId, 1);
             EXPECT_EQ(cell.GetX(), 64);
             EXPECT_EQ(cell.GetMarker()->GetHitRect().bottom, 32);
         }},
        {"no_declaration.xml", 6, AllCells, {}, CentredX, CentredY, nullptr},
        {"index_out_of_range.xml", 6, AllCells, {}, CentredX, CentredY,
         [](CMap& map) { EXPECT_EQ(map.GetCell(2)->GetX(), 128); }},
        {"size_negative.xml", 0, {}, {}, 0, 0, [](CMap& map) { EXPECT_EQ(map.GetObjects().CountChildren(), 7); }},
        {"size_huge.xml", CMap::MaxCellCount, AllCells, {}, CentredX, CentredY, nullptr},
        {"range_before_info.xml", 6, {0, 1, 2}, {2}, 0, 0, nullptr},
        {"costs.xml", 6, AllCells, {}, CentredX, CentredY,
         [](CMap& map) {
             EXPECT_EQ(map.GetCell(1)->terrain.moveCost, 1);
             EXPECT_EQ(map.GetCell(2)->terrain.moveCost, 1);
             EXPECT_EQ(map.GetCell(3)->terrain.moveCost, 3);
         }},
        {"cut_in_cell.xml", 6, {0, 1, 2, 3}, {3}, 0, 0, nullptr},
        {"duplicate_index.xml", 6, AllCells, {}, CentredX, CentredY,
         [](CMap& map) { EXPECT_EQ(map.GetCell(1)->terrain.height, 7); }},
        {"start_missing.xml", 6, AllCells, {}, 0, 0, nullptr},
        {"missing_cell.xml", 6, {0, 1, 2, 4, 5}, {}, CentredX, CentredY,
         [](CMap& map) { ExpectNeighbours(*map.GetCell(0), {-1, -1, 3, 1}); }},
        {"neighbour_out_of_range.xml", 6, AllCells, {}, CentredX, CentredY,
         [](CMap& map) { ExpectNeighbours(*map.GetCell(5), {-1, 4, -1, -1}); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        BattleGame game;
        BattleGame::UseMapFixtures();
        auto world = game.MakeWorld();
        CMap map;
        map.Load(std::string("data1/") + test.file);
        world->SetMap(CSmartPointer<CMap>::Link(&map));

        ASSERT_EQ(map.GetCellCount(), test.cellCount);
        std::vector<int> present;
        for (int index = 0; index < std::min(map.GetCellCount(), 8); ++index)
            if (map.GetCell(index) != nullptr) present.push_back(index);
        EXPECT_EQ(present, test.cells);
        for (int index : test.cells) {
            const bool markerExpected =
                std::find(test.withoutMarker.begin(), test.withoutMarker.end(), index) == test.withoutMarker.end();
            EXPECT_EQ(map.GetCell(index)->GetMarker() != nullptr, markerExpected) << "cell " << index;
            EXPECT_EQ(map.GetCell(index)->index, index);
        }
        EXPECT_EQ(map.GetX(), test.viewX);
        EXPECT_EQ(map.GetY(), test.viewY);
        if (test.check) test.check(map);

        MapCursorEnabled = ShowMoveRange = ShowAttackRange = ShowGrid = true;
        for (int index = 0; index < 6; ++index)
            if (CMapCell* cell = world->GetCell(index); cell != nullptr && cell->GetMarker() != nullptr) {
                cell->GetMarker()->moveRange = index % 2 == 0 ? 1 : -1;
                cell->GetMarker()->attackRange = 1;
            }
        for (int frame = 0; frame < 10; ++frame) game.RunFrame(*world, map);
    }
}

} // namespace
} // namespace QLN::SLG::Map
