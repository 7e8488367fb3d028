// The character menu: stepping through the party from the member shown,
// closing by a right click, the page kept between openings, the battle
// status window and the main menu's summary after the menu closes.
#include <gtest/gtest.h>

#include <string>

#include "framework/draw/number_node.h"
#include "framework/widgets/gauge.h"
#include "story/intermission/item_equip_page.h"
#include "story/intermission/item_screen.h"
#include "story/intermission/money_training_page.h"
#include "story/intermission/party_battle_status_window.h"
#include "story/intermission/stat_compare_window.h"
#include "story/intermission/training_screen.h"
#include "tests/story/intermission/menu_world.h"

namespace QLN {
namespace {

using IntermissionTest::MenuWorld;
using Menu = CIntermissionSubMenu;

// Party ids 10 to 14. Stepping order follows this list.
const std::vector<int> FiveMembers{10, 11, 12, 13, 14};

TEST(CharacterMenu, StepsFromTheMemberShownAndWraps)
{
    // Each case opens the menu on one member and presses keys. After each key, the shown list
    // holds the member expected in variable 0.
    struct Case {
        const char* name;
        std::vector<int> party;
        int opened;
        std::vector<int> keys;
        std::vector<int> shown;   // variable 0 after each key
    };
    const Case cases[] = {
        {"third of five, next, next, previous", FiveMembers, 12, {Menu::NextKey, Menu::NextKey, Menu::PreviousKey},
         {13, 14, 13}},
        {"next on the last", FiveMembers, 14, {Menu::NextKey}, {10}},
        {"previous on the first", FiveMembers, 10, {Menu::PreviousKey}, {14}},
        {"a party of one", {10}, 10, {Menu::NextKey, Menu::PreviousKey}, {10, 10}},
        // Not in the list: the cursor stays at the end the main menu left.
        {"outside the party, next", FiveMembers, 99, {Menu::NextKey}, {10}},
        {"outside the party, previous", FiveMembers, 99, {Menu::PreviousKey}, {14}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MenuWorld world(test.party);
        // The discarded subscript is kept for its effect on the character records. It gives id 99,
        // outside every party, a record the menu can open on.
        world.Database().charas.charas[99];
        world.Open(test.opened);
        ASSERT_TRUE(world.MenuOpen());
        // Each step must move the selection and leave the menu idle, not closing or waiting.
        for (size_t step = 0; step < test.keys.size(); ++step) {
            world.Press(test.keys[step]);
            EXPECT_EQ(world.Selected(), test.shown[step]) << "step " << step;
            EXPECT_EQ(world.Menu().GetState(), Menu::StateIdle);
        }
    }
}

// With no party, both steps keep the member the menu opened on, and the menu stays open.
TEST(CharacterMenu, StepsInAnEmptyPartyDoNothing)
{
    MenuWorld world({});
    // The subscript gives id 10 a record, as id 99 gets one above.
    world.Database().charas.charas[10];
    world.Open(10);
    world.Press(Menu::NextKey);
    world.Press(Menu::PreviousKey);
    EXPECT_EQ(world.Selected(), 10);
    EXPECT_TRUE(world.MenuOpen());
}

// A step refreshes the summary and the battle status for the new member, not only the selection.
TEST(CharacterMenu, AStepShowsTheNewMemberInTheSummaryAndBattleStatus)
{
    MenuWorld world(FiveMembers);
    world.party.FindMember(13)->status.battle.quick = 77;
    world.party.FindMember(13)->status.level = 9;
    world.Open(12);
    world.Press(Menu::NextKey);
    auto& summary = dynamic_cast<CCompositeNode&>(*world.Menu().FindChild(Menu::SummaryKey));
    auto& battle = dynamic_cast<CCompositeNode&>(*world.Menu().FindChild(Menu::BattleStatusKey));
    // Child 3 of the summary holds the level and child 9 the HP gauge, as the later tests read
    // them.
    EXPECT_EQ(dynamic_cast<CNumberNode&>(*summary.FindChild(3)).GetValue(), 9);
    EXPECT_EQ(dynamic_cast<CNumberNode&>(*battle.FindChild(CPartyBattleStatusWindow::QuickKey)).GetValue(), 77);
}

// Opening on -1 closes the menu within one frame, returns the cache to the main menu and sets the
// owner's state to 0.
TEST(CharacterMenu, ClosesAtOnceWhenNoMemberIsSelected)
{
    MenuWorld world(FiveMembers);
    world.Open(-1);
    world.Frame();
    EXPECT_FALSE(world.MenuOpen());
    EXPECT_EQ(world.cache->GetCurrentType(), CIntermissionMenuFactory::MainMenu);
    EXPECT_EQ(world.owner.GetState(), 0) << "the intermission was told to leave";
}

// Frames 1 to 3 open the menu on its page; a tap's release is read in the
// frame after it.
TEST(CharacterMenu, ARightClickClosesTheMenuFromTheStatusAndTrainingPages)
{
    // The right tap is scripted at frame 4. The menu must still be open straight after the tab
    // press and closed three frames later.
    for (int tab : {Menu::StatusTabKey, Menu::TrainingTabKey}) {
        MenuWorld world(FiveMembers, "4 tap right\n");
        world.Open(12);
        world.Press(tab);
        EXPECT_TRUE(world.MenuOpen()) << tab;
        world.Frames(3);
        EXPECT_FALSE(world.MenuOpen()) << tab;
        // The right-click handler remains active on both pages.
        EXPECT_TRUE(world.Menu().FindChild(Menu::RightClickKey)->IsActive()) << tab;
    }
}

TEST(CharacterMenu, TabsShowTheirPagesAndTheRightClickOnlyOutsideTheItemPage)
{
    // Each case gives a tab key, the page it must show, whether right-click is active there, and
    // the three tabs' shown flags in the order status, training, items.
    struct Case {
        int key;
        int page;
        bool rightClick;
        const char* shownTabs;   // status, training, items
    };
    MenuWorld world(FiveMembers);
    // The tab of the page shown is drawn pressed, the others are not.
    const auto shownTabs = [&world] {
        std::string shown;
        for (int key : {Menu::StatusTabKey, Menu::TrainingTabKey, Menu::ItemsTabKey})
            shown += dynamic_cast<CTabButton&>(*world.Menu().FindChild(key)).IsShown() ? "1" : "0";
        return shown;
    };
    world.Open(10);
    // The first opening shows the status page.
    EXPECT_EQ(world.Menu().GetPages().GetState(), Menu::PageStatus) << "the first opening";
    EXPECT_EQ(shownTabs(), "100") << "the first opening";
    // This walk reaches the item page twice, from different pages, and leaves it each time. That
    // proves right-click is turned off on entering the item page and back on on leaving it.
    for (const Case& test : {Case{Menu::ItemsTabKey, Menu::PageItems, false, "001"},
                             Case{Menu::TrainingTabKey, Menu::PageTraining, true, "010"},
                             Case{Menu::ItemsTabKey, Menu::PageItems, false, "001"},
                             Case{Menu::StatusTabKey, Menu::PageStatus, true, "100"}}) {
        world.Press(test.key);
        EXPECT_EQ(world.Menu().GetPages().GetState(), test.page) << test.key;
        EXPECT_EQ(world.Menu().FindChild(Menu::RightClickKey)->IsActive(), test.rightClick) << test.key;
        EXPECT_EQ(shownTabs(), test.shownTabs) << test.key;
    }
}

// A click near the right end of a tab's plate, where its label no longer
// reaches, opens its page: frames 1 to 3 open the menu and leave it on
// another page, 4 to 6 move onto the plate, press and release.
TEST(CharacterMenu, EachTabAnswersOnTheWholeOfItsPlate)
{
    // The plate's right edge is given per tab. pageBefore is a different page, so only the click
    // can bring the expected one.
    struct Case {
        int key;
        int page;
        int plateRight;
        int pageBefore;
    };
    for (const Case& test : {Case{Menu::StatusTabKey, Menu::PageStatus, 126, Menu::TrainingTabKey},
                             Case{Menu::TrainingTabKey, Menu::PageTraining, 222, Menu::StatusTabKey},
                             Case{Menu::ItemsTabKey, Menu::PageItems, 318, Menu::StatusTabKey}}) {
        // The click lands 4 pixels inside the plate's right edge; for the status tab, 126 gives x
        // 122.
        const int x = test.plateRight - 4;
        MenuWorld world(FiveMembers, "4 mouse " + std::to_string(x) + " 210\n5 press left\n6 release left\n");
        world.Open(10);
        world.Press(test.pageBefore);
        world.Frames(4);
        EXPECT_EQ(world.Menu().GetPages().GetState(), test.page) << "a click at x " << x;
    }
}

// The training page chosen for member 10 is still shown when the menu reopens on member 11.
TEST(CharacterMenu, ReopeningKeepsThePageLastChosen)
{
    MenuWorld world(FiveMembers);
    world.Open(10);
    world.Press(Menu::TrainingTabKey);
    // Setting StateClose takes effect in the next frame.
    world.Menu().SetState(Menu::StateClose);
    world.Frame();
    ASSERT_FALSE(world.MenuOpen());
    world.Open(11);
    EXPECT_EQ(world.Menu().GetPages().GetState(), Menu::PageTraining);
}

// The main menu's summary is filled for member 11 at HP 1000 before the menu opens. After the menu
// closes, it must show 1050, one upgrade level of 5 percent.
TEST(CharacterMenu, TheMainMenusSummaryShowsWhatWasBoughtAfterTheMenuCloses)
{
    MenuWorld world(FiveMembers);
    world.party.FindMember(11)->status.battle.hp = 1000;
    // The selection must name member 11 before the summary's Reset, which reads the selected
    // member.
    world.Selected() = 11;
    world.MainMenu().FindChild(CIntermissionMainMenu::SummaryKey)->Reset(world.party);
    world.Open(11);
    // The upgrade is written while the menu is open, so only a refresh on closing can show it.
    world.party.FindMember(11)->status.upgradeLevels.hp = 1;
    world.Menu().SetState(Menu::StateClose);
    world.Frame();
    ASSERT_FALSE(world.MenuOpen());
    auto& summary = dynamic_cast<CCompositeNode&>(*world.MainMenu().FindChild(CIntermissionMainMenu::SummaryKey));
    EXPECT_EQ(dynamic_cast<CGauge&>(*summary.FindChild(9)).GetMaximum().GetValue(), 1050);
}

// Member 11 with HP 1000 and quickness 100 buys the first level of each on
// the money training page: HP 1050, quickness 105.
void BuyFirstHpAndQuicknessLevels(MenuWorld& world)
{
    // This opens on member 11, switches to the training page and its money page, presses plus on
    // the HP and quickness rows, and confirms. The ASSERTs at the end return only from this
    // helper, and the calling test goes on.
    world.Open(11);
    world.Press(Menu::TrainingTabKey);
    auto& training = dynamic_cast<CTrainingScreen&>(*world.Menu().GetPages().GetChild(Menu::PageTraining));
    auto& money = dynamic_cast<CMoneyTrainingPage&>(*training.GetPages().GetChild(CTrainingScreen::PageMoney));
    // Each click goes through the button's OnClick and then runs two frames, so the page handles
    // it before the next click.
    auto click = [&](CCompositeNode& window, int key) {
        dynamic_cast<CResultButton&>(*window.FindChild(key)).OnClick(world.party);
        world.Frames(2);
    };
    click(training, CTrainingScreen::KeyMoneyTab);
    click(money.GetRow(StatLevelHp), CStatLevelRow::KeyPlus);
    click(money.GetRow(StatLevelQuick), CStatLevelRow::KeyPlus);
    click(money, CMoneyTrainingPage::KeyConfirmButton);
    // The levels must have reached the campaign's record for member 11, not only the status shown.
    ASSERT_EQ(world.Campaign().GetProgress(11, false)->upgradeLevels.hp, 1);
    ASSERT_EQ(world.Campaign().GetProgress(11, false)->upgradeLevels.quick, 1);
}

// Passed to MenuWorld as its setup, this gives 5000 money and base HP 1000 and quickness 100 to
// member 11.
void PrepareTraining(MenuWorld& menu)
{
    menu.Campaign().summary.money = 5000;
    menu.Database().charas.charas[11].battle.hp = 1000;
    menu.Database().charas.charas[11].battle.quick = 100;
}

TEST(CharacterMenu, APurchaseOnTheTrainingPageShowsInTheSummary)
{
    MenuWorld world(FiveMembers, "", PrepareTraining);
    BuyFirstHpAndQuicknessLevels(world);
    auto& summary = dynamic_cast<CCompositeNode&>(*world.Menu().FindChild(Menu::SummaryKey));
    EXPECT_EQ(dynamic_cast<CGauge&>(*summary.FindChild(9)).GetMaximum().GetValue(), 1050);
}

// The item page was filled when the menu opened, before the purchase.
TEST(CharacterMenu, TheItemPageShowsTheValuesATrainingRaised)
{
    MenuWorld world(FiveMembers, "", PrepareTraining);
    BuyFirstHpAndQuicknessLevels(world);
    world.Press(Menu::ItemsTabKey);
    auto& items = dynamic_cast<CItemScreen&>(*world.Menu().GetPages().GetChild(Menu::PageItems));
    CStatCompareWindow& compare = items.GetEquipPage().GetCompare();
    // These are the compare window's row indexes for HP and quickness.
    constexpr int HpRow = 0;
    constexpr int QuicknessRow = 2;
    // Both columns must show the raised values, although the item page was filled before the
    // purchase.
    for (int column : {CStatCompareWindow::LeftKey, CStatCompareWindow::RightKey}) {
        EXPECT_EQ(compare.GetColumn(column).GetRow(HpRow).GetValue(), 1050) << "column " << column;
        EXPECT_EQ(compare.GetColumn(column).GetRow(QuicknessRow).GetValue(), 105) << "column " << column;
    }
}

TEST(PartyBattleStatusWindow, ShowsTheMembersBattleValuesAndTheEmblemFromFiftyKills)
{
    struct Case {
        int kills;
        int nature;
        bool emblem;
        int natureShown;
    };
    // Fifty kills is the first count that shows the emblem, and 49 does not. Nature 7 is shown as
    // state 3, while natures 0 and 2 are shown as they are.
    for (const Case& test : {Case{50, 2, true, 2}, Case{49, 0, false, 0}, Case{120, 7, true, 3}}) {
        IntermissionTest::PartyWorld world;
        CCharaProgress& progress = world.AddCharacter(5);
        progress.kills = test.kills;
        world.Build();
        CPartyStatus& status = world.party.FindMember(5)->status;
        status.nature = test.nature;
        status.penalty = 3;
        // The battle values are cleared first, so only those set below can appear.
        status.battle = CBattleStats{};
        status.battle.quick = 110;
        status.battle.tough = 120;
        status.battle.move = 5;
        status.battle.jump = 2;
        // The selected variable decides which member the window reads.
        world.party.GetVariable(CIntermissionContext::VariableSelected) = 5;
        CPartyBattleStatusWindow window;
        // OnInit builds the window and Reset fills it from the selected member.
        window.OnInit(world.party);
        window.Reset(world.party);
        auto number = [&](int key) { return dynamic_cast<CNumberNode&>(*window.FindChild(key)).GetValue(); };
        EXPECT_EQ(number(CPartyBattleStatusWindow::QuickKey), 110);
        EXPECT_EQ(number(CPartyBattleStatusWindow::ToughKey), 120);
        EXPECT_EQ(number(CPartyBattleStatusWindow::MoveKey), 5);
        EXPECT_EQ(number(CPartyBattleStatusWindow::JumpKey), 2);
        EXPECT_EQ(number(CPartyBattleStatusWindow::PenaltyKey), 3);
        EXPECT_EQ(number(CPartyBattleStatusWindow::KillsKey), test.kills);
        EXPECT_EQ(window.FindChild(CPartyBattleStatusWindow::NatureKey)->GetState(), test.natureShown) << test.nature;
        EXPECT_EQ(window.FindChild(CPartyBattleStatusWindow::EmblemKey)->IsVisible(), test.emblem) << test.kills;
    }
}

} // namespace
} // namespace QLN
