// Map files: a small map read completely, and damaged maps that load what
// they can, after which the map still runs and draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "framework/file/file_accessor.h"
#include "tests/support/test_folder.h"

#include "tactics/map/map.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG::Map {
namespace {

using Testing::BattleGame;

// Where the view stands when the file centres it on cell 4 at (64, 32).
constexpr int CentredX = CMap::ViewX - 64;
constexpr int CentredY = CMap::ViewY - 32;

// One fixture file and what should be left of it after loading.
struct Case {
    const char* file;
    // What GetCellCount must report, which stays at the declared size even when some cells were
    // never read.
    int cellCount;
    std::vector<int> cells;          // the indexes that hold a cell
    std::vector<int> withoutMarker;  // cells whose information was not read
    // The view position after loading, which stays at 0, 0 when the file stopped before it could
    // centre the view.
    int viewX, viewY;
    // Extra checks for the case; null skips them.
    std::function<void(CMap&)> check;
};

// Neighbours are compared in the order top, left, bottom, right, with -1 for no neighbour.
void ExpectNeighbours(const CMapCell& cell, std::vector<int> expected)
{
    const int* links = cell.terrain.neighbours;
    EXPECT_EQ((std::vector<int>{links[DirectionTop], links[DirectionLeft], links[DirectionBottom], links[DirectionRight]}),
              expected)
        << "cell " << cell.index;
}

// The six cell indexes the fixtures declare.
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
             // Cell 4's x of 64 is the offset that CentredX takes off the view.
             EXPECT_EQ(cell.GetX(), 64);
             EXPECT_EQ(cell.GetMarker()->GetHitRect().bottom, 32);
         }},
        {"no_declaration.xml", 6, AllCells, {}, CentredX, CentredY, nullptr},
        // A value out of its range stops the file there.
        {"index_out_of_range.xml", 6, {0, 1, 2}, {}, 0, 0, [](CMap& map) { EXPECT_EQ(map.GetCell(2)->GetX(), 128); }},
        {"size_negative.xml", 0, {}, {}, 0, 0, [](CMap& map) { EXPECT_EQ(map.GetObjects().CountChildren(), 0); }},
        {"size_huge.xml", 0, {}, {}, 0, 0, nullptr},
        {"range_before_info.xml", 6, {0, 1, 2}, {2}, 0, 0, nullptr},
        {"costs.xml", 6, {0, 1}, {1}, 0, 0, [](CMap& map) { EXPECT_EQ(map.GetCell(0)->terrain.moveCost, 1); }},
        {"cut_in_cell.xml", 6, {0, 1, 2, 3}, {3}, 0, 0, nullptr},
        {"duplicate_index.xml", 6, AllCells, {}, CentredX, CentredY,
         [](CMap& map) { EXPECT_EQ(map.GetCell(1)->terrain.height, 7); }},
        {"start_missing.xml", 6, {}, {}, 0, 0, nullptr},
        {"missing_cell.xml", 6, {0, 1, 2, 4, 5}, {}, CentredX, CentredY,
         [](CMap& map) { ExpectNeighbours(*map.GetCell(0), {-1, -1, 3, 1}); }},
        {"neighbour_out_of_range.xml", 6, AllCells, {5}, CentredX, CentredY,
         [](CMap& map) { ExpectNeighbours(*map.GetCell(4), {1, 3, -1, 5}); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        BattleGame game;
        // Called before Load so the relative data1/ path is read from the map fixtures.
        BattleGame::UseMapFixtures();
        auto world = game.MakeWorld();
        CMap map;
        map.Load(std::string("data1/") + test.file);
        // The world is given the map so the frames run below go through it.
        world->SetMap(CSmartPointer<CMap>::Link(&map));

        // ASSERT rather than EXPECT, so the loops below never index past a count that came out
        // wrong.
        ASSERT_EQ(map.GetCellCount(), test.cellCount);
        std::vector<int> present;
        // Indexes are probed up to the cell count, capped at 8. A map with count 0 probes nothing,
        // and with count 6 indexes 6 and 7 are not probed.
        for (int index = 0; index < std::min(map.GetCellCount(), 8); ++index)
            if (map.GetCell(index) != nullptr) present.push_back(index);
        EXPECT_EQ(present, test.cells);
        for (int index : test.cells) {
            // A cell present in the expected list must carry a marker unless it is listed in
            // withoutMarker.
            const bool markerExpected =
                std::find(test.withoutMarker.begin(), test.withoutMarker.end(), index) == test.withoutMarker.end();
            EXPECT_EQ(map.GetCell(index)->GetMarker() != nullptr, markerExpected) << "cell " << index;
            // Each cell must carry the index it is stored under, including after a duplicate index
            // in the file.
            EXPECT_EQ(map.GetCell(index)->index, index);
        }
        EXPECT_EQ(map.GetX(), test.viewX);
        EXPECT_EQ(map.GetY(), test.viewY);
        if (test.check) test.check(map);

        // Every overlay and the cursor are switched on, and even cells get a move mark while odd
        // ones get -1, so the frames draw both marked and unmarked cells. Cells without a marker
        // are left alone.
        MapCursorEnabled = ShowMoveRange = ShowAttackRange = ShowGrid = true;
        for (int index = 0; index < 6; ++index)
            if (CMapCell* cell = world->GetCell(index); cell != nullptr && cell->GetMarker() != nullptr) {
                cell->GetMarker()->moveRange = index % 2 == 0 ? 1 : -1;
                cell->GetMarker()->attackRange = 1;
            }
        // No assertion follows; the loaded map only has to get through ten frames without failing.
        for (int frame = 0; frame < 10; ++frame) game.RunFrame(*world, map);
    }
}

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The file is read whole in binary mode so the text searched for below matches the file byte
    // for byte.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A value the map cannot use stops the file there, said once with the
