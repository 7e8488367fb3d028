// The party list: staggered cell positions, the split over two pages with
// their buttons, and the members' marks.
#include <gtest/gtest.h>

#include <numeric>

#include "framework/widgets/icon_number_panel.h"
#include "story/intermission/party_list_window.h"
#include "tests/story/intermission/party_world.h"

namespace QLN {
namespace {

using IntermissionTest::PartyWorld;

// Builds a party of ids 0 to members-1 and puts its list window under a node list that stands for
// the menu, so reports passed up can be read from it.
struct ListFixture {
    PartyWorld world;
    CNodeList menu;
    CPartyListWindow* list = nullptr;

    explicit ListFixture(int members)
    {
        std::vector<int> ids(members);
        std::iota(ids.begin(), ids.end(), 0);
        world.AddParty(ids);
        world.Build();
        auto window = std::make_unique<CPartyListWindow>();
        list = window.get();
        menu.AddChild(std::move(window), 0);
        list->OnInit(world.party);
        list->Reset(world.party);
    }
    // Needs both visible and active; a hidden page button counts as not shown.
    bool Shown(int key) { return list->FindChild(key)->IsVisible() && list->FindChild(key)->IsActive(); }
    // Puts the code straight into the list's state instead of clicking a button, then runs one
    // Update with pass set.
    void Press(int code)
    {
        list->SetState(code);
        world.party.pass = true;
        list->Update(world.party);
    }
};

TEST(PartyList, CellsStandInStaggeredRows)
{
    struct Case {
        int index;
        int x;
        int y;
    };
    // Six cells make a row, 70 apart on both axes, and each row starts 35 further right: cell 6 is
    // at 80 + 35 = 115 and y 65 + 70 = 135.
    const Case cases[] = {{0, 80, 65}, {5, 430, 65}, {6, 115, 135}, {11, 465, 135}, {12, 150, 205}, {17, 500, 205}};
    ListFixture fixture(18);
    CUnitListWindow& page = *fixture.list->GetPage(0);
    for (const Case& test : cases) {
        const CNode* cell = page.GetCell(test.index);
        ASSERT_NE(cell, nullptr) << test.index;
        EXPECT_EQ(cell->GetX(), test.x) << test.index;
        EXPECT_EQ(cell->GetY(), test.y) << test.index;
        EXPECT_EQ(cell->GetKey(), test.index);
        EXPECT_EQ(cell->GetParent().get(), &page);
    }
}

TEST(PartyList, SixMembersFillTheFirstRowOnly)
{
    ListFixture fixture(6);
    EXPECT_EQ(fixture.list->GetPage(0)->CountCells(), 6);
    EXPECT_EQ(fixture.list->GetPage(0)->GetCell(5)->GetY(), 65);
    EXPECT_EQ(fixture.list->GetPage(1)->CountCells(), 0);
    EXPECT_FALSE(fixture.Shown(CUnitListPage::NextPageKey));
    EXPECT_FALSE(fixture.Shown(CUnitListPage::PreviousPageKey));
}

TEST(PartyList, NineteenMembersSpillOntoTheSecondPageAndThePagesTurn)
{
    ListFixture fixture(19);
    // Eighteen cells fill a page, so the nineteenth member starts page 1 at the first position.
    EXPECT_EQ(fixture.list->GetPage(0)->CountCells(), 18);
    ASSERT_EQ(fixture.list->GetPage(1)->CountCells(), 1);
    const CNode& spilled = *fixture.list->GetPage(1)->GetCell(0);
    EXPECT_EQ(std::pair(spilled.GetX(), spilled.GetY()), std::pair(80, 65));
    EXPECT_TRUE(fixture.Shown(CUnitListPage::NextPageKey));
    EXPECT_FALSE(fixture.Shown(CUnitListPage::PreviousPageKey));
    EXPECT_EQ(fixture.list->GetShownPage(), 0);

    fixture.Press(CUnitListPage::StateNextPage);
    EXPECT_EQ(fixture.list->GetShownPage(), 1);
    EXPECT_TRUE(fixture.Shown(CUnitListPage::PreviousPageKey));
    EXPECT_FALSE(fixture.Shown(CUnitListPage::NextPageKey));
    fixture.Press(CUnitListPage::StatePreviousPage);
    EXPECT_EQ(fixture.list->GetShownPage(), 0);
    EXPECT_FALSE(fixture.Shown(CUnitListPage::PreviousPageKey));
    EXPECT_TRUE(fixture.Shown(CUnitListPage::NextPageKey));
    // The list clears its own state after turning a page.
    EXPECT_EQ(fixture.list->GetState(), 0);
}

TEST(PartyList, SecondPageRunsOnToTheRightFromItsNineteenthCell)
{
    ListFixture fixture(37);
    const CNode& last = *fixture.list->GetPage(1)->GetCell(18);
    // Page 1 has only three rows as well, so cell 18 stays in the third row: 80 + 70 * 18 - 385 *
    // 2 = 570, which is 70 right of cell 17 at 500.
    EXPECT_EQ(std::pair(last.GetX(), last.GetY()), std::pair(80 + 70 * 18 - 385 * 2, 205));
}

TEST(PartyList, MembersShowTheirPartyPosition)
{
    ListFixture fixture(3);
    for (int id = 0; id < 3; ++id) {
        CPartyMember& member = *fixture.world.party.FindMember(id);
        EXPECT_EQ(member.button.GetMarks().GetState(), CUnitButton::MarkPartyPosition);
        auto* mark = dynamic_cast<CIconNumberPanel*>(member.button.GetMarks().GetChild(CUnitButton::MarkPartyPosition));
        ASSERT_NE(mark, nullptr);
        // Members 0, 1 and 2 show 1, 2 and 3, their position counted from 1.
        EXPECT_EQ(mark->GetNumber().GetValue(), id + 1);
    }
}

TEST(PartyList, ReportsOfTheShownPageReachTheMenu)
{
    for (int report : {CUnitListPage::StateCellEntered, CUnitListPage::StateCellClicked}) {
        ListFixture fixture(2);
        fixture.Press(report);
        // The report reaches the menu node, and the list's own state is back to 0.
        EXPECT_EQ(fixture.menu.GetState(), report);
        EXPECT_EQ(fixture.list->GetState(), 0);
    }
}

TEST(PartyList, ResetEmptiesThePagesBeforeListingAgain)
{
    ListFixture fixture(19);
    fixture.Press(CUnitListPage::StateNextPage);
    // Shrinks the party to two while page 1 is shown; Reset must drop the old cells and return to
    // page 0.
    fixture.world.Campaign().party = {0, 1};
    fixture.world.Build();
    fixture.list->Reset(fixture.world.party);
    EXPECT_EQ(fixture.list->GetPage(0)->CountCells(), 2);
    EXPECT_EQ(fixture.list->GetPage(1)->CountCells(), 0);
    EXPECT_EQ(fixture.list->GetShownPage(), 0);
    EXPECT_FALSE(fixture.Shown(CUnitListPage::NextPageKey));
}

} // namespace
} // namespace QLN
