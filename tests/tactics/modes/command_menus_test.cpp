// The unit command menu and the system menu: the rows a unit's state and
// command flags give, the right click that glides back to the unit or is
// ignored, and the system menu's numbers and its search row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/draw/number_node.h"
#include "framework/input_node.h"
#include "framework/windows/window_builder.h"
#include "tactics/map/map.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/system_menu_mode.h"
#include "tactics/modes/unit_menu_mode.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::FieldBattle;
using Item = CUnitMenuMode::Item;

// Hero is the unit id every test here uses, and HeroCell is the field-map cell it stands on; the
// persuasion test finds its rival's cells by walking right from HeroCell.
constexpr int Hero = 0;
constexpr int HeroCell = 78;
// The driver that opens the menus goes under a number no mode uses.
constexpr int MenuDriver = 46;
// The one item of the demo that can be used on a unit.
constexpr int FullHealItemId = 0;

// Each case sets the hero's state, heal weapon and usable item, then reopens the same menu with
// OnInit and checks the item codes in order and the layout they give. When ItemRightClick is
// listed it comes first but takes no row, so the ready case's five codes give four rows.
TEST(CommandMenus, TheRowsFollowTheUnitsStateAndCommandFlags)
{
    struct Case {
        const char* name;
        int state;
        bool healWeapon;
        bool usableItem;
        // The codes GetShownItems must return, in order, for this state and these flags.
        std::vector<int> items;
    } const cases[] = {
        {"ready", UnitReady, false, false,
         {Item::ItemRightClick, Item::ItemMove, Item::ItemAttack, Item::ItemSpirit, Item::ItemAbility}},
        {"ready with an item", UnitReady, false, true,
         {Item::ItemRightClick, Item::ItemMove, Item::ItemAttack, Item::ItemSpirit, Item::ItemItem, Item::ItemAbility}},
        {"moved with a heal weapon", UnitMoved, true, false,
         {Item::ItemRightClick, Item::ItemAttack, Item::ItemHeal, Item::ItemWait}},
        {"acted before moving", UnitActedBeforeMoving, false, false, {Item::ItemMove, Item::ItemWait}},
        {"acted and moved", UnitActedAndMoved, true, true, {Item::ItemRightClick, Item::ItemWait}},
    };
    // One battle and one menu serve every case. A longer list can be followed by a shorter one:
    // the ready-with-item case gives five rows, the next case three. The check that no child
    // follows the last row therefore catches rows kept from an earlier OnInit.
    FieldBattle battle("");
    CWorld& world = *battle.world;
    CUnit& hero = battle.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer);
    world.SetActingUnit(Hero);
    CUnitMenuMode menu;
    menu.Reset(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero.position.state = c.state;
        // -1 means no heal weapon. A heal-weapon case reuses the hero's first weapon id, so no
        // weapon has to be added.
        hero.status.healWeaponId = c.healWeapon ? hero.status.weaponIds.front() : -1;
        hero.status.items.clear();
        // Only FullHealItemId is put in the bag, so the item row appears just in the cases that
        // ask for it.
        if (c.usableItem) hero.status.items.push_back({FullHealItemId, 0});
        menu.OnInit(world);
        EXPECT_EQ(menu.GetShownItems(), c.items);
        // For example, the moved-with-heal-weapon case lists four codes led by ItemRightClick,
        // which gives 3 rows. The acted-before-moving case has no ItemRightClick, so its two codes
        // give 2 rows.
        const int rows = static_cast<int>(c.items.size()) - (c.items.front() == Item::ItemRightClick ? 1 : 0);
        // Child 2 is the lower edge, placed 24 pixels per row plus 9. With the ready case's 4 rows
        // it sits at y = 105.
        EXPECT_EQ(menu.FindChild(2)->GetY(), 24 * rows + 9) << "the lower edge";
        // Rows are children from key 4 on, so the last row is key 4 + rows - 1. In the ready case
        // that is key 7, at y = 24 * 3 + 9 = 81.
        const auto& lastRow = dynamic_cast<const CMenuItem&>(*menu.FindChild(4 + rows - 1));
        EXPECT_EQ(lastRow.GetY(), 24 * (rows - 1) + 9);
        // A row's item code is the item's number plus 4.
        EXPECT_EQ(lastRow.GetItemCode(), c.items.back() + 4);
        EXPECT_EQ(menu.FindChild(4 + rows), nullptr) << "no row left over from an earlier opening";
        // Opening the menu writes the acting unit into VarTargetUnit each time.
        EXPECT_EQ(world.ReadVariable(VarTargetUnit), Hero);
    }
}

