// The map view as the player sees it: the drag with Ctrl and the left
// button, which pins the view at the edges of the background rectangle and
// pauses the battle while Ctrl is held.
#include <gtest/gtest.h>

#include <string>

#include "tactics/map/map.h"
#include "tactics/map/map_switches.h"
#include "tactics/world/mode_stack.h"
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
        BattleGame game(DragScript(test.toX, test.toY));
        BattleGame::UseMapFixtures();
        auto world = game.MakeWorld();
        CMap map;
        map.Load("data1/map.xml");
        CModeStack modes;
        world->SetMap(CSmartPointer<CMap>::Link(&map));
        world->SetModeStack(CSmartPointer<CModeStack>::Link(&modes));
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
    BattleGame game(DragScript(570, 220));
    BattleGame::UseMapFixtures();
    auto world = game.MakeWorld();
    CMap map;
    map.Load("data1/map.xml");
    CModeStack modes;
    world->SetModeStack(CSmartPointer<CModeStack>::Link(&modes));
    for (int frame = 1; frame <= 6; ++frame) game.RunFrame(*world, map);
    EXPECT_TRUE(modes.IsActive());
    EXPECT_EQ(map.GetX(), 224);
}

} // namespace
} // namespace QLN::SLG::Map
