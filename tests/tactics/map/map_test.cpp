// The map's cells at run time: positions and centring, hovering a cell, the
// figure's sprite by state and facing, and the figure's step to a neighbour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/config_table.h"
#include "tactics/map/map.h"
#include "tactics/map/map_switches.h"
#include "tactics/map/unit_figure.h"
#include "tactics/stage/condition_hooks.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG::Map {
namespace {

using Testing::BattleGame;

// The figure colours of tests/fixtures/map/make_fixture.py, BEFORE_TOP to
// AFTER_RIGHT.
constexpr uint32_t FigureColours[CUnitFigure::SpriteCount] = {0xC03030, 0x30C030, 0x3030C0, 0xC0C030,
                                                             0x803080, 0x308080, 0x808030, 0x404040};

// Gives each test a fresh game and world on the fixture map at data1/map.xml.
class MapFixture : public testing::Test {
protected:
    // The input is the game's script of mouse and key events; it is empty by default.
    explicit MapFixture(const std::string& input = "") : game(input)
    {
        BattleGame::UseMapFixtures();
        world = game.MakeWorld();
        map.Load("data1/map.xml");
        // The map is loaded first, so the world is linked to a map that already has its cells.
        world->SetMap(CSmartPointer<CMap>::Link(&map));
    }

    // A unit standing on the cell with the fixture's figure symbols.
    CUnit& AddUnit(int id, int cell, int side = SidePlayer)
    {
        auto unit = std::make_unique<CUnit>();
        unit->id = id;
        unit->side = side;
        unit->position.cell = cell;
        // The FIG_TEST symbols make the figure draw with the fixture colours listed above.
        LoadSymbolFile(unit->GetSymbols(), ConfigTable.GetFileName("FIG_TEST"));
        // The reference is taken before the move, because after std::move the unique_ptr no longer
        // holds the unit.
        CUnit& added = *unit;
        world->AddUnit(id, std::move(unit));
        // The figure is placed only after the world holds the unit.
        PlaceUnitFigure(*world, added);
        return added;
    }