// 説得 needs the unit of a character the acting unit's reserved list names
// on a neighbouring cell within its jump. The game fills no such list, so
// the row never shows there; a filled list shows it once, before 待機.
TEST(CommandMenus, PersuasionIsOfferedBesideACharacterTheReservedListNames)
{
    constexpr int Rival = 1;
    constexpr int PersuadeFlag = 6;   // the last of the seven command flags
    struct Case {
        const char* name;
        bool listed;
        bool beside;      // else two cells away
        int climb;        // the rival's cell above the hero's, the hero jumping 2
        int state;
        bool persuadeFlag;
        bool offered;
    };
    const Case cases[] = {
        {"nothing listed, as in the game", false, true, 0, UnitReady, true, false},
        {"listed and beside", true, true, 0, UnitReady, true, true},
        {"listed and beside after moving", true, true, 0, UnitMoved, true, true},
        {"a climb the hero can jump", true, true, 2, UnitReady, true, true},
        {"a climb too high", true, true, 3, UnitReady, true, false},
        {"a drop too deep", true, true, -3, UnitReady, true, false},
        {"listed but two cells away", true, false, 0, UnitReady, true, false},
        {"acted: no persuasion", true, true, 0, UnitActedBeforeMoving, true, false},
        {"the command flag cleared", true, true, 0, UnitReady, false, false},
    };
    // Each case builds its own battle, because the rival's cell and that cell's height change from
    // case to case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldBattle battle("");
        CWorld& world = *battle.world;
        Map::CMapCell& heroCell = *world.GetCell(HeroCell);
        // The rival stands one cell right of the hero, or two cells right when not beside. The
        // asserts stop a case that would fall off the map edge.
        const int besideCell = heroCell.terrain.neighbours[Map::DirectionRight];
        ASSERT_NE(world.GetCell(besideCell), nullptr);
        const int rivalCell = c.beside ? besideCell : world.GetCell(besideCell)->terrain.neighbours[Map::DirectionRight];
        ASSERT_NE(world.GetCell(rivalCell), nullptr);
        // With the hero's jump at 2, a climb of 2 is allowed while 3 up or 3 down is not. The
        // limit applies to drops as well as climbs.
        world.GetCell(rivalCell)->terrain.height = heroCell.terrain.height + c.climb;
        CUnit& hero = battle.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer);
        const CUnit& rival = battle.AddUnit(Rival, "ENEMY_SOLDIER", SideEnemy, rivalCell, AIWall);
        hero.status.battle.jump = 2;
        hero.status.consumption.jump = 0;
        hero.position.state = c.state;
        hero.position.commandFlags[PersuadeFlag] = c.persuadeFlag;
        // Without a heal weapon no ItemHeal row is shown, so in the moved case ItemAttack comes
        // directly before ItemPersuade, as the check below expects.
        hero.status.healWeaponId = -1;
        // The list names another character first and the rival's id second, so a match at a later
        // place in the list still counts.
        if (c.listed) hero.reserved = {rival.status.characterId + 1, rival.status.characterId};
        world.SetActingUnit(Hero);
        CUnitMenuMode menu;
        menu.Reset(world);
        menu.OnInit(world);
        const std::vector<int> items = menu.GetShownItems();
        const auto persuade = std::find(items.begin(), items.end(), Item::ItemPersuade);
        ASSERT_EQ(persuade != items.end(), c.offered);
        // Besides showing up, the row must appear exactly once.
        EXPECT_EQ(std::count(items.begin(), items.end(), Item::ItemPersuade), c.offered ? 1 : 0);
        if (!c.offered) continue;
        // A ready unit's persuasion row follows ItemAbility and ends the list. A moved unit's row
        // follows ItemAttack and comes before another code.
        const int expectedAfter = c.state == UnitReady ? Item::ItemAbility : Item::ItemAttack;
        EXPECT_EQ(*(persuade - 1), expectedAfter);
        EXPECT_EQ(persuade + 1 == items.end(), c.state == UnitReady) << "待機 follows a moved unit's 説得";
    }
}

