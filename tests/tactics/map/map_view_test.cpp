// The map view as the player sees it: the demo's field map drawn with its
// figures and overlays against a golden image, and the drag with Ctrl and
// the left button, which pins the view at the edges of the background
// rectangle and pauses the battle while Ctrl is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "framework/config_table.h"
#include "tactics/map/unit_figure.h"

#include "tactics/map/map.h"
#include "tactics/map/map_switches.h"
#include "tactics/world/mode_stack.h"
#include "tests/support/golden_image.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG::Map {
namespace {

using Testing::BattleGame;

// Ctrl at frame 2, the left button at 3 (the anchor), the move at 4, the
// left button up at 5 and Ctrl up at 6.
std::string DragScript(int toX, int toY)
{
    return "1 mouse 320 220\n2 press ctrl\n3 press left\n4 mouse " + std::to_string(toX) + " " + std::to_string(toY) +
           "\n5 release left\n6 release ctrl\n";
}

// A world on the fixture map with a mode stack, as the map scene links them.
struct DragWorld {
    explicit DragWorld(const std::string& script) : game(script)
    {
        BattleGame::UseMapFixtures();
        world = game.MakeWorld();
        map.Load("data1/map.xml");
        world->SetMap(CSmartPointer<CMap>::Link(&map));
        world->SetModeStack(CSmartPointer<CModeStack>::Link(&modes));
    }

    BattleGame game;
    std::unique_ptr<CWorld> world;
    CMap map;
    CModeStack modes;
};

TEST(MapView, DragPinsTheViewAtEachEdgeAndPausesTheModes)
{
    // The fixture map's rectangle is (0, 0, 192, 64); its view starts at
    // (224, 192).
    struct Case {
        const char* edge;
        int toX, toY;
        int viewX, viewY;
    };
    const Case cases[] = {
        {"left edge", 570, 220, CMap::ViewX, 192},
        {"right edge", 70, 220, CMap::ViewX - 192, 192},
        {"top edge", 320, 470, 224, CMap::ViewY},
        {"bottom edge", 320, 30, 224, CMap::ViewY - 64},
        {"inside", 350, 230, 254, 202},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.edge);
        DragWorld drag(DragScript(test.toX, test.toY));
        auto& [game, world, map, modes] = drag;
        MapCursorEnabled = true;
        world->GetVariable(VarCursorCell) = 4;

        game.RunFrame(*world, map);
        EXPECT_TRUE(modes.IsActive());
        for (int frame = 2; frame <= 5; ++frame) {
            game.RunFrame(*world, map);
            EXPECT_FALSE(modes.IsActive()) << "frame " << frame;
            EXPECT_FALSE(MapCursorEnabled) << "frame " << frame;
        }
        EXPECT_EQ(world->GetCursorCellIndex(), -1);
        EXPECT_EQ(map.GetX(), test.viewX);
        EXPECT_EQ(map.GetY(), test.viewY);
        game.RunFrame(*world, map);
        EXPECT_TRUE(modes.IsActive());
        EXPECT_TRUE(MapCursorEnabled);
        EXPECT_EQ(map.GetX(), test.viewX);
    }
}

TEST(MapView, CtrlWithoutTheMapCursorStartsNoDrag)
{
    DragWorld drag(DragScript(570, 220));
    auto& [game, world, map, modes] = drag;
    for (int frame = 1; frame <= 6; ++frame) game.RunFrame(*world, map);
    EXPECT_TRUE(modes.IsActive());
    EXPECT_EQ(map.GetX(), 224);
}

// Units on the field around its start cell 78 (row 6, column 6): the
// heroes and their allies ready, some enemies done, facing every way.
struct FigureRow {
    const char* character;
    int side;
    int cell;
    int state;
    int facing;
};
const FigureRow FieldFigures[] = {
    {"PLAYER_VESTOR", SidePlayer, 78, UnitReady, FacingTop},     {"PLAYER_LIMERA", SidePlayer, 77, UnitMoved, FacingLeft},
    {"ALLY_OSKEL", SidePlayer, 90, UnitActedBeforeMoving, FacingBottom}, {"ALLY_ISOLD", SidePlayer, 79, UnitReady, FacingRight},
    {"ALLY_TOVA", SidePlayer, 66, UnitDone, FacingTop},            {"ALLY_JORUNE", SidePlayer, 89, UnitActedAndMoved, FacingLeft},
    {"ENEMY_SOLDIER", SideEnemy, 56, UnitReady, FacingBottom},     {"ENEMY_SOLDIER", SideEnemy, 57, UnitDone, FacingBottom},
    {"ENEMY_GUNNER", SideEnemy, 45, UnitReady, FacingLeft},        {"NEUTRAL_GOLEM", SideNeutral, 70, UnitReady, FacingLeft},
    {"ENEMY_MOLDRAN", SideEnemy, 58, UnitDone, FacingRight},       {"ALLY_RECRUIT", SidePlayer, 91, UnitReady, FacingBottom},
};
// The move range of the first hero and the reach of the gunner.
const int MoveRangeCells[] = {54, 65, 66, 67, 76, 77, 78, 79, 80, 89, 90, 91};
const int AttackRangeCells[] = {33, 43, 44, 46, 47, 57, 55};

