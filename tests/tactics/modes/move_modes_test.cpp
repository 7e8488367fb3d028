// The move modes on the demo's field map, driven by scripted mouse input:
// range, pointer glide, destination click, path, walk, and the undo when
// the menu of the moved unit is cancelled; the computer's move.
#include <gtest/gtest.h>

#include <string>

#include "tactics/modes/mode_id.h"
#include "tactics/modes/move_range_mode.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::CScriptedAnswerMode;
using Testing::FieldBattle;

constexpr int Hero = 0;
constexpr int HeroCell = 78;

// Marks the acting unit's range as mode 7 does.
int MarkRange(CWorld& world, CUnit& unit)
{
    CMoveRangeMode range;
    range.Prepare(world, unit.side);
    world.GetHighlightSet().insert(unit.position.cell);
    const int points = range.GetMovePoints(unit);
    range.Flood(world.GetCell(unit.position.cell), points);
    return points;
}

// An empty cell the hero reaches with three steps' points spent.
int ThreeStepsAway()
{
    // A throwaway battle, used only to find a cell before the scenario's own battle is built.
    FieldBattle probe("");
    CUnit& hero = probe.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer);
    const int points = MarkRange(*probe.world, hero);
    for (int cell : probe.world->GetHighlightSet()) {
        // Returns the first highlighted cell, in the set's order, that has exactly three points
        // spent and no figure on it; -1 when there is none.
        if (probe.world->GetCell(cell)->GetMarker()->moveRange == points - 3 && probe.FigureOn(cell) < 0) return cell;
    }
    return -1;
}

// The script: after the glide, point at the cell and click with the button.
std::string ClickCell(int cell, const char* button)
{
    // Two script lines: at frame 10 the pointer moves to the cell's screen point, and at frame 12
    // the named button is tapped.
    return "10 mouse " + FieldBattle::CellPointText(cell) + "\n12 tap " + button + "\n";
}

struct MoveScenario {
    // The hero faces left and is revealed and acting. The unit menu is replaced by a scripted one
    // that answers in the given order, and the driver asks for ModeMove. Raw pointers are taken
    // before each unique_ptr is moved away.
    MoveScenario(const std::string& script, std::vector<int> menuAnswers) : battle(script)
    {
        hero = &battle.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer);
        hero->position.facing = FacingLeft;
        hero->position.revealed = true;
        battle.world->GetVariable(VarActingUnit) = Hero;
        auto menu = std::make_unique<CScriptedAnswerMode>(std::move(menuAnswers));
        this->menu = menu.get();
        battle.stage->AddMode(ModeUnitMenu, std::move(menu), *battle.world);
        auto driver = std::make_unique<CCallerMode>(ModeMove);
        this->driver = driver.get();
        battle.Start(std::move(driver));
    }
    // The driver records a value only once the mode it called has returned.
    bool Finished() const { return !driver->resumedBy.empty(); }

    FieldBattle battle;
    CUnit* hero = nullptr;
    CScriptedAnswerMode* menu = nullptr;
    CCallerMode* driver = nullptr;
};

TEST(MoveModes, ThePlayerPicksACellAndTheUnitWalksThere)
{
    const int destination = ThreeStepsAway();
    ASSERT_GE(destination, 0);
    MoveScenario scenario(ClickCell(destination, "left"), {2});
    FieldBattle& battle = scenario.battle;
    CWorld& world = *battle.world;

    // First stop, within 10 frames: the destination pick. The pointer sits on the hero's cell with
    // no button held, the range is shown, and the hero's marker equals a fresh flood's points.
    ASSERT_TRUE(battle.RunUntil([&] { return battle.modeStack->GetCurrentType() == ModeMoveDestination; }, 10));
    int x = 0;
    int y = 0;
    int heroX = 0;
    int heroY = 0;
    battle.game.Input().GetMousePos(x, y);
    world.GetMap()->GetCellPosition(HeroCell, heroX, heroY, true);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(heroX, heroY)) << "the pointer glided onto the unit";
    EXPECT_FALSE(battle.game.Input().IsMouseHeld());
    EXPECT_TRUE(Map::ShowMoveRange);
    EXPECT_TRUE(world.GetHighlightSet().contains(destination));
    EXPECT_EQ(world.GetCell(HeroCell)->GetMarker()->moveRange, MarkRange(world, *scenario.hero));

    // Second stop: the walk. The cursor is on the clicked cell, and both the highlight set and the
    // range display are cleared.
    ASSERT_TRUE(battle.RunUntil([&] { return battle.modeStack->GetCurrentType() == ModeWalk; }, 20));
    EXPECT_EQ(world.GetCursorCellIndex(), destination);
    EXPECT_TRUE(world.GetHighlightSet().empty()) << "the range is cleared once the path is built";
    EXPECT_FALSE(Map::ShowMoveRange);

    // At the end the figure has moved cells and the unit is UnitMoved. The menu opened once, and
    // its answer 2 is the only value left on the stack.
    ASSERT_TRUE(battle.RunUntil([&] { return scenario.Finished(); }, 60));
    EXPECT_EQ(scenario.hero->position.cell, destination);
    EXPECT_EQ(battle.FigureOn(destination), Hero);
    EXPECT_EQ(battle.FigureOn(HeroCell), -1);
    EXPECT_EQ(scenario.hero->position.state, UnitMoved);
    EXPECT_EQ(scenario.menu->openings, 1);
    EXPECT_EQ(battle.modeStack->GetCurrentType(), Testing::DriverMode);
    EXPECT_EQ(world.TopValue(), 2) << "only the menu's answer is left";
    world.PopValue();
    EXPECT_EQ(world.CountValues(), 0);
}