    BattleGame game;
    std::unique_ptr<CWorld> world;
    CMap map;
};

using Map = MapFixture;

// The unit ids of the figures on the map in cell order; the figures are
// taken off.
std::vector<int> TakeFigureUnitIds(CMap& map)
{
    // The while loop detaches every figure under FigureKey on a cell, so two figures sharing a
    // cell both come out. Each detached node is destroyed at the end of its pass. The reference
    // dynamic_cast throws if a node under that key is not a figure node.
    std::vector<int> ids;
    for (int index = 0; index < map.GetCellCount(); ++index)
        while (std::unique_ptr<CNode> node = map.GetCell(index)->DetachChild(CMapCell::FigureKey))
            ids.push_back(dynamic_cast<CUnitFigureNode&>(*node).GetUnitId());
    return ids;
}

TEST_F(Map, CellPositionsAndCentringSkipMissingCells)
{
    CMap holes;
    holes.Load("data1/missing_cell.xml");
    holes.SetPosition(5, 6);
    int x = -1, y = -1;
    // The indexes tried cover a missing cell (3), both ends of the range, and a value far past it.
    for (int index : {-1, 3, 6, 70000}) {
        EXPECT_FALSE(holes.GetCellPosition(index, x, y, false)) << index;
        holes.CenterOnCell(index);
        EXPECT_EQ(holes.GetX(), 5);
        EXPECT_EQ(holes.GetY(), 6);
    }
    // The failed lookups leave x at its starting -1.
    EXPECT_EQ(x, -1);
    // With true the map's position (5, 6) is added to the cell's own (128, 32); with false the
    // cell's own x of 128 comes back.
    ASSERT_TRUE(holes.GetCellPosition(5, x, y, true));
    EXPECT_EQ(x, 128 + 5);
    EXPECT_EQ(y, 32 + 6);
    ASSERT_TRUE(holes.GetCellPosition(5, x, y, false));
    EXPECT_EQ(x, 128);
}

class MapHover : public MapFixture {
protected:
    // The mouse over cell 5 at frame 2.
    MapHover() : MapFixture("2 mouse 380 240\n") {}
};

TEST_F(MapHover, HoveringACellMakesItTheCursorCellAndItsUnitTheTarget)
{
    MapCursorEnabled = true;
    AddUnit(7, 5);
    // The target is preset to 3 so the test can see hovering overwrite it.
    world->GetVariable(VarTargetUnit) = 3;
    for (int frame = 0; frame < 2; ++frame) game.RunFrame(*world, map);
    EXPECT_EQ(world->GetCursorCellIndex(), 5);
    EXPECT_EQ(world->ReadVariable(VarTargetUnit), 7);
    EXPECT_EQ(world->GetCursorCell(), map.GetCell(5));
}

TEST_F(MapHover, HoveringAnEmptyCellClearsTheTarget)
{
    MapCursorEnabled = true;
    world->GetVariable(VarTargetUnit) = 3;
    for (int frame = 0; frame < 2; ++frame) game.RunFrame(*world, map);
    EXPECT_EQ(world->GetCursorCellIndex(), 5);
    EXPECT_EQ(world->ReadVariable(VarTargetUnit), -1);
}

TEST_F(MapHover, WithoutTheMapCursorHoveringDoesNothing)
{
    for (int frame = 0; frame < 2; ++frame) game.RunFrame(*world, map);
    EXPECT_EQ(world->GetCursorCellIndex(), -1);
    EXPECT_EQ(world->ReadVariable(VarTargetUnit), -1);
}

TEST_F(Map, FigureShowsBeforeSpritesUntilTheUnitHasActed)
{
    CUnit& unit = AddUnit(1, 4);
    int footX = 0, footY = 0;
    ASSERT_TRUE(map.GetCellPosition(4, footX, footY, true));
    footX += CUnitFigure::CellX;
    footY += CUnitFigure::CellY - 1;
    // The screen is filled before each frame so that only this frame's figure can match the
    // colour.
    for (int state = UnitReady; state <= UnitWithdrawn; ++state)
        for (int facing = FacingTop; facing <= FacingRight; ++facing) {
            unit.position.state = state;
            unit.position.facing = facing;
            game.Screen().Fill(0xFF000000);
            game.RunFrame(*world, map);
            // The first four sprites are used up to UnitActedBeforeMoving, the last four after. A
            // facing f in a later state reads FigureColours[f + 4], which relies on the state
            // constants being declared in that order.
            const int sprite = facing + (state <= UnitActedBeforeMoving ? 0 : 4);
            EXPECT_EQ(game.Screen().GetPixel(footX, footY) & 0xFFFFFF, FigureColours[sprite])
                << "state " << state << " facing " << facing;
        }
}

TEST_F(Map, FigureStepsToTheNeighbourOrStaysWhenThereIsNone)
{
    AddUnit(1, 4);
    auto* figure = dynamic_cast<CUnitFigureNode*>(map.GetCell(4)->FindChild(CMapCell::FigureKey));
    ASSERT_NE(figure, nullptr);
    // A direction given as the state starts a step that way. One frame moves the figure from cell
    // 4 to cell 5, and the next frame leaves it idle.
    figure->SetState(DirectionRight);
    game.RunFrame(*world, map);
    EXPECT_EQ(map.GetCell(4)->GetFigureUnitId(), -1);
    EXPECT_EQ(map.GetCell(5)->GetFigureUnitId(), 1);
    game.RunFrame(*world, map);
    EXPECT_EQ(figure->GetState(), CUnitFigureNode::StateIdle);

    // With no neighbour below, the figure stays on cell 5 and is idle after the same frame.
    figure->SetState(DirectionBottom);   // cell 5 is on the bottom row
    game.RunFrame(*world, map);
    EXPECT_EQ(map.GetCell(5)->GetFigureUnitId(), 1);
    EXPECT_EQ(figure->GetState(), CUnitFigureNode::StateIdle);
}

// A walk through a friend's cell: both figures share it for a step, and the
// walker leaves with its own figure, not the friend's.
TEST_F(Map, FigurePassingAFriendLeavesTheFriendsFigureOnItsCell)
{
    AddUnit(1, 4);
    AddUnit(2, 5);
    auto* walker = dynamic_cast<CUnitFigureNode*>(map.GetCell(4)->FindChild(CMapCell::FigureKey));
    ASSERT_NE(walker, nullptr);
    walker->SetState(DirectionRight);
    game.RunFrame(*world, map);
    game.RunFrame(*world, map);
    // The walker turns back after two frames in the friend's cell, so the check is that the figure
    // leaving is its own.
    walker->SetState(DirectionLeft);
    game.RunFrame(*world, map);
    EXPECT_EQ(map.GetCell(4)->GetFigureUnitId(), 1);
    EXPECT_EQ(map.GetCell(5)->GetFigureUnitId(), 2);
}

TEST_F(Map, FiguresGoOnlyOnCellsThatExist)
{
    for (int cell : {-1, 6}) {
        // Cells -1 and 6 do not exist here; ids 9 and 16 are given positions that are kept, but no
        // figure is placed for them.
        CUnit& unit = AddUnit(cell + 10, cell);
        EXPECT_EQ(unit.position.cell, cell);
    }
    for (int index = 0; index < map.GetCellCount(); ++index) EXPECT_EQ(map.GetCell(index)->GetFigureUnitId(), -1);
}

// Every way a stage or a battle takes an enemy out of the world takes its
// figure off the map with it; the figure of a unit sharing the cell stays.
// Drawing a frame afterwards must not read the freed unit.
TEST_F(Map, AUnitLeavingTheWorldTakesItsFigure)
{
    const struct {
        const char* way;
        void (*remove)(CWorld& world);
    } cases[] = {
        {"delchara", [](CWorld& world) { world.DeleteUnit(1); }},
        {"withdrawn by a rule, then the side change",
         [](CWorld& world) {
             WithdrawUnit("FOE", world);
             world.PurgeAllSides();
         }},
        {"defeated, then the side change",
         [](CWorld& world) {
             world.GetUnit(1)->position.state = UnitDefeated;
             world.PurgeAllSides();
         }},
        {"defeated and withdrawn, then the side change",
         [](CWorld& world) {
             world.GetUnit(1)->position.state = UnitDefeated;
             WithdrawUnit("FOE", world);
             world.PurgeAllSides();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // The same map serves every case, so the units are cleared and the name registered again
        // each time. Units 1 and 2 share cell 4.
        world->ClearUnits();
        world->GetStageProgram().RegisterUnitName("FOE", 1);
        AddUnit(1, 4, SideEnemy);
        AddUnit(2, 4, SideEnemy);
        AddUnit(3, 5, SideEnemy);
        c.remove(*world);
        ASSERT_EQ(world->GetUnit(1), nullptr);
        // The frame is drawn after the removal to check that drawing runs with unit 1 gone.
        game.RunFrame(*world, map);
        EXPECT_EQ(map.GetCell(4)->GetFigureUnitId(), 2);
        EXPECT_EQ(map.GetCell(5)->GetFigureUnitId(), 3);
        // Taking the figures off also leaves the map bare for the next case.
        EXPECT_EQ(TakeFigureUnitIds(map), (std::vector<int>{2, 3}));
    }
}

TEST_F(Map, ClearingARangeResetsTheHighlightedMarkers)
{
    for (int index : {1, 4}) {
        map.GetCell(index)->GetMarker()->moveRange = 2;
        map.GetCell(index)->GetMarker()->attackRange = 3;
        world->GetHighlightSet().insert(index);
    }
    // A highlighted index with no cell must not stop the clearing.
    world->GetHighlightSet().insert(9);   // no such cell
    map.GetCell(2)->GetMarker()->moveRange = 5;
    // Only highlighted cells have moveRange reset to -1. Their attackRange stays, cell 2's mark
    // stays because it was never highlighted, and the highlight set ends up empty.
    world->ClearMoveRange();
    EXPECT_TRUE(world->GetHighlightSet().empty());
    EXPECT_EQ(map.GetCell(1)->GetMarker()->moveRange, -1);
    EXPECT_EQ(map.GetCell(4)->GetMarker()->attackRange, 3);
    EXPECT_EQ(map.GetCell(2)->GetMarker()->moveRange, 5);
}

} // namespace
} // namespace QLN::SLG::Map