// The field map centred on its start cell with twelve figures, the move
// and attack ranges, the grid and the cursor on cell 81, against
// tests/fixtures/map/golden/field_map.png; QLN_UPDATE_GOLDEN=1 rewrites it.
TEST(MapView, FieldMapMatchesItsGoldenImage)
{
    BattleGame game("1 mouse 500 230\n");
    auto world = game.MakeWorld();
    CMap map;
    map.Load(ConfigTable.GetFileName("MAP_FIELD"));
    world->SetMap(CSmartPointer<CMap>::Link(&map));
    int id = 0;
    for (const FigureRow& row : FieldFigures) {
        std::unique_ptr<CUnit> unit = game.MakeUnit(*world, row.character, row.side, -1, AIPlayer);
        unit->id = id;
        unit->position = {};
        unit->position.cell = row.cell;
        unit->position.state = row.state;
        unit->position.facing = row.facing;
        ASSERT_TRUE(world->RefreshUnit(*unit)) << row.character;
        CUnit& added = *unit;
        world->AddUnit(id++, std::move(unit));
        PlaceUnitFigure(*world, added);
    }
    for (int cell : MoveRangeCells) map.GetCell(cell)->GetMarker()->moveRange = 2;
    for (int cell : AttackRangeCells) map.GetCell(cell)->GetMarker()->attackRange = 1;
    MapCursorEnabled = ShowMoveRange = ShowAttackRange = ShowGrid = true;
    game.RunFrame(*world, map);
    EXPECT_EQ(world->GetCursorCellIndex(), 81);

    QLN::Testing::ExpectMatchesGoldenImage(game.Screen(), QLN_FIXTURES "/map/golden/field_map.png");
}

// A figure's pixels, found as what it changes on the drawn map: its feet
// in the lower half of its own cell, its head at most half a cell into the
// cell above, so that a click on its body lands on its own cell.
TEST(MapView, AFigureStandsInItsOwnCell)
{
    constexpr int Cell = 78;
    BattleGame game("1 mouse 0 0\n");
    auto world = game.MakeWorld();
    CMap map;
    map.Load(ConfigTable.GetFileName("MAP_FIELD"));
    world->SetMap(CSmartPointer<CMap>::Link(&map));
    MapCursorEnabled = ShowMoveRange = ShowAttackRange = ShowGrid = false;
    game.RunFrame(*world, map);
    const CFastPlane bare = game.Screen();
    std::unique_ptr<CUnit> unit = game.MakeUnit(*world, "PLAYER_VESTOR", SidePlayer, -1, AIPlayer);
    unit->position.cell = Cell;
    unit->position.facing = FacingBottom;
    ASSERT_TRUE(world->RefreshUnit(*unit));
    CUnit& added = *unit;
    world->AddUnit(0, std::move(unit));
    PlaceUnitFigure(*world, added);
    game.RunFrame(*world, map);

    int top = INT_MAX;
    int bottom = INT_MIN;
    for (int y = 0; y < bare.GetHeight(); ++y)
        for (int x = 0; x < bare.GetWidth(); ++x)
            if (bare.GetPixel(x, y) != game.Screen().GetPixel(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    int cellX = 0, cellTop = 0, belowX = 0, belowTop = 0;
    ASSERT_TRUE(map.GetCellPosition(Cell, cellX, cellTop, true));
    ASSERT_TRUE(map.GetCellPosition(map.GetCell(Cell)->terrain.neighbours[DirectionBottom], belowX, belowTop, true));
    const int cellHeight = belowTop - cellTop;
    ASSERT_LE(top, bottom) << "the figure drew nothing";
    EXPECT_GE(top, cellTop - cellHeight / 2) << "the head reaches too far into the cell above";
    EXPECT_GE(bottom, cellTop + cellHeight / 2) << "the feet stand above the cell's lower half";
    EXPECT_LT(bottom, belowTop) << "the feet stand in the cell below";
}

} // namespace
} // namespace QLN::SLG::Map
