// The deployed-unit list with scripted input: the living player units on
// two pages in side-list order, the page buttons, the bars, and a chosen
// unit with the map centred on it and the pointer on its cell; and the
// objective window's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/input_node.h"
#include "framework/widgets/icon_number_panel.h"
#include "tactics/map/map.h"
#include "tactics/panels/unit_card.h"
#include "tactics/lists/deployed_list.h"
#include "tactics/modes/mode_id.h"
#include "tests/support/golden_image.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::FieldBattle;

// The list page at (20, 90); cell n at (80 + 70 (n mod 6), 65 + 70 (n div 6))
// of it, the figure standing on its point.
std::string CellPoint(int number)
{
    return std::to_string(20 + 80 + 70 * (number % 6)) + " " + std::to_string(90 + 65 + 70 * (number / 6) - 20);
}

// The page buttons at (588, 107) and (-10, 107) of the page, 22 by 27.
const std::string NextPage = "618 210";
const std::string PreviousPage = "20 210";

struct ListBench {
    // Player units 100 + n on cells 20 + n, in side-list order; `fallen`
    // of them defeated.
    ListBench(const std::string& script, int units, std::vector<int> fallen = {}) : battle(script)
    {
        for (int n = 0; n < units; ++n) {
            CUnit& unit = battle.AddUnit(100 + n, n % 2 ? "PLAYER_VESTOR" : "ALLY_OSKEL", SidePlayer, 20 + n, AIPlayer);
            for (int down : fallen)
                if (down == n) unit.position.state = UnitDefeated;
        }
        auto driver = std::make_unique<CCallerMode>(ModeDeployedList);
        caller = driver.get();
        battle.Start(std::move(driver));
    }
    CDeployedListPage& Page() { return dynamic_cast<CDeployedListMode&>(*battle.modeStack->GetCurrentScene()).GetPage(); }
    // The unit ids of the page's cells in cell order.
    std::vector<int> Listed(int page)
    {
        std::vector<int> ids;
        CUnitListWindow& cells = *Page().GetPage(page);
        for (int n = 0; n < cells.CountCells(); ++n) ids.push_back(dynamic_cast<CUnitCell&>(*cells.GetCell(n)).GetUnitId());
        return ids;
    }
    bool Shown(int key) { return Page().FindChild(key)->IsVisible(); }

    FieldBattle battle;
    CCallerMode* caller = nullptr;
};

std::vector<int> Ids(int first, int last, std::vector<int> skipped = {})
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        if (std::find(skipped.begin(), skipped.end(), id) == skipped.end()) ids.push_back(id);
    return ids;
}

TEST(BattleLists, LivingPlayerUnitsFillTwoPagesInSideOrderAndThePageButtonsTurnThem)
{
    ListBench bench("3 mouse " + NextPage + "\n5 press left\n6 release left\n9 mouse " + PreviousPage +
                        "\n11 press left\n12 release left\n",
                    22, {3, 19});
    bench.battle.RunUntil([] { return false; }, 1);
    EXPECT_EQ(bench.Listed(0), Ids(100, 118, {103})) << "fallen units take no cell";
    EXPECT_EQ(bench.Listed(1), Ids(119, 121, {119}));
    EXPECT_EQ(bench.Page().GetShownPage(), 0);
    EXPECT_TRUE(bench.Shown(CUnitListPage::NextPageKey));
    EXPECT_FALSE(bench.Shown(CUnitListPage::PreviousPageKey));
    bench.battle.RunUntil([] { return false; }, 7);
    EXPECT_EQ(bench.Page().GetShownPage(), 1);
    EXPECT_TRUE(bench.Shown(CUnitListPage::PreviousPageKey));
    EXPECT_FALSE(bench.Shown(CUnitListPage::NextPageKey));
    bench.battle.RunUntil([] { return false; }, 6);
    EXPECT_EQ(bench.Page().GetShownPage(), 0);
}

// The side list, not the unit ids, orders the cells.
TEST(BattleLists, CellsFollowTheSideListRatherThanTheUnitIds)
{
    ListBench bench("", 5);
    std::vector<int>& side = bench.battle.world->GetSideList(SidePlayer);
    std::reverse(side.begin(), side.end());
    bench.battle.RunUntil([] { return false; }, 1);
    EXPECT_EQ(bench.Listed(0), (std::vector<int>{104, 103, 102, 101, 100}));
}

