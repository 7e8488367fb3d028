// The data lint of the demo's battle maps and unit figures: both maps load
// completely with the game's own reader and make the grid they were drawn
// as, and every character's figure file holds the eight figure sprites on a
// loaded picture (the heroes also their four reaction clips, which end).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "tactics/map/map.h"
#include "tactics/map/unit_figure.h"
#include "tactics/world/unit_symbol_library.h"
#include "tests/data/demo_files.h"
#include "tests/data/demo_folders.h"
#include "tests/data/parse_stops.h"
#include "tests/support/database_start.h"

namespace QLN {
namespace {

using SLG::Map::CMap;
using SLG::Map::CMapCell;

// Both demo maps are 12 by 8, so 96 cells.
constexpr int Columns = 12;
constexpr int Rows = 8;
constexpr int CellCount = Columns * Rows;
// The most frames a reaction clip may take to finish before the test fails it.
constexpr int FrameLimit = 200;

// A map's config key and the background id each column should carry; every row shares its column's
// id.
struct MapDesign {
    const char* key;
    std::array<int, Columns> backgroundByColumn;
};
// The field's columns 0 to 3 use background 0, columns 4 to 7 use 1 and columns 8 to 11 use 2.
const MapDesign Maps[] = {
    {"MAP_FIELD", {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}},
    {"MAP_CASTLE", {3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4}},
};

class DemoMapLint : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        CFileAccessor::SetBaseFolder(DemoData::TreeFolder(GetParam()).string());
        // The database is loaded per tree, so the character list is read from the tree under test.
        Testing::PrepareDatabaseLoad();
        database_.Load();
    }

    CGameDatabase database_;
};

// The neighbour a grid cell has in a direction, -1 past the border.
int GridNeighbour(int index, int direction)
{
    // Directions 0, 1, 2 and 3 step up, left, down and right; for example, index 13 in direction 1
    // gives column 0, row 1 and returns 12, while index 12 in direction 1 gives column -1 and
    // returns -1.
    const int column = index % Columns + (direction == 1 ? -1 : direction == 3 ? 1 : 0);
    const int row = index / Columns + (direction == 0 ? -1 : direction == 2 ? 1 : 0);
    return column < 0 || column >= Columns || row < 0 || row >= Rows ? -1 : row * Columns + column;
}

void ExpectTheDesignedGrid(CMap& map, const MapDesign& design)
{
    // Asserted first, so the cell loop below never indexes past the map.
    ASSERT_EQ(map.GetCellCount(), CellCount);
    const RECT& rect = map.GetBackgroundRect();
    for (int index = 0; index < CellCount; ++index) {
        const CMapCell* cell = map.GetCell(index);
        ASSERT_NE(cell, nullptr) << "cell " << index;
        ASSERT_NE(cell->GetMarker(), nullptr) << "cell " << index;
        EXPECT_GE(cell->terrain.moveCost, 1) << "cell " << index;
        // Index 17 lies in column 5, so the field map expects background 1 there.
        EXPECT_EQ(cell->terrain.backgroundId, design.backgroundByColumn[index % Columns]) << "cell " << index;
        for (int direction = 0; direction < SLG::Map::DirectionCount; ++direction) {
            const int neighbour = cell->terrain.neighbours[direction];
            EXPECT_EQ(neighbour, GridNeighbour(index, direction)) << "cell " << index << " direction " << direction;
            if (neighbour >= 0) {
                // (direction + 2) % 4 is the opposite direction, 0 against 2 and 1 against 3, so
                // each link must be answered by its neighbour.
                EXPECT_EQ(map.GetCell(neighbour)->terrain.neighbours[(direction + 2) % 4], index)
                    << "the link from " << index << " is one-way";
            }
        }
        // Each cell's position must lie inside the background rectangle, half-open on the right
        // and bottom edges.
        EXPECT_TRUE(rect.left <= cell->GetX() && cell->GetX() < rect.right && rect.top <= cell->GetY() &&
                    cell->GetY() < rect.bottom)
            << "cell " << index << " lies outside the rectangle";
    }
}

TEST_P(DemoMapLint, MapsLoadCompletelyAsDesigned)
{
    for (const MapDesign& design : Maps) {
        SCOPED_TRACE(design.key);
        const std::string file = ConfigTable.GetFileName(design.key);
        ASSERT_FALSE(file.empty());
        CMap map;
        // An empty result means the map file parsed to its end.
        EXPECT_EQ(DemoData::ParseStops([&] { map.Load(file); }), "");
        ExpectTheDesignedGrid(map, design);

        // The map file must hold exactly one start element, whose index attribute names the
        // starting cell.
        const std::vector<std::string> start = DemoData::AttributeValues(file, "start", "index");
        ASSERT_EQ(start.size(), 1u);
        int x = 0, y = 0;
        ASSERT_TRUE(map.GetCellPosition(std::stoi(start[0]), x, y, false)) << "the start names no cell";
        // The view is scrolled so the start cell's x lands on ViewX; a start at x 100 gives GetX()
        // == ViewX - 100.
        EXPECT_EQ(map.GetX(), CMap::ViewX - x);
        // Each sprite name the map file mentions must resolve in the map's sprite set.
        for (const std::string& sprite : DemoData::AttributeValues(file, "sprite", "name"))
            EXPECT_GE(map.GetSprites().FindSprite(sprite), 0) << sprite;
    }
}