// value's line; the cells before it stay.
TEST(MapFile, AValueOutOfItsRangeStopsTheFileAtItsLine)
{
    struct Case {
        const char* label;
        // Exact text searched for in map.xml; it must appear there.
        const char* written;
        const char* damaged;
        // The line the error message must name.
        int line;
        // How many cells must exist after the stopped load.
        int cellsKept;
    };
    const Case cases[] = {
        {"a size past the largest map", R"(<map size="6">)", R"(<map size="65537">)", 2, 0},
        {"a negative size", R"(<map size="6">)", R"(<map size="-1">)", 2, 0},
        {"a start past the last cell", R"(<start index="4"/>)", R"(<start index="6"/>)", 15, 0},
        {"a cell past the size", R"(<chip index="4">)", R"(<chip index="6">)", 56, 4},
        {"a negative cell", R"(<chip index="4">)", R"(<chip index="-1">)", 56, 4},
        {"a neighbour past the size", R"(<on left="3" top="1" right="5")", R"(<on left="3" top="1" right="6")", 60, 5},
        {"a neighbour below -1", R"(<on left="3" top="1" right="5")", R"(<on left="-2" top="1" right="5")", 60, 5},
        {"a step that costs nothing", R"(<need move="1" height="0"/>)", R"(<need move="0" height="0"/>)", 18, 1},
        {"a picture far off the screen", R"(<pos x="0" y="0"/>)", R"(<pos x="0" y="-16385"/>)", 5, 0},
        {"a view wider than any screen", R"(right="192" bottom="64")", R"(right="16385" bottom="64")", 14, 0},
    };
    const std::filesystem::path fixture = QLN_FIXTURES "/map/data1/map.xml";
    const std::string written = ReadBytes(fixture);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        // If the fixture text changed, the case fails here instead of loading an undamaged map and
        // passing by chance.
        const std::size_t at = written.find(test.written);
        ASSERT_NE(at, std::string::npos);
        std::string damaged = written;
        damaged.replace(at, std::string_view(test.written).size(), test.damaged);
        // Each case gets its own folder holding a copy of every fixture file, so the damaged map
        // still finds the files beside it. Only map.xml is then overwritten with the damaged text.
        QLN::Testing::CTestFolder folder;
        for (const auto& entry : std::filesystem::directory_iterator(fixture.parent_path()))
            folder.Put("data1/" + entry.path().filename().string(), ReadBytes(entry.path()));
        folder.Put("data1/map.xml", damaged);
        BattleGame game;
        BattleGame::UseMapFixtures();
        // Set last, after UseMapFixtures, so Load reads the copied folder with the damaged
        // map.xml.
        CFileAccessor::SetBaseFolder(folder.Path().string() + "/");
        CMap map;
        // Stderr is captured around Load alone, so the message checked below comes from this load.
        testing::internal::CaptureStderr();
        map.Load("data1/map.xml");
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("qln: data1/map.xml: parse stopped at byte"), std::string::npos) << errors;
        EXPECT_NE(errors.find("(line " + std::to_string(test.line) + ")"), std::string::npos) << errors;
        int present = 0;
        // Each existing cell adds 1, so this counts cells regardless of the declared size.
        for (int index = 0; index < map.GetCellCount(); ++index) present += map.GetCell(index) != nullptr;
        EXPECT_EQ(present, test.cellsKept);
    }
}

} // namespace
} // namespace QLN::SLG::Map
