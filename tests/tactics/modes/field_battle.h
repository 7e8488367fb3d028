// A battle on the demo's field map for the scenario tests: the map under
// key 0 and the mode stack under key 2 of one root, dispatched frame by
// frame with scripted input and a frame cap, the test stage as factory and
// a driver mode at the bottom of the stack.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tactics/map/map.h"
#include "tactics/map/map_switches.h"
#include "tactics/map/unit_figure.h"
#include "tactics/world/mode_stack.h"
#include "tests/tactics/stage/test_stage.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG::Testing {

// The driver's number: the player phase opens the modes under test.
inline constexpr int DriverMode = 2;

class FieldBattle {
public:
    // The screen point inside a cell of the field map as the map stands
    // when loaded, for writing input scripts.
    static void CellPoint(int cell, int& x, int& y)
    {
        BattleGame probe;
        Map::CMap map;
        map.Load(ConfigTable.GetFileName("MAP_FIELD"));
        map.GetCellPosition(cell, x, y, true);
        x += 32;
        y += 8;
    }

    // The same as "x y" for an input script.
    static std::string CellPointText(int cell)
    {
        int x = 0;
        int y = 0;
        CellPoint(cell, x, y);
        return std::to_string(x) + " " + std::to_string(y);
    }

    explicit FieldBattle(const std::string& inputScript)
        : ownGame_(std::make_unique<BattleGame>(inputScript)), game(*ownGame_), world(game.MakeWorld())
    {
        Build();
    }
    // A battle on a game that outlives it, for tests that play many short
    // battles without loading the database for each.
    explicit FieldBattle(BattleGame& sharedGame) : game(sharedGame), world(game.MakeWorld()) { Build(); }
    ~FieldBattle()
    {
        root.DeleteAllChildren();
        Map::MapCursorEnabled = Map::ShowMoveRange = Map::ShowAttackRange = false;
    }

private:
    // The map under key 0, the mode stack over the test stage under key 2.
    void Build()
    {
        auto map = std::make_unique<Map::CMap>();
        map->Load(ConfigTable.GetFileName("MAP_FIELD"));
        world->SetMap(CSmartPointer<Map::CMap>::Link(map.get()));
        root.AddChild(std::move(map), 0);
        stage = new CTestStage;
        auto stack = std::make_unique<CModeStack>(CSmartPointer<CStateFactory>(stage));
        world->SetModeStack(CSmartPointer<CModeStack>::Link(stack.get()));
        modeStack = stack.get();
        root.AddChild(std::move(stack), 2);
        world->SetOwnerScene(CSmartPointer<CBattleOwner>::Link(&owner));
        stage->SetProgram(CSmartPointer<CStageProgram>::Link(&world->GetStageProgram()));
        stage->BuildCommonStates(*world);
        stage->BuildStageStates(*world);
        stage->InitStageFlags(*world);
    }

public:
    // A unit of the demo cast on the cell, with its figure.
    CUnit& AddUnit(int id, const char* character, int side, int cell, int aiType, int aiParameter = 0)
    {
        std::unique_ptr<CUnit> unit = game.MakeUnit(*world, character, side, -1, aiType, aiParameter);
        unit->id = id;
        unit->position.cell = cell;
        EXPECT_TRUE(world->RefreshUnit(*unit)) << character;
        game.MakeWeaponObjects(*world, *unit);
        CUnit& added = *unit;
        world->AddUnit(id, std::move(unit));
        Map::PlaceUnitFigure(*world, added);
        return added;
    }

    // Opens the driver, which opens `mode`.
    void Start(std::unique_ptr<CCompositeNode> driver)
    {
        stage->AddMode(DriverMode, std::move(driver), *world);
        modeStack->Jump(DriverMode);
    }

    // Frames until `done` holds; false when the cap came first.
    bool RunUntil(const std::function<bool()>& done, int cap = 600)
    {
        for (int frame = 0; frame < cap; ++frame) {
            if (done()) return true;
            game.RunFrame(*world, root);
            if (clicksThroughWaits) game.ClickThroughWait(*world);
        }
        return done();
    }

    // The unit on the cell, -1 when none.
    int FigureOn(int cell) { return world->GetCell(cell)->GetFigureUnitId(); }

private:
    std::unique_ptr<BattleGame> ownGame_;   // empty on a shared game

public:
    BattleGame& game;
    std::unique_ptr<CWorld> world;
    CNodeList root;
    CBattleOwner owner;
    CTestStage* stage;       // owned by the mode stack
    CModeStack* modeStack;   // owned by the root
    // Events' waits for input are clicked through, as a player reads on.
    bool clicksThroughWaits = true;
};

} // namespace QLN::SLG::Testing