TEST(BattleLists, OnePageOffersNoNextPageAndMoreThan36UnitsStopAtTheLastCell)
{
    ListBench few("", 18);
    few.battle.RunUntil([] { return false; }, 1);
    EXPECT_EQ(few.Listed(0).size(), 18u);
    EXPECT_TRUE(few.Listed(1).empty());
    EXPECT_FALSE(few.Shown(CUnitListPage::NextPageKey));
    ListBench many("", 40);
    many.battle.RunUntil([] { return false; }, 1);
    EXPECT_EQ(many.Listed(1), Ids(118, 135));
}

// A grid shows units by cell number: cleared, no cell shows a unit; a cell
// number it has no cell for is refused; a listed cell takes its unit's
// values when the grid is reset; a cell is listed once, and unit -1 takes it
// off the list.
TEST(BattleLists, AGridListsUnitsByCellNumberAndRefusesNumbersWithoutACell)
{
    ListBench bench("", 3);
    bench.battle.RunUntil([] { return false; }, 1);
    CWorld& world = *bench.battle.world;
    auto& grid = dynamic_cast<CUnitGridWindow&>(*bench.Page().GetPage(0));
    grid.ClearUnits();
    EXPECT_EQ(grid.CountCells(), 0);
    for (int number = 0; number < CUnitGridWindow::CellCount; ++number)
        EXPECT_EQ(grid.GetOwnCell(number).GetUnitId(), -1) << "cell " << number;
    for (int number : {-1, CUnitGridWindow::CellCount, 2147483647}) grid.SetUnit(number, 100);
    EXPECT_EQ(grid.CountCells(), 0) << "numbers without a cell are refused";

    world.GetUnit(102)->status.level = 7;
    grid.SetUnit(5, 102);
    ASSERT_EQ(grid.CountCells(), 1);
    auto& cell = dynamic_cast<CUnitCell&>(*grid.GetCell(0));
    EXPECT_EQ(&cell, &grid.GetOwnCell(5));
    EXPECT_EQ(cell.GetUnitId(), 102);
    EXPECT_EQ(cell.GetX(), 80 + 70 * 5);
    EXPECT_EQ(cell.GetY(), 65);
    grid.Reset(world);
    auto& level = dynamic_cast<CIconNumberPanel&>(*cell.GetMarks().GetChild(CUnitButton::MarkLevel));
    EXPECT_EQ(level.GetNumber().GetValue(), 7);
    EXPECT_EQ(bench.Page().GetPages()->GetPage(CUnitListPage::PageCount), nullptr) << "no page past the last";

    grid.SetUnit(5, 101);
    ASSERT_EQ(grid.CountCells(), 1) << "a cell given a second unit is listed once";
    EXPECT_EQ(cell.GetUnitId(), 101);
    grid.SetUnit(5, -1);
    EXPECT_EQ(grid.CountCells(), 0) << "a cell without a unit still shows the old one";
    EXPECT_EQ(cell.GetUnitId(), -1);
}