TEST(CommandMenus, ARightClickGlidesBackToAMovedUnitOrIsIgnoredAfterAnAction)
{
    // A moved unit's menu can be cancelled. A unit that has acted before moving gets the same
    // right click, but the menu must ignore it.
    for (int state : {UnitMoved, UnitActedBeforeMoving}) {
        SCOPED_TRACE(state);
        // The script taps the right button at frame 10, well within the 40-frame cap below.
        FieldBattle battle("10 tap right\n");
        CWorld& world = *battle.world;
        CUnit& hero = battle.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer);
        hero.position.state = state;
        world.SetActingUnit(Hero);
        // The caller opens ModeUnitMenu and records in resumedBy the mode that hands control back
        // to it.
        auto driver = std::make_unique<CCallerMode>(ModeUnitMenu);
        CCallerMode& caller = *driver;
        battle.stage->AddMode(MenuDriver, std::move(driver), world);
        battle.modeStack->Jump(MenuDriver);
        const bool returned = battle.RunUntil([&] { return !caller.resumedBy.empty(); }, 40);
        if (state == UnitActedBeforeMoving) {
            EXPECT_FALSE(returned) << "the menu cannot be cancelled";
            EXPECT_EQ(battle.modeStack->GetCurrentType(), ModeUnitMenu);
            // An ignored right click leaves the value stack empty.
            EXPECT_EQ(world.CountValues(), 0);
            continue;
        }
        ASSERT_TRUE(returned);
        // A cancel leaves exactly one value, -1, for the caller.
        EXPECT_EQ(world.CountValues(), 1);
        EXPECT_EQ(world.TopValue(), -1);
        int unitX = 0;
        int unitY = 0;
        // The mouse must land on the point GetCellPosition gives for the unit's cell. This is that
        // point itself, not the offset point FieldBattle::CellPoint gives for scripts.
        world.GetMap()->GetCellPosition(HeroCell, unitX, unitY, true);
        int mouseX = 0;
        int mouseY = 0;
        battle.game.Input().GetMousePos(mouseX, mouseY);
        EXPECT_EQ(mouseX, unitX);
        EXPECT_EQ(mouseY, unitY);
    }
}

// The script moves the mouse onto the search row at frame 10, taps left at frame 12 to enter the
// search, and taps right at frame 30 to close the menu.
TEST(CommandMenus, TheSystemMenuShowsTheBattleNumbersAndItsSearchDoesNothing)
{
    // The search row is the fourth: (480 + 3 + 20, 40 + 9 + 72 + 14).
    FieldBattle battle("10 mouse 503 135\n12 tap left\n30 tap right\n");
    CWorld& world = *battle.world;
    // Four different values, so each number node can be matched to the variable it shows.
    world.GetVariable(VarTurn) = 3;
    world.GetVariable(VarMoney) = 1200;
    world.GetVariable(VarPoints) = 45;
    world.GetVariable(VarProficiency) = 2;
    auto driver = std::make_unique<CCallerMode>(ModeSystemMenu);
    CCallerMode& caller = *driver;
    battle.stage->AddMode(MenuDriver, std::move(driver), world);
    battle.modeStack->Jump(MenuDriver);
    ASSERT_TRUE(battle.RunUntil([&] { return battle.modeStack->GetCurrentType() == ModeSystemMenu; }, 5));
    auto& menu = dynamic_cast<CSystemMenuMode&>(*battle.modeStack->GetCurrentScene());
    const int expected[] = {3, 1200, 45, 2};
    // The loop walks the keys from KeyTurn to KeyProficiency and matches them to expected[] in
    // that order, so it needs those four keys to be consecutive.
    for (int key = CSystemMenuMode::KeyTurn; key <= CSystemMenuMode::KeyProficiency; ++key)
        EXPECT_EQ(BuiltChild<CNumberNode>(menu, key).GetValue(), expected[key - CSystemMenuMode::KeyTurn]);

    // The left tap at frame 12 has to bring the menu into StateSearch within 20 frames.
    ASSERT_TRUE(battle.RunUntil([&] { return menu.GetState() == CSystemMenuMode::StateSearch; }, 20));
    // A condition that never holds just runs ten more frames, giving the search time to open
    // anything it might.
    battle.RunUntil([] { return false; }, 10);
    EXPECT_EQ(battle.modeStack->GetCurrentType(), ModeSystemMenu) << "searching opens nothing";
    // The stage has been asked for only the driver and the system menu, so the search asked for no
    // further mode.
    EXPECT_EQ(battle.stage->requested, (std::vector<int>{MenuDriver, ModeSystemMenu}));
    ASSERT_TRUE(battle.RunUntil([&] { return !caller.resumedBy.empty(); }, 20)) << "the right click closes it";
    // Closing with the right click leaves nothing on the value stack.
    EXPECT_EQ(world.CountValues(), 0);
}

} // namespace
} // namespace QLN::SLG
