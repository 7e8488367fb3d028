// The money training page: levels bought one price at a time, previews by
// the getters' own formula, each row writing its own level, and a confirm
// refused while the money does not reach.
#include <gtest/gtest.h>

#include "framework/draw/number_node.h"
#include "story/intermission/money_training_page.h"
#include "tests/story/intermission/training_world.h"

namespace QLN {
namespace {

using IntermissionTest::TrainingWorld;

// Starts with 5000 money and base HP 3000, EN 200, quick 100 and tough 120, all written before
// OnInit and Reset so the rows read them.
struct MoneyFixture {
    TrainingWorld world;
    CMoneyTrainingPage page;

    MoneyFixture()
    {
        world.Money() = 5000;
        CBattleStats& base = world.Status().battle;
        base.hp = 3000;
        base.en = 200;
        base.quick = 100;
        base.tough = 120;
        page.OnInit(world.party);
        page.Reset(world.party);
    }
    CStatLevelRow& Row(StatLevelRow row) { return page.GetRow(row); }
    CNumberSwitch& Preview(StatLevelRow row)
    {
        return dynamic_cast<CNumberSwitch&>(*Row(row).FindChild(CStatLevelRow::KeyPreview));
    }
    int Current(StatLevelRow row)
    {
        return dynamic_cast<CNumberNode&>(*Row(row).FindChild(CStatLevelRow::KeyCurrent)).GetValue();
    }
    // Shows what is left after the prepared prices; its state turns to 1 when that goes below
    // zero.
    CNumberSwitch& Remaining() { return dynamic_cast<CNumberSwitch&>(*page.FindChild(CMoneyTrainingPage::KeyRemaining)); }
    // All clicks come before a single Update, and the expectations still count each of them.
    void Press(StatLevelRow row, int key, int times = 1)
    {
        for (int step = 0; step < times; ++step) world.Click(Row(row), key);
        page.Update(world.party);
    }
    void Confirm() { world.Click(page, CMoneyTrainingPage::KeyConfirmButton); }
};

TEST(MoneyTrainingPage, PricesTablesReadBackEntryByEntry)
{
    // Rows are HP, EN, quick and tough, the order the other tests index with StatLevelRow. Entries
    // 1 to 10 price levels 1 to 10, and entry 0 is left out of every sum below.
    const std::array<std::array<int, 11>, 4> expected{{
        {5, 200, 600, 1200, 2000, 3000, 4200, 5600, 7200, 9000, 11000},
        {10, 300, 900, 1500, 2400, 3300, 4500, 5700, 7200, 8700, 10500},
        {5, 500, 1300, 2300, 3600, 5100, 7100, 9600, 12600, 16100, 20100},
        {5, 300, 800, 1600, 2600, 4100, 6100, 8600, 11600, 15100, 19100},
    }};
    EXPECT_EQ(StatLevelCostTable, expected);
    // This buys HP levels 3 and 4: 1200 + 2000 = 3200.
    EXPECT_EQ(StatLevelPrice(StatLevelHp, 2, 4), 3200);
    // The same start and end level buys nothing.
    EXPECT_EQ(StatLevelPrice(StatLevelEn, 4, 4), 0);
    // Out-of-range levels are clamped to 0 and 10, so this is the sum of tough's entries 1 to 10:
    // 300 + 800 + ... + 19100 = 69900.
    EXPECT_EQ(StatLevelPrice(StatLevelTough, -3, 12), 69900);
}

TEST(MoneyTrainingPage, PreviewShowsTheRaisedValueAndThePriceOfThePreparedLevels)
{
    MoneyFixture fixture;
    fixture.world.Status().upgradeLevels.hp = 2;
    fixture.page.Reset(fixture.world.party);
    // Current already includes the two owned levels, 3300 against the base 3000. The preview stays
    // in state 0 while nothing is prepared.
    EXPECT_EQ(fixture.Current(StatLevelHp), 3300);
    EXPECT_EQ(fixture.Preview(StatLevelHp).GetState(), 0);
    fixture.Press(StatLevelHp, CStatLevelRow::KeyPlus, 2);
    EXPECT_EQ(fixture.Preview(StatLevelHp).GetValue(), 3600);
    EXPECT_EQ(fixture.Preview(StatLevelHp).GetState(), 1);
    // Levels 3 and 4 cost 1200 + 2000, which leaves 5000 - 3200 = 1800.
    EXPECT_EQ(fixture.Row(StatLevelHp).GetPrice(), 3200);
    EXPECT_EQ(fixture.Remaining().GetValue(), 1800);
    fixture.Press(StatLevelHp, CStatLevelRow::KeyMinus, 5);
    EXPECT_EQ(fixture.Row(StatLevelHp).GetPreviewLevel(), 2) << "minus stops at the owned level";
    EXPECT_FALSE(TrainingWorld::Shown(fixture.Row(StatLevelHp), CStatLevelRow::KeyMinus));
    EXPECT_EQ(fixture.Row(StatLevelHp).GetPrice(), 0);
}

TEST(MoneyTrainingPage, DamagedOrFullLevelsOfferNothingPastTen)
{
    struct Case {
        int level;
        bool plusShown;
        int shownLevel;
    };
    // Owned levels 10 and 11 hide plus, with 11 shown as 10. Level -1 keeps plus and starts from
    // 0.
    for (const Case& test : {Case{10, false, 10}, Case{11, false, 10}, Case{-1, true, 0}, Case{9, true, 9}}) {
        MoneyFixture fixture;
        fixture.world.Status().upgradeLevels.en = test.level;
        fixture.page.Reset(fixture.world.party);
        EXPECT_EQ(TrainingWorld::Shown(fixture.Row(StatLevelEn), CStatLevelRow::KeyPlus), test.plusShown) << test.level;
        fixture.Press(StatLevelEn, CStatLevelRow::KeyPlus, 3);
        // Three presses never carry the preview past 10, nor below the owned level clamped to
        // 0..10.
        EXPECT_LE(fixture.Row(StatLevelEn).GetPreviewLevel(), 10) << test.level;
        EXPECT_GE(fixture.Row(StatLevelEn).GetPreviewLevel(), test.shownLevel) << test.level;
    }
}

TEST(MoneyTrainingPage, EachRowWritesItsOwnLevel)
{
    struct Case {
        StatLevelRow row;
        CBattleStats levels;
    };
    // Arguments run hp, en, tough, quick, unlike the rows' order of hp, en, quick, tough.
    auto levels = [](int hp, int en, int tough, int quick) {
        CBattleStats stats;
        stats.hp = hp;
        stats.en = en;
        stats.tough = tough;
        stats.quick = quick;
        return stats;
    };
    for (const Case& test : {Case{StatLevelHp, levels(1, 0, 0, 0)}, Case{StatLevelEn, levels(0, 1, 0, 0)},
                             Case{StatLevelQuick, levels(0, 0, 0, 1)}, Case{StatLevelTough, levels(0, 0, 1, 0)}}) {
        MoneyFixture fixture;
        fixture.Press(test.row, CStatLevelRow::KeyPlus);
        fixture.Confirm();
        // The confirm writes both the member's status and the campaign's progress record.
        EXPECT_EQ(fixture.world.Status().upgradeLevels, test.levels) << test.row;
        EXPECT_EQ(fixture.world.Progress().upgradeLevels, test.levels) << test.row;
        // Money drops by that row's level 1 price, for example 200 for HP or 500 for quick.
        EXPECT_EQ(fixture.world.Money(), 5000 - StatLevelCostTable[test.row][1]) << test.row;
        // After the confirm, the preview starts at the new owned level.
        EXPECT_EQ(fixture.Row(test.row).GetPreviewLevel(), 1) << test.row;
    }
}

TEST(MoneyTrainingPage, ConfirmingNothingOrTooMuchChangesNothing)
{
    MoneyFixture fixture;
    fixture.Confirm();
    EXPECT_EQ(fixture.world.Money(), 5000);
    EXPECT_EQ(fixture.world.Progress().upgradeLevels, CBattleStats{});

    fixture.Press(StatLevelQuick, CStatLevelRow::KeyPlus, 3);   // 500 + 1300 + 2300
    fixture.Press(StatLevelHp, CStatLevelRow::KeyPlus, 3);      // 200 + 600 + 1200
    // Quick 4100 and HP 2000 make 6100, so 5000 - 6100 = -1100 and the switch turns to state 1.
    EXPECT_EQ(fixture.Remaining().GetValue(), -1100);
    EXPECT_EQ(fixture.Remaining().GetState(), 1);
    // The confirm is refused: neither money nor levels move while the remaining value is negative.
    fixture.Confirm();
    EXPECT_EQ(fixture.world.Money(), 5000);
    EXPECT_EQ(fixture.world.Status().upgradeLevels, CBattleStats{});
    // The reset button drops every prepared level and restores the full money.
    fixture.world.Click(fixture.page, CMoneyTrainingPage::KeyResetButton);
    EXPECT_EQ(fixture.Remaining().GetValue(), 5000);
    EXPECT_EQ(fixture.Row(StatLevelQuick).GetPreviewLevel(), 0);
}

TEST(MoneyTrainingPage, ButtonsReportTheirCodes)
{
    MoneyFixture fixture;
    struct Case {
        CCompositeNode* window;
        int key;
        int code;
    };
    CStatLevelRow& row = fixture.Row(StatLevelHp);
    // Prepares one level so that the row's minus button, which is hidden at the owned level, is
    // shown.
    fixture.Press(StatLevelHp, CStatLevelRow::KeyPlus);
    for (const Case& test : {Case{&fixture.page, CMoneyTrainingPage::KeyResetButton, CMoneyTrainingPage::StateReset},
                             Case{&fixture.page, CMoneyTrainingPage::KeyConfirmButton, CMoneyTrainingPage::StateConfirm},
                             Case{&row, CStatLevelRow::KeyMinus, CStatLevelRow::StateMinus},
                             Case{&row, CStatLevelRow::KeyPlus, CStatLevelRow::StatePlus}}) {
        // Cleared first so that the state read after the click is that click's code alone.
        test.window->SetState(0);
        dynamic_cast<CResultButton&>(*test.window->FindChild(test.key)).OnClick(fixture.world.party);
        EXPECT_EQ(test.window->GetState(), test.code) << test.key;
    }
}

} // namespace
} // namespace QLN