TEST(BattleLists, BarsScaleTheCurrentValueToTheMaximum)
{
    struct Case {
        int current;
        int maximum;
        int scale;
    };
    const Case cases[] = {{45, 90, 128}, {90, 90, 256}, {0, 90, 0}, {10, 0, 0}, {10, -5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CUnitCell::BarScale(c.current, c.maximum), c.scale) << c.current << " of " << c.maximum;
}

TEST(BattleLists, APointedUnitShowsItsCardAndAChosenOneIsCentredWithThePointerRestingOnItsCell)
{
    ListBench bench("3 mouse " + CellPoint(4) + "\n5 press left\n6 release left\n", 6);
    CWorld& world = *bench.battle.world;
    bench.battle.RunUntil([] { return false; }, 2);
    EXPECT_FALSE(dynamic_cast<CDeployedListMode&>(*bench.battle.modeStack->GetCurrentScene()).GetCard().IsVisible());
    bench.battle.RunUntil([] { return false; }, 2);
    auto& card = dynamic_cast<CDeployedListMode&>(*bench.battle.modeStack->GetCurrentScene()).GetCard();
    EXPECT_TRUE(card.IsVisible()) << "shown once a unit is pointed at";
    EXPECT_EQ(world.ReadVariable(VarTargetUnit), 104);
    ASSERT_TRUE(bench.battle.RunUntil([&] { return !bench.caller->resumedBy.empty(); }, 20));
    EXPECT_EQ(world.ReadVariable(VarTargetUnit), 104);
    EXPECT_EQ(world.TopValue(), 0);
    EXPECT_EQ(world.CountValues(), 1);
    Map::CMap& map = *world.GetMap();
    Map::CMap centred;
    centred.Load(ConfigTable.GetFileName("MAP_FIELD"));
    centred.CenterOnCell(24);
    EXPECT_EQ(map.GetX(), centred.GetX());
    EXPECT_EQ(map.GetY(), centred.GetY());
    int cellX = 0;
    int cellY = 0;
    map.GetCellPosition(24, cellX, cellY, true);
    int mouseX = 0;
    int mouseY = 0;
    bench.battle.game.Input().GetMousePos(mouseX, mouseY);
    EXPECT_EQ(mouseX, cellX);
    EXPECT_EQ(mouseY, cellY);
    // The pointer rests on the cell, though the mouse itself never moved.
    bench.battle.RunUntil([] { return false; }, 5);
    bench.battle.game.Input().GetMousePos(mouseX, mouseY);
    EXPECT_EQ(mouseX, cellX);
    EXPECT_EQ(mouseY, cellY);
}

TEST(BattleLists, AnEmptyCellDoesNothingAndARightClickClosesTheListWithMinusOne)
{
    ListBench bench("3 mouse " + CellPoint(10) + "\n5 press left\n6 release left\n10 tap right\n", 3);
    CWorld& world = *bench.battle.world;
    world.GetVariable(VarTargetUnit) = -1;
    ASSERT_TRUE(bench.battle.RunUntil([&] { return !bench.caller->resumedBy.empty(); }, 15));
    EXPECT_EQ(world.ReadVariable(VarTargetUnit), -1);
    EXPECT_EQ(world.TopValue(), -1);
    EXPECT_EQ(world.CountValues(), 1) << "no glide operands left";
}

// A unit still waiting off the map is deployed all the same: it is listed,
// and choosing it neither moves the view nor closes the list.
TEST(BattleLists, AUnitOffTheMapIsListedAndChoosingItDoesNothing)
{
    ListBench bench("3 mouse " + CellPoint(1) + "\n5 press left\n6 release left\n", 3);
    CWorld& world = *bench.battle.world;
    world.GetUnit(101)->position.cell = -1;
    const int mapX = world.GetMap()->GetX();
    const int mapY = world.GetMap()->GetY();
    bench.battle.RunUntil([] { return false; }, 12);
    EXPECT_EQ(bench.Listed(0), Ids(100, 102));
    EXPECT_EQ(world.ReadVariable(VarTargetUnit), 101) << "the click reached the cell";
    EXPECT_TRUE(bench.caller->resumedBy.empty()) << "the list stays open";
    EXPECT_EQ(world.CountValues(), 0) << "no glide asked for";
    EXPECT_FALSE(bench.battle.game.Input().IsLocked());
    EXPECT_EQ(world.GetMap()->GetX(), mapX);
    EXPECT_EQ(world.GetMap()->GetY(), mapY);
}

// Twenty units over the field map with the second one pointed at, against
// tests/fixtures/map/golden/deployed_list.png; QLN_UPDATE_GOLDEN=1 rewrites
// it.
TEST(BattleLists, DeployedListMatchesItsGoldenImage)
{
    ListBench bench("3 mouse " + CellPoint(1) + "\n", 20);
    bench.battle.RunUntil([] { return false; }, 6);
    QLN::Testing::ExpectMatchesGoldenImage(bench.battle.game.Screen(), QLN_FIXTURES "/map/golden/deployed_list.png");
}

} // namespace
} // namespace QLN::SLG