TEST(MoveModes, ARightClickOnTheDestinationPickCancelsTheMove)
{
    // A right click at frame 12 ends the move with the menu never opened. The hero stays put, the
    // range and the hero's marker (-1) are cleared, and -1 is the single value left.
    MoveScenario scenario(ClickCell(HeroCell, "right"), {});
    FieldBattle& battle = scenario.battle;
    ASSERT_TRUE(battle.RunUntil([&] { return scenario.Finished(); }, 30));
    CWorld& world = *battle.world;
    EXPECT_EQ(scenario.menu->openings, 0);
    EXPECT_EQ(scenario.hero->position.cell, HeroCell);
    EXPECT_EQ(battle.FigureOn(HeroCell), Hero);
    EXPECT_TRUE(world.GetHighlightSet().empty());
    EXPECT_EQ(world.GetCell(HeroCell)->GetMarker()->moveRange, -1);
    EXPECT_FALSE(Map::ShowMoveRange);
    EXPECT_EQ(world.TopValue(), -1);
    world.PopValue();
    EXPECT_EQ(world.CountValues(), 0);
}

TEST(MoveModes, CancellingTheMenuAfterTheWalkPutsTheUnitBack)
{
    const int destination = ThreeStepsAway();
    MoveScenario scenario(ClickCell(destination, "left"), {-1});
    FieldBattle& battle = scenario.battle;
    // A full copy of the position, so the undo can be checked across cell, facing and every other
    // field.
    const CUnitPosition before = scenario.hero->position;
    // Waits until the hero's cell is empty, which proves the walk really started before the undo
    // is checked.
    ASSERT_TRUE(battle.RunUntil([&] { return battle.FigureOn(HeroCell) < 0; }, 60)) << "the figure set off";
    // The menu answers -1 in the frame the walk ends; the undo runs in it.
    ASSERT_TRUE(battle.RunUntil([&] { return scenario.Finished(); }, 60));
    EXPECT_EQ(scenario.menu->openings, 1);
    EXPECT_EQ(scenario.hero->position, before);
    EXPECT_EQ(battle.FigureOn(HeroCell), Hero);
    EXPECT_EQ(battle.FigureOn(destination), -1);
    EXPECT_EQ(battle.world->TopValue(), -1);
    battle.world->PopValue();
    EXPECT_EQ(battle.world->CountValues(), 0);
}

TEST(MoveModes, TheComputerShowsItsRangeFor21UpdatesThenWalks)
{
    const int destination = ThreeStepsAway();
    FieldBattle battle("");
    CWorld& world = *battle.world;
    // An enemy-side unit with AINormal. Nothing picks a cell for it, so the range is marked by
    // hand and the destination is written straight into VarCursorCell.
    CUnit& unit = battle.AddUnit(Hero, "PLAYER_VESTOR", SideEnemy, HeroCell, AINormal);
    world.GetVariable(VarActingUnit) = Hero;
    MarkRange(world, unit);
    world.GetVariable(VarCursorCell) = destination;
    auto driver = std::make_unique<CCallerMode>(ModeAiMove);
    CCallerMode* caller = driver.get();
    battle.Start(std::move(driver));

    // For 21 frames the mode stays on the AI move with the range shown and the figure unmoved. The
    // 22nd frame switches to the walk and hides the range.
    for (int update = 0; update < 21; ++update) battle.game.RunFrame(world, battle.root);
    EXPECT_EQ(battle.modeStack->GetCurrentType(), ModeAiMove);
    EXPECT_TRUE(Map::ShowMoveRange);
    EXPECT_EQ(battle.FigureOn(HeroCell), Hero);
    battle.game.RunFrame(world, battle.root);
    EXPECT_EQ(battle.modeStack->GetCurrentType(), ModeWalk);
    EXPECT_FALSE(Map::ShowMoveRange);

    ASSERT_TRUE(battle.RunUntil([&] { return !caller->resumedBy.empty(); }, 60));
    EXPECT_EQ(unit.position.cell, destination);
    EXPECT_EQ(battle.FigureOn(destination), Hero);
    EXPECT_EQ(unit.position.state, UnitMoved);
    // Unlike the player's move, no menu answer is left, so the stack ends empty.
    EXPECT_EQ(world.CountValues(), 0);
}

} // namespace
} // namespace QLN::SLG
