// The training screen: each tab shows its page re-read with nothing
// prepared and is drawn pressed, a reset re-reads only the page shown, and
// the page shown stays across a change of member.
#include <gtest/gtest.h>

#include "framework/widgets/button.h"
#include "story/intermission/money_training_page.h"
#include "story/intermission/point_training_page.h"
#include "story/intermission/training_screen.h"
#include "story/intermission/weapon_upgrade_page.h"
#include "tests/story/intermission/training_world.h"

namespace QLN {
namespace {

using IntermissionTest::TrainingWorld;

// Gives the hero 100 points, 5000 money and price class 0, then initializes and resets the screen
// once, as the program would.
struct ScreenFixture {
    TrainingWorld world;
    CTrainingScreen screen;

    ScreenFixture()
    {
        world.Points() = 100;
        world.Money() = 5000;
        world.Status().weaponCost = 0;
        screen.OnInit(world.party);
        screen.Reset(world.party);
    }
    // The template argument must match the page type at that index of the page switch, or the cast
    // throws.
    template <typename Page>
    Page& GetPage(int page)
    {
        return dynamic_cast<Page&>(*screen.GetPages().GetChild(page));
    }
    CPointTrainingPage& Points() { return GetPage<CPointTrainingPage>(CTrainingScreen::PagePoints); }
    CWeaponUpgradePage& Weapons() { return GetPage<CWeaponUpgradePage>(CTrainingScreen::PageWeapons); }
    // One click on key 9 of the strength row prepares one point, read back as a gain of 1.
    void PrepareStrength() { world.Click(Points().GetRow(0), 9); }
    void Tab(int key) { world.Click(screen, key); }
};

TEST(TrainingScreen, EachTabOpensItsPageAndDropsWhatWasPrepared)
{
    struct Case {
        int key;
        int page;
        int graphicX;
    };
    // Tabs sit 40 apart, from x 440 to 560.
    for (const Case& test : {Case{CTrainingScreen::KeyPointsTab, CTrainingScreen::PagePoints, 440},
                             Case{CTrainingScreen::KeyAbilitiesTab, CTrainingScreen::PageAbilities, 480},
                             Case{CTrainingScreen::KeyMoneyTab, CTrainingScreen::PageMoney, 520},
                             Case{CTrainingScreen::KeyWeaponsTab, CTrainingScreen::PageWeapons, 560}}) {
        ScreenFixture fixture;
        EXPECT_EQ(fixture.screen.FindChild(test.key)->GetX(), test.graphicX) << test.key;
        // Both pages hold something first, one weapon level and one strength point, so the checks
        // can see which page dropped it.
        fixture.world.Click(fixture.Weapons(), CWeaponUpgradePage::KeyPlus);
        fixture.PrepareStrength();
        fixture.Tab(test.key);
        EXPECT_EQ(fixture.screen.GetPages().GetState(), test.page) << test.key;
        EXPECT_EQ(fixture.screen.GetState(), CTrainingScreen::StateIdle);
        // Only the page opened dropped what it held.
        EXPECT_EQ(fixture.Points().GetRow(0).GetGain(), test.page == CTrainingScreen::PagePoints ? 0 : 1) << test.key;
        EXPECT_EQ(fixture.Weapons().GetBar().preview, test.page == CTrainingScreen::PageWeapons ? 0 : 1) << test.key;
        // Its tab is drawn pressed, the others are not.
        for (int tab : {CTrainingScreen::KeyPointsTab, CTrainingScreen::KeyAbilitiesTab, CTrainingScreen::KeyMoneyTab,
                        CTrainingScreen::KeyWeaponsTab})
            EXPECT_EQ(dynamic_cast<CTabButton&>(*fixture.screen.FindChild(tab)).IsShown(), tab == test.key)
                << "tab " << tab << " after a click on " << test.key;
    }
}

TEST(TrainingScreen, AMemberChangeKeepsThePageAndShowsTheNewMemberWithNothingPrepared)
{
    ScreenFixture fixture;
    constexpr int Ally = 7;
    // Indexing the map creates a default record for the ally. The progress call with true creates
    // its record before Build adds it to the party.
    fixture.world.Database().charas.charas[Ally];
    fixture.world.Campaign().party.insert(Ally);
    fixture.world.Campaign().GetProgress(Ally, true)->trainedGains.strength = 0;
    fixture.world.Build();
    // Different strengths show which member's values the page displays: 395 for the ally, 100 for
    // the hero.
    fixture.world.party.FindMember(Ally)->status.fund.strength = 395;
    fixture.world.party.FindMember(IntermissionTest::TrainedHero)->status.fund.strength = 100;
    fixture.screen.Reset(fixture.world.party);
    fixture.PrepareStrength();
    fixture.world.party.GetVariable(CIntermissionContext::VariableSelected) = Ally;
    // The reset after the selection changes keeps the points page. It drops the prepared point and
    // reads the ally's strength into the row's child 1.
    fixture.screen.Reset(fixture.world.party);
    EXPECT_EQ(fixture.screen.GetPages().GetState(), CTrainingScreen::PagePoints);
    EXPECT_EQ(fixture.Points().GetRow(0).GetGain(), 0);
    EXPECT_EQ(dynamic_cast<CNumberNode&>(*fixture.Points().GetRow(0).FindChild(1)).GetValue(), 395);
}

TEST(TrainingScreen, AnotherTabAndBackShowsThePageReset)
{
    ScreenFixture fixture;
    fixture.PrepareStrength();
    // The money tab leaves the points page untouched; returning re-reads it, and the 100 points
    // were never spent.
    fixture.Tab(CTrainingScreen::KeyMoneyTab);
    EXPECT_EQ(fixture.Points().GetRow(0).GetGain(), 1) << "a page not shown keeps what it holds";
    fixture.Tab(CTrainingScreen::KeyPointsTab);
    EXPECT_EQ(fixture.Points().GetRow(0).GetGain(), 0);
    EXPECT_EQ(fixture.world.Points(), 100);
}

} // namespace
} // namespace QLN