TEST_P(DemoMapLint, EveryCharacterHasItsFigures)
{
    // Sixteen characters, all of them checked below.
    ASSERT_EQ(database_.charas.charas.size(), 16u);
    for (const auto& [id, chara] : database_.charas.charas) {
        // The figure file is found by the character's mapSymbolId, not by a keyword.
        const std::string file = ConfigTable.GetFileNameById(chara.mapSymbolId);
        SCOPED_TRACE(file);
        ASSERT_FALSE(file.empty()) << "character " << id << " names no figure file";
        SLG::CUnitSymbolLibrary symbols;
        EXPECT_EQ(DemoData::ParseStops([&] { LoadSymbolFile(symbols, file); }), "");
        for (const char* name : SLG::Map::FigureSpriteNames) {
            CSpriteNode node;
            symbols.AttachSprite(node, name);
            EXPECT_TRUE(node.GetSprite().plane) << name;
            // Every figure sprite is 32 by 50.
            EXPECT_EQ(node.GetSprite().GetWidth(), 32) << name;
            EXPECT_EQ(node.GetSprite().GetHeight(), 50) << name;
            EXPECT_GE(symbols.GetNames().Find(name), 0) << "no graphic " << name;
        }
    }
}

// The mean chroma (largest minus smallest channel) of the sprite's opaque
// pixels.
double MeanChroma(const Draw::CSprite& sprite)
{
    double sum = 0;
    int count = 0;
    for (int y = sprite.rect.top; y < sprite.rect.bottom; ++y)
        for (int x = sprite.rect.left; x < sprite.rect.right; ++x) {
            const uint32_t pixel = sprite.plane->GetPixel(x, y);
            // Pixels whose alpha byte is under 128 are skipped as transparent.
            if ((pixel >> 24) < 128) continue;
            const uint32_t channels[] = {pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF};
            // An opaque pixel of 200, 100, 50 adds 150.
            sum += *std::max_element(std::begin(channels), std::end(channels)) -
                   *std::min_element(std::begin(channels), std::end(channels));
            ++count;
        }
    // A sprite with no opaque pixel yields 0.
    return count > 0 ? sum / count : 0;
}

// The unit lists show every unit not pointed at in its "after" pose, so
// that pose, dimmed on the map for a unit that has acted, keeps enough of
// the unit's colours to tell the units apart.
TEST_P(DemoMapLint, TheAfterPoseKeepsTheUnitsColours)
{
    for (const auto& [id, chara] : database_.charas.charas) {
        const std::string file = ConfigTable.GetFileNameById(chara.mapSymbolId);
        SCOPED_TRACE(file);
        SLG::CUnitSymbolLibrary symbols;
        ASSERT_EQ(DemoData::ParseStops([&] { LoadSymbolFile(symbols, file); }), "");
        for (const char* facing : {"LEFT", "BOTTOM"}) {
            CSpriteNode before;
            CSpriteNode after;
            symbols.AttachSprite(before, std::string("BEFORE_") + facing);
            symbols.AttachSprite(after, std::string("AFTER_") + facing);
            ASSERT_TRUE(before.GetSprite().plane && after.GetSprite().plane) << facing;
            // The after pose must keep at least a quarter of the before pose's mean chroma; a
            // before pose of 60 needs an after pose of at least 15.
            EXPECT_GE(MeanChroma(after.GetSprite()) * 4, MeanChroma(before.GetSprite())) << facing;
        }
    }
}

TEST_P(DemoMapLint, HeroReactionClipsEndAndStayEnded)
{
    for (const char* hero : {"FIG_VESTOR", "FIG_LIMERA"}) {
        SLG::CUnitSymbolLibrary symbols;
        LoadSymbolFile(symbols, ConfigTable.GetFileName(hero));
        for (const char* reaction : {"ATTACK", "HIT", "DEFENCE", "AVOID"}) {
            SCOPED_TRACE(std::string(hero) + " " + reaction);
            std::unique_ptr<CNode> clip = symbols.CreateByName(reaction);
            ASSERT_NE(dynamic_cast<SLG::CReactionClip*>(clip.get()), nullptr);
            CSceneContext context;
            context.pass = true;
            int frames = 0;
            // The frame cap turns a clip that never finishes into a failure instead of a hang.
            while (clip->GetState() != CMovieClip::StateFinished && frames < FrameLimit) {
                clip->Dispatch(context);
                ++frames;
            }
            EXPECT_EQ(clip->GetState(), CMovieClip::StateFinished) << "the clip never ends";
            // A reaction reports "finished" for as long as the battle asks.
            clip->Reset(context);
            clip->Dispatch(context);
            EXPECT_EQ(clip->GetState(), CMovieClip::StateFinished) << "a reset unlatched the clip";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, DemoMapLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // The instances are named Loose and Packed.
                             return std::string(info.param) == DemoData::LooseTree ? "Loose" : "Packed";
                         });

} // namespace
} // namespace QLN
