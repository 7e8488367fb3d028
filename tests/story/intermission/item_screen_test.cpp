// The item screen: slots and stock rows as the member and the campaign give
// them, put-in, take-out and transfer moving copies without changing the
// campaign's counts, the comparison marks of equipment, the right click on
// each page and the input left unlocked after every hand-over.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/widgets/gauge.h"
#include "framework/windows/battle_status_window.h"
#include "framework/windows/unit_summary_window.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "story/intermission/item_moves.h"
#include "tests/story/intermission/item_world.h"
#include "tests/tactics/status/status_page_dump.h"

namespace QLN {
namespace {

using namespace IntermissionTest;

// Sorted orders entries by id and then by value, so two lists compare equal whatever order the
// code stored them in.
std::vector<CIdValue> Sorted(std::vector<CIdValue> items)
{
    std::sort(items.begin(), items.end(), [](const CIdValue& a, const CIdValue& b) {
        return a.id != b.id ? a.id < b.id : a.value < b.value;
    });
    return items;
}

// Every kind: its holders are the copies in the members' lists, no copy is
// free below zero, the campaign's counts are as they were, and every
// member's progress record holds its status's list.
void ExpectItemsConsistent(ItemWorld& world, const std::map<int, int>& counts)
{
    // Moves only relocate copies, so the campaign's per-kind counts must equal the map the world
    // was built with.
    EXPECT_EQ(world.Campaign().itemCounts, counts);
    for (const auto& [itemId, stock] : world.party.GetItemEntries()) {
        // A multiset is used because a member holding two copies of a kind must appear twice among
        // its holders.
        std::multiset<int> copies;
        for (const auto& [id, member] : world.party.GetMembers())
            for (const CIdValue& held : member->status.items)
                if (held.id == itemId) copies.insert(id);
        EXPECT_EQ(stock->holders, copies) << "item " << itemId;
        EXPECT_GE(stock->CountFree(), 0) << "item " << itemId;
    }
    for (const auto& [id, member] : world.party.GetMembers())
        EXPECT_EQ(Sorted(world.Campaign().GetProgress(id, false)->items), Sorted(member->status.items)) << id;
}

int VisibleSlots(CItemEquipPage& page)
{
    // VisibleSlots counts the slot buttons that are shown. It also checks that each slot is active
    // exactly when it is visible, so a hidden slot cannot take clicks.
    int visible = 0;
    for (int index = 0; index < CItemEquipPage::SlotCount; ++index) {
        const CItemSlotButton& slot = page.GetSlot(index);
        EXPECT_EQ(slot.IsVisible(), slot.IsActive()) << index;
        visible += slot.IsVisible();
    }
    return visible;
}

TEST(ItemEquipPage, ShowsOneButtonPerItemSlotOfTheMember)
{
    // The world takes the campaign's counts and then held items as (member, item, slot). Here the
    // hero holds the one Armour in slot 1, and slot 0 shows -1 for empty.
    ItemWorld world({{Armour, 1}}, {{Hero, Armour, 1}});
    EXPECT_EQ(VisibleSlots(world.Equip()), 2);
    EXPECT_EQ(world.Equip().GetSlot(1).itemId, Armour);
    EXPECT_EQ(world.Equip().GetSlot(0).itemId, -1);
    // Selecting a member and resetting the menu rebuilds the slots: 1 for Ally, and 2 each for
    // Third and Hero.
    for (const auto& [member, slots] : std::map<int, int>{{Ally, 1}, {Third, 2}, {Hero, 2}}) {
        world.Selected() = member;
        world.Menu().Reset(world.party);
        EXPECT_EQ(VisibleSlots(world.Equip()), slots) << member;
    }
    // A member with itemCount 0 shows no slot at all.
    world.Status(Third).itemCount = 0;
    world.Selected() = Third;
    world.Menu().Reset(world.party);
    EXPECT_EQ(VisibleSlots(world.Equip()), 0);
}

TEST(ItemEquipPage, StockRowsShowFreeOverTotalInAscendingId)
{
    // Armour has 3 copies and Ally holds one, so its row reads 2 of 3 with the normal face.
    // Blade's only copy is held by Ally, so its row reads 0 of 1 with the warning face.
    ItemWorld world({{Blade, 1}, {Armour, 3}}, {{Ally, Armour, 0}, {Ally, Blade, 1}});
    CItemStockList& list = world.Equip().GetStockList();
    struct Row {
        int itemId;
        int free;
        int total;
        int face;
    };
    const Row rows[] = {{Armour, 2, 3, CValueMaxPanel::FaceNormal}, {Blade, 0, 1, CValueMaxPanel::FaceWarning}};
    for (int row = 0; row < 2; ++row) {
        CItemStockEntry& entry = list.GetRow(row);
        EXPECT_TRUE(entry.IsVisible() && entry.IsActive()) << row;
        EXPECT_EQ(entry.itemId, rows[row].itemId) << row;
        EXPECT_EQ(entry.GetCopies().GetValueSwitch().GetValue(), rows[row].free) << row;
        EXPECT_EQ(entry.GetCopies().GetValueSwitch().GetState(), rows[row].face) << row;
        EXPECT_EQ(entry.GetCopies().GetMaximum().GetValue(), rows[row].total) << row;
    }
    // Rows past the two kinds stay hidden.
    for (int row = 2; row < CItemStockList::RowCount; ++row) EXPECT_FALSE(list.GetRow(row).IsVisible()) << row;
}

// The list's OnInit makes its six rows, 18 apart and keyed by row, each
// reporting to the list; the list is not a node list, so they are no
// children of it.
TEST(ItemStockList, OnInitMakesSixRowsThatReportToTheList)
{
    ItemWorld world({}, {});
    CNodeList page;
    CItemStockList list;
    // The list is given a parent page before OnInit runs.
    list.SetParent(CSmartPointer<CNode>::Link(&page));
    list.OnInit(world.party);
    for (int row = 0; row < CItemStockList::RowCount; ++row) {
        const CItemStockEntry& entry = list.GetRow(row);
        EXPECT_EQ(entry.GetKey(), row);
        // Rows stand 18 apart; for example, row 3 sits at y 54.
        EXPECT_EQ(entry.GetY(), 18 * row);
        EXPECT_EQ(entry.GetParent().get(), &list) << row;
    }
}

// The count column is named on the list's heading line, ending where the
// totals end.
TEST(ItemEquipPage, TheStockCountIsNamedOverItsColumn)
{
    ItemWorld world({{Armour, 12}}, {});
    CItemEquipPage& page = world.Equip();
    auto& caption = BuiltChild<CTextLabel>(page, CItemEquipPage::KeyCountCaption);
    EXPECT_TRUE(caption.IsVisible());
    EXPECT_EQ(caption.GetFont().GetText(), Sjis("残り／所持数"));
    CItemStockList& list = page.GetStockList();
    CItemStockEntry& row = list.GetRow(0);
    const CNumberNode& total = row.GetCopies().GetMaximum();
    int width = 0;
    int height = 0;
    caption.GetFont().GetSize(width, height);
    EXPECT_GT(width, 0);
    // The caption's right edge is the list's x plus the row's x plus the total's x. All three
    // offsets are added because the total's position is relative to its row, and the row's to its
    // list.
    EXPECT_EQ(caption.GetX() + width, list.GetX() + row.GetX() + total.GetX()) << "the caption ends where the totals end";
    // The caption's bottom must not pass the first row's top.
    EXPECT_LE(caption.GetY() + height, list.GetY() + row.GetY()) << "the caption stands over the first row";
}

TEST(ItemEquipPage, MoreKindsThanRowsShowTheFirstSix)
{
    std::map<int, int> counts;
    // Eight kinds with ids 10 to 17 are made. Only 10 to 15 fit the six rows, so 16 and 17 are not
    // shown.
    for (int id = 10; id < 18; ++id) counts[id] = 1;
    ItemWorld world(counts, {});
    CItemStockList& list = world.Equip().GetStockList();
    for (int row = 0; row < CItemStockList::RowCount; ++row) EXPECT_EQ(list.GetRow(row).itemId, 10 + row);
}

TEST(ItemEquipPage, PutInAndTakeOutMoveCopiesBetweenTheStockAndTheSlot)
{
    const std::map<int, int> counts{{Armour, 2}, {Blade, 1}};
    ItemWorld world(counts, {});
    // PutIn takes a stock row and a slot. Row 0 is Armour, and its free count drops from 2 to 1.
    world.PutIn(0, 0);
    EXPECT_EQ(world.Status(Hero).GetItemInSlot(0), Armour);
    EXPECT_EQ(world.Free(Armour), 1) << "a free copy into an empty slot";
    ExpectItemsConsistent(world, counts);

    // Putting Blade into the occupied slot 0 swaps it. Armour is back to 2 free and Blade drops to
    // 0.
    world.PutIn(1, 0);
    EXPECT_EQ(world.Status(Hero).GetItemInSlot(0), Blade);
    EXPECT_EQ(world.Free(Armour), 2) << "the swapped-out copy is free again";
    EXPECT_EQ(world.Free(Blade), 0);
    ExpectItemsConsistent(world, counts);

    world.TakeOut(0);
    EXPECT_EQ(world.Status(Hero).GetItemInSlot(0), -1);
    EXPECT_EQ(world.Free(Blade), 1);
    ExpectItemsConsistent(world, counts);
    // The input must be unlocked after each hand-over, or the next click would be lost.
    EXPECT_FALSE(world.Input().IsLocked());
}

TEST(ItemEquipPage, PutInAndTakeOutWithoutAChoiceDoNothing)
{
    const std::map<int, int> counts{{Armour, 2}};
    struct Case {
        const char* name;
        int row;    // -1: none chosen
        int slot;   // -1: none chosen
        int key;
    };
    for (const Case& test : {Case{"put-in without a slot", 0, -1, CItemEquipPage::KeyPutIn},
                             Case{"put-in without a row", -1, 0, CItemEquipPage::KeyPutIn},
                             Case{"take-out without a slot", -1, -1, CItemEquipPage::KeyTakeOut},
                             Case{"take-out of an empty slot", -1, 1, CItemEquipPage::KeyTakeOut}}) {
        SCOPED_TRACE(test.name);
        // The hero already holds one Armour in slot 0, so one of the two copies is free before
        // each click.
        ItemWorld world(counts, {{Hero, Armour, 0}});
        if (test.row >= 0) world.ChooseRow(test.row);
        if (test.slot >= 0) world.ChooseSlot(test.slot);
        world.Click(world.Equip(), test.key);
        // The held list and the free count must match the starting state, whatever choice was
        // missing.
        EXPECT_EQ(world.Status(Hero).items, (std::vector<CIdValue>{{Armour, 0}}));
        EXPECT_EQ(world.Free(Armour), 1);
    }
}

TEST(ItemEquipPage, ClickingTheChosenSlotAgainReleasesIt)
{
    ItemWorld world({{Armour, 1}}, {});
    // Choosing slot 1 after slot 0 moves the choice, and slot 0 drops back to its normal state.
    world.ChooseSlot(0);
    world.ChooseSlot(1);
    EXPECT_EQ(world.Equip().GetSlot(0).GetState(), CButton::StateNormal);
    // The chosen slot is reported as KeyFirstSlot plus its index, not as the index alone.
    EXPECT_EQ(world.Equip().GetSelectedSlot(), CItemEquipPage::KeyFirstSlot + 1);
    // Clicking the chosen slot again releases it. Two frames let the release take effect.
    world.Equip().GetSlot(1).OnClickSelected(world.party);
    world.Frames(2);
    EXPECT_EQ(world.Equip().GetSelectedSlot(), -1);
    // With no slot chosen, put-in leaves the hero's items empty.
    world.ChooseRow(0);
    world.Click(world.Equip(), CItemEquipPage::KeyPutIn);
    EXPECT_TRUE(world.Status(Hero).items.empty());
}

std::string ChosenItemShown(CCompositeNode& page, int key)
{
    // The label's text is turned into UTF-8 so it can be compared with literals in the source.
    return ToUtf8(BuiltChild<CTextLabel>(page, key).GetFont().GetText());
}

TEST(ItemEquipPage, TheFooterNamesTheChosenItemUntilItIsLetGoOrPutIn)
{
    // The name tables are set up before the world, and they live for the whole test.
    Testing::NameTables names;
    ItemWorld world({{Bean, 2}}, {});
    const auto footer = [&] { return ChosenItemShown(world.Equip(), CItemEquipPage::KeyChosenItem); };
    EXPECT_EQ(footer(), "") << "nothing chosen";
    world.ChooseRow(0);
    EXPECT_EQ(footer(), "カリン豆");
    // Clicking the chosen row again lets it go, and the footer empties.
    world.Equip().GetStockList().GetRow(0).OnClickSelected(world.party);
    world.Frames(2);
    EXPECT_EQ(footer(), "") << "let go";
    world.PutIn(0, 0);
    ASSERT_EQ(world.Status(Hero).GetItemInSlot(0), Bean);
    EXPECT_EQ(footer(), "") << "put in";
}

TEST(ItemEquipPage, ChoosingEquipmentMarksTheRowsThatRiseAndFall)
{
    ItemWorld world({{Armour, 1}, {Bean, 1}}, {});
    CPartyStatus& hero = world.Status(Hero);
    hero.battle = CBattleStats{};
    hero.battle.hp = 1000;
    hero.battle.quick = 50;
    hero.battle.tough = 40;
    // Rows ascend by id and Bean comes first, so row 1 is Armour.
    world.ChooseRow(1);   // Armour, after Bean
    CStatColumn& left = world.Equip().GetCompare().GetColumn(CStatCompareWindow::LeftKey);
    CStatColumn& right = world.Equip().GetCompare().GetColumn(CStatCompareWindow::RightKey);
    // Rows: HP, EN, quickness, toughness, move, jump.
    const int marks[] = {CStatColumn::MarkRose, 0, CStatColumn::MarkFell, 0, 0, 0};
    for (int row = 0; row < CStatColumn::RowCount; ++row) EXPECT_EQ(right.GetRow(row).GetState(), marks[row]) << row;
    EXPECT_EQ(left.GetRow(0).GetValue(), 1000);
    EXPECT_EQ(right.GetRow(0).GetValue(), 1100);
    // The left column's toughness still reads the hero's own 40.
    EXPECT_EQ(left.GetRow(3).GetValue(), 40);
    EXPECT_EQ(right.GetRow(2).GetValue(), 45);
    // The preview never equips the armour, so the hero's own stats stay as set.
    EXPECT_EQ(hero.battle.hp, 1000) << "the preview left the armour on";
    EXPECT_EQ(hero.battle.quick, 50);

    // Choosing Bean, a usable item, leaves the stats untouched as well.
    world.ChooseRow(0);   // a usable item marks nothing new
    EXPECT_EQ(hero.battle.hp, 1000);
}

TEST(ItemEquipPage, EquipmentInASlotChangesTheMenusWindows)
{
    ItemWorld world({{Armour, 1}}, {});
    world.Status(Hero).battle.hp = 1000;
    world.Menu().Reset(world.party);
    // Armour is put into slot 1, and the hero's HP reads 1100 through GetHp.
    world.PutIn(0, 1);
    EXPECT_EQ(world.Status(Hero).GetHp(), 1100);
    auto& summary = dynamic_cast<CCompositeNode&>(*world.Menu().FindChild(CIntermissionSubMenu::SummaryKey));
    // The summary's gauge under key 9 follows the new maximum HP.
    EXPECT_EQ(dynamic_cast<CGauge&>(*summary.FindChild(9)).GetMaximum().GetValue(), 1100);
    world.TakeOut(1);
    EXPECT_EQ(world.Status(Hero).GetHp(), 1000);
    EXPECT_EQ(dynamic_cast<CGauge&>(*summary.FindChild(9)).GetMaximum().GetValue(), 1000);
}

// These three classes count Reset calls, so the test can see which windows a refresh touched.
class CResetCount : public CNode {
public:
    void Reset(CSceneContext&) override { ++resets; }
    int resets = 0;
};
class CSummaryCount : public CUnitSummaryWindow {
public:
    void Reset(CSceneContext&) override { ++resets; }
    int resets = 0;
};
class CBattleStatusCount : public CBattleStatusWindow {
public:
    void Reset(CSceneContext&) override { ++resets; }
    int resets = 0;
};

TEST(ItemScreen, EachKindRefreshesItsOwnWindows)
{
    struct Case {
        int kind;
        int summaryResets;
        int weaponResets;
    };
    // Kind 2 resets the summary and the battle status. Kind 3 resets the weapon page. Kinds 0 and
    // -1 reset nothing.
    for (const Case& test : {Case{2, 1, 0}, Case{3, 0, 1}, Case{0, 0, 0}, Case{-1, 0, 0}}) {
        CIntermissionContext context;
        CSummaryCount summary;
        CBattleStatusCount battleStatus;
        CResetCount weaponPage;
        context.summary = CSmartPointer<CUnitSummaryWindow>::Link(&summary);
        context.battleStatus = CSmartPointer<CBattleStatusWindow>::Link(&battleStatus);
        context.weaponPage = CSmartPointer<CNode>::Link(&weaponPage);
        RefreshAfterItemChange(test.kind, context);
        EXPECT_EQ(summary.resets, test.summaryResets) << test.kind;
        EXPECT_EQ(battleStatus.resets, test.summaryResets) << test.kind;
        EXPECT_EQ(weaponPage.resets, test.weaponResets) << test.kind;
    }
    // With no windows linked in the context, these calls must return for the test to pass.
    CIntermissionContext unlinked;
    RefreshAfterItemChange(2, unlinked);
    RefreshAfterItemChange(3, unlinked);
}

TEST(ItemTransferPage, NoFreeCopyListsTheOtherHoldersAndTakesFromTheChosenOne)
{
    const std::map<int, int> counts{{Armour, 2}};
    // Both copies are held by Ally and Third, so none is free, and the put-in opens the transfer
    // page.
    ItemWorld world(counts, {{Ally, Armour, 0}, {Third, Armour, 1}});
    world.PutIn(0, 0);
    ASSERT_TRUE(world.TransferShown());
    EXPECT_FALSE(world.Input().IsLocked());
    CItemTransferPage& page = world.Transfer();
    EXPECT_EQ(page.GetHolder(0).characterId, Ally);
    EXPECT_EQ(page.GetHolder(1).characterId, Third);
    EXPECT_FALSE(page.GetHolder(2).IsVisible());
    // The first listed holder is chosen when the page opens.
    EXPECT_EQ(page.GetHolder(0).GetState(), CToggleButton::StateSelected) << "the first holder is chosen";
    // Choosing holder 1 releases holder 0, so only one holder is chosen at a time.
    world.Transfer().GetHolder(1).OnClick(world.party);
    world.Frames(2);
    EXPECT_EQ(page.GetHolder(0).GetState(), CButton::StateNormal);
    // Confirming moves Third's copy into the hero's slot 0. Ally keeps its own copy.
    world.Click(page, CItemTransferPage::KeyConfirm);
    EXPECT_FALSE(world.TransferShown());
    EXPECT_FALSE(world.Input().IsLocked());
    EXPECT_EQ(world.Status(Hero).items, (std::vector<CIdValue>{{Armour, 0}}));
    EXPECT_TRUE(world.Status(Third).items.empty());
    EXPECT_EQ(world.Status(Ally).items, (std::vector<CIdValue>{{Armour, 0}}));
    ExpectItemsConsistent(world, counts);
}

TEST(ItemTransferPage, TheFooterNamesTheItemToTake)
{
    Testing::NameTables names;
    ItemWorld world({{Bean, 1}}, {{Ally, Bean, 0}});
    world.PutIn(0, 0);
    ASSERT_TRUE(world.TransferShown());
    EXPECT_EQ(ChosenItemShown(world.Transfer(), CItemTransferPage::KeyChosenItem), "カリン豆");
}

TEST(ItemTransferPage, AHolderOfTwoCopiesIsListedOnceAndKeepsOne)
{
    const std::map<int, int> counts{{Armour, 2}};
    // Third holds both copies, in slots 0 and 1. Third is listed once and keeps one copy after the
    // transfer.
    ItemWorld world(counts, {{Third, Armour, 0}, {Third, Armour, 1}});
    world.PutIn(0, 1);
    ASSERT_TRUE(world.TransferShown());
    EXPECT_EQ(world.Transfer().GetHolder(0).characterId, Third);
    EXPECT_FALSE(world.Transfer().GetHolder(1).IsVisible());
    world.Click(world.Transfer(), CItemTransferPage::KeyConfirm);
    EXPECT_EQ(world.Status(Third).items.size(), 1u);
    EXPECT_EQ(world.Status(Hero).GetItemInSlot(1), Armour);
    ExpectItemsConsistent(world, counts);
}

TEST(ItemTransferPage, TheSlotsOldItemGoesBackToTheStock)
{
    const std::map<int, int> counts{{Armour, 1}, {Blade, 1}};
    // The hero's slot 0 holds Blade, and Armour's only copy is with Ally.
    ItemWorld world(counts, {{Hero, Blade, 0}, {Ally, Armour, 0}});
    world.PutIn(0, 0);
    ASSERT_TRUE(world.TransferShown());
    world.Click(world.Transfer(), CItemTransferPage::KeyConfirm);
    EXPECT_EQ(world.Status(Hero).items, (std::vector<CIdValue>{{Armour, 0}}));
    // The Blade that left the slot is free in the stock again.
    EXPECT_EQ(world.Free(Blade), 1);
    ExpectItemsConsistent(world, counts);
}

TEST(ItemTransferPage, HandsBackAtOnceWhenOnlyTheMemberHoldsTheItem)
{
    const std::map<int, int> counts{{Armour, 1}};
    // The hero holds the only copy in slot 0. Putting it into slot 1 opens no transfer page and
    // leaves the items as they were.
    ItemWorld world(counts, {{Hero, Armour, 0}});
    world.PutIn(0, 1);
    EXPECT_FALSE(world.TransferShown());
    EXPECT_FALSE(world.Input().IsLocked());
    EXPECT_EQ(world.Status(Hero).items, (std::vector<CIdValue>{{Armour, 0}}));
    ExpectItemsConsistent(world, counts);
}

TEST(ItemTransferPage, ConfirmWithNoHolderChosenChangesNothing)
{
    const std::map<int, int> counts{{Armour, 1}};
    ItemWorld world(counts, {{Ally, Armour, 0}});
    world.PutIn(0, 0);
    ASSERT_TRUE(world.TransferShown());
    // Releasing the preselected holder leaves none chosen. Confirm then closes the page without
    // moving anything.
    world.Transfer().GetHolder(0).OnClickSelected(world.party);
    world.Frames(2);
    world.Click(world.Transfer(), CItemTransferPage::KeyConfirm);
    EXPECT_FALSE(world.TransferShown());
    EXPECT_FALSE(world.Input().IsLocked());
    EXPECT_TRUE(world.Status(Hero).items.empty());
    ExpectItemsConsistent(world, counts);
}

TEST(ItemTransferPage, EquipmentOnTheHolderIsCompared)
{
    ItemWorld world({{Armour, 1}}, {{Ally, Armour, 0}});
    world.Status(Ally).battle.hp = 800;
    world.PutIn(0, 0);
    ASSERT_TRUE(world.TransferShown());
    CStatColumn& right = world.Transfer().GetCompare().GetColumn(CStatCompareWindow::RightKey);
    // The left column shows the holder's own HP of 800. The right column marks HP as rising and
    // quickness as falling.
    EXPECT_EQ(world.Transfer().GetCompare().GetColumn(CStatCompareWindow::LeftKey).GetRow(0).GetValue(), 800);
    EXPECT_EQ(right.GetRow(0).GetState(), CStatColumn::MarkRose);
    EXPECT_EQ(right.GetRow(2).GetState(), CStatColumn::MarkFell);
    EXPECT_EQ(world.Status(Ally).battle.hp, 800);
}

// The world's construction runs frames 1 to 3, each move its own; a tap's
// release is read in the frame after it.
TEST(ItemScreen, ARightClickClosesTheMenuFromTheEquipPageAndLeavesTheTransferPage)
{
    // The tap in frame 4 is the first input after construction. Its release is read by frame 8,
    // once the four frames have run.
    ItemWorld closing({{Armour, 1}}, {}, "4 tap right\n");
    closing.Frames(4);
    EXPECT_FALSE(closing.MenuOpen());
    EXPECT_EQ(closing.cache->GetCurrentType(), CIntermissionMenuFactory::MainMenu);
    // The owner's state staying 0 shows the intermission was not asked to leave.
    EXPECT_EQ(closing.owner.GetState(), 0) << "closed more than once: the intermission was told to leave";

    // Frame 11 falls after the frames PutIn runs, so the right click lands while the transfer page
    // is shown.
    ItemWorld leaving({{Armour, 1}}, {{Ally, Armour, 0}}, "11 tap right\n");
    leaving.PutIn(0, 0);
    ASSERT_TRUE(leaving.TransferShown());
    leaving.Frames(4);
    // The right click leaves only the transfer page, and the menu stays open.
    EXPECT_TRUE(leaving.MenuOpen());
    EXPECT_FALSE(leaving.TransferShown());
    EXPECT_FALSE(leaving.Input().IsLocked());
}

TEST(ItemScreen, ReopeningShowsTheItemPageWithTheMenusRightClickOff)
{
    ItemWorld world({{Armour, 1}}, {});
    world.Menu().SetState(CIntermissionSubMenu::StateClose);
    world.Frame();
    ASSERT_FALSE(world.MenuOpen());
    // Reopening on Ally lands on the item page with the menu's right-click node inactive.
    // Switching to the status tab makes it active again.
    world.Open(Ally);
    EXPECT_EQ(world.Menu().GetPages().GetState(), CIntermissionSubMenu::PageItems);
    EXPECT_FALSE(world.Menu().FindChild(CIntermissionSubMenu::RightClickKey)->IsActive());
    world.Press(CIntermissionSubMenu::StatusTabKey);
    EXPECT_TRUE(world.Menu().FindChild(CIntermissionSubMenu::RightClickKey)->IsActive());
}

TEST(ItemScreen, SequencesOfMovesNeverChangeTheCounts)
{
    // TransferFirst runs as a put-in. If a transfer page opens, it is confirmed with the first
    // holder, who is chosen by default.
    enum Op { PutIn, TakeOut, TransferFirst };
    struct Step {
        int member;
        Op op;
        int row;
        int slot;
    };
    const std::map<int, int> counts{{Armour, 2}, {Blade, 1}};
    const std::vector<std::vector<Step>> sequences{
        {{Hero, PutIn, 0, 0}, {Third, PutIn, 0, 1}, {Ally, TransferFirst, 0, 0}, {Hero, TakeOut, 0, 0}},
        {{Hero, PutIn, 1, 1}, {Third, TransferFirst, 1, 0}, {Hero, PutIn, 0, 1}, {Third, PutIn, 0, 0}},
        {{Ally, PutIn, 0, 0}, {Ally, PutIn, 1, 0}, {Hero, TransferFirst, 1, 0}, {Ally, TakeOut, 0, 0}},
        {{Hero, PutIn, 0, 0}, {Hero, PutIn, 0, 1}, {Third, TransferFirst, 0, 0}, {Third, TransferFirst, 0, 1}},
    };
    for (size_t index = 0; index < sequences.size(); ++index) {
        ItemWorld world(counts, {});
        for (const Step& step : sequences[index]) {
            SCOPED_TRACE("sequence " + std::to_string(index) + ", member " + std::to_string(step.member));
            // Each step selects its member and resets the menu, so the equip page shows that
            // member's slots.
            world.Selected() = step.member;
            world.Menu().Reset(world.party);
            if (step.op == TakeOut) world.TakeOut(step.slot);
            else world.PutIn(step.row, step.slot);
            // Any transfer page is confirmed before the checks, so every step ends with the page
            // gone, the input unlocked and the counts unchanged.
            if (world.TransferShown()) world.Click(world.Transfer(), CItemTransferPage::KeyConfirm);
            EXPECT_FALSE(world.TransferShown());
            EXPECT_FALSE(world.Input().IsLocked());
            ExpectItemsConsistent(world, counts);
        }
    }
}

TEST(ItemScreen, DamagedEntriesStayInTheRecord)
{
    // An unknown item held, an entry beyond the member's two slots, and a
    // holder whose face is unknown.
    const std::map<int, int> counts{{Armour, 1}};
    // Item 77 has no campaign count. The hero's Armour sits in slot 3, beyond the hero's two
    // slots, and Ally holds another 77.
    ItemWorld world(counts, {{Hero, 77, 0}, {Hero, Armour, 3}, {Ally, 77, 0}});
    world.Status(Ally).faceId = 999;
    world.Menu().Reset(world.party);
    EXPECT_EQ(VisibleSlots(world.Equip()), 2);
    EXPECT_EQ(world.Equip().GetSlot(0).itemId, 77);
    // Slot 1 is empty, so this take-out changes nothing.
    world.TakeOut(1);
    // The only Armour copy is the hero's own, in slot 3, so no transfer page opens.
    world.PutIn(0, 1);
    EXPECT_FALSE(world.TransferShown()) << "the only copy is the member's own, beyond its slots";
    // Row 1 is 77, and its copy held by Ally opens the transfer page.
    world.PutIn(1, 1);
    ASSERT_TRUE(world.TransferShown());
    EXPECT_EQ(world.Transfer().GetHolder(0).characterId, Ally);
    // With face 999, Ally's holder button shows an empty label.
    EXPECT_TRUE(world.Transfer().GetHolder(0).GetLabel().GetFont().GetText().empty());
    world.Click(world.Transfer(), CItemTransferPage::KeyConfirm);
    // The record keeps Armour in slot 3 and now holds 77 in slots 0 and 1.
    EXPECT_EQ(Sorted(world.Campaign().GetProgress(Hero, false)->items),
              (std::vector<CIdValue>{{Armour, 3}, {77, 0}, {77, 1}}));
    ExpectItemsConsistent(world, counts);
}

TEST(ItemScreen, AMoveOfAnItemWithoutAStockEntryStillMovesIt)
{
    ItemWorld world({{Armour, 1}}, {{Hero, Blade, 0}});
    // The entries are rebuilt from the campaign, which has no count for Blade, so Blade gets no
    // stock entry.
    world.party.ClearItemEntries();
    BuildItemEntries(world.party);
    ASSERT_EQ(world.party.FindItemEntry(Blade), nullptr);
    world.Menu().Reset(world.party);
    // The take-out still removes Blade from both the status and the progress record.
    world.TakeOut(0);
    EXPECT_TRUE(world.Status(Hero).items.empty());
    EXPECT_TRUE(world.Campaign().GetProgress(Hero, false)->items.empty());
}

} // namespace
} // namespace QLN
