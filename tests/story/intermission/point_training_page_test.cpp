// The point training page: ten points a point of gain, no fund value past
// 400, the remaining points refusing an unaffordable confirm, and a confirm
// written into the status, its progress record and the campaign at once.
#include <gtest/gtest.h>

#include "framework/draw/number_node.h"
#include "framework/draw/text_label.h"
#include "story/intermission/level_bar.h"
#include "story/intermission/point_training_page.h"
#include "tests/story/intermission/training_world.h"

namespace QLN {
namespace {

using IntermissionTest::TrainingWorld;

// Child keys inside a fund training row, shared by the tests below.
enum RowKey { Current = 1, After = 3, Gain = 6, Minus = 8, Plus = 9, Cost = 10 };

// Starts with 100 points, set before OnInit and Reset so the page reads them.
struct PointFixture {
    TrainingWorld world;
    CPointTrainingPage page;

    PointFixture()
    {
        world.Points() = 100;
        page.OnInit(world.party);
        page.Reset(world.party);
    }
    CFundTrainingRow& Row(int row) { return page.GetRow(row); }
    int Number(int row, int key) { return dynamic_cast<CNumberNode&>(*Row(row).FindChild(key)).GetValue(); }
    CNumberSwitch& Remaining() { return dynamic_cast<CNumberSwitch&>(*page.FindChild(CPointTrainingPage::KeyRemaining)); }
    void Press(int row, int key, int times = 1)
    {
        for (int step = 0; step < times; ++step) world.Click(Row(row), key);
        page.Update(world.party);
    }
    void Confirm() { world.Click(page, CPointTrainingPage::KeyConfirmButton); }
};

TEST(LevelBar, CellsShowOwnedThenPreparedThenEmpty)
{
    struct Case {
        int level;
        int preview;
        const char* cells;   // 2 owned, 1 prepared, 0 empty
    };
    TrainingWorld world;
    CLevelBar bar;
    bar.Build(world.party);
    // Owned cells cover the level and prepared cells run on to the preview, both clamped to 10
    // cells; 11 and 12 fill every cell as owned, and -1 leaves all empty.
    for (const Case& test : {Case{3, 5, "2221100000"}, Case{10, 10, "2222222222"}, Case{0, 0, "0000000000"},
                             Case{0, 10, "1111111111"}, Case{11, 12, "2222222222"}, Case{-1, -1, "0000000000"}}) {
        bar.level = test.level;
        bar.preview = test.preview;
        bar.Refresh();
        std::string cells;
        // One digit per cell state makes a whole bar comparable as a single string.
        for (int index = 0; index < CLevelBar::CellCount; ++index) cells += char('0' + bar.GetCell(index).GetState());
        EXPECT_EQ(cells, test.cells) << test.level << " " << test.preview;
    }
    EXPECT_EQ(bar.GetCell(9).GetChild(CLevelCell::StateOwned)->GetX(), 144);
}

TEST(PointTrainingPage, RowsReadTheGettersInTheNamesOrder)
{
    PointFixture fixture;
    CFundStats& fund = fixture.world.Status().fund;
    fund.strength = 101;
    fund.magic = 102;
    fund.hit = 103;
    fund.avoid = 104;
    fund.defence = 105;
    fund.skill = 106;
    fixture.world.Status().trainedGains.hit = 10;
    fixture.page.Reset(fixture.world.party);
    // StatNames must list the rows in the same order as the getters the rows read.
    const char* names[] = {"腕力", "魔力", "命中", "回避", "防御", "技量"};
    // Hit shows 113: the base 103 plus its trained gain of 10.
    const int values[] = {101, 102, 113, 104, 105, 106};
    for (int row = 0; row < CPointTrainingPage::RowCount; ++row) {
        EXPECT_STREQ(StatNames[row], names[row]);
        EXPECT_EQ(fixture.Number(row, Current), values[row]) << row;
    }
}

TEST(PointTrainingPage, GainStopsAtTheCeilingAndNeverTurnsNegative)
{
    struct Case {
        int base;
        int presses;
        int gain;
        bool plusShown;
    };
    // Base 395 takes only 5 of 8 presses before plus hides. At 400 or above, plus is hidden from
    // the start and presses add nothing.
    for (const Case& test : {Case{395, 0, 0, true}, Case{395, 8, 5, false}, Case{400, 0, 0, false},
                             Case{410, 0, 0, false}, Case{410, 3, 0, false}}) {
        PointFixture fixture;
        fixture.world.Status().fund.strength = test.base;
        fixture.page.Reset(fixture.world.party);
        // With zero presses this still runs one Update.
        fixture.Press(0, Plus, test.presses);
        EXPECT_EQ(fixture.Row(0).GetGain(), test.gain) << test.base << " +" << test.presses;
        EXPECT_EQ(TrainingWorld::Shown(fixture.Row(0), Plus), test.plusShown) << test.base << " +" << test.presses;
        // Minus is shown only while a gain is prepared.
        EXPECT_EQ(TrainingWorld::Shown(fixture.Row(0), Minus), test.gain > 0) << test.base;
        fixture.Confirm();
        // Each point of gain costs ten points: 395 with a gain of 5 spends 50 of 100.
        EXPECT_EQ(fixture.world.Points(), 100 - 10 * test.gain) << test.base;
        EXPECT_EQ(fixture.world.Status().GetStrength(), test.base + test.gain) << test.base;
    }
}

TEST(PointTrainingPage, OverspendingShowsWarningAndRefusesTheConfirm)
{
    PointFixture fixture;
    fixture.world.Points() = 25;
    fixture.page.Reset(fixture.world.party);
    // Two magic points cost 20 of 25, leaving 5 in state 0.
    fixture.Press(1, Plus, 2);
    EXPECT_EQ(fixture.Remaining().GetValue(), 5);
    EXPECT_EQ(fixture.Remaining().GetState(), 0);
    // The third makes 30 against 25, so the remaining value is -5 and the state is 1.
    fixture.Press(1, Plus);
    EXPECT_EQ(fixture.Remaining().GetValue(), -5);
    EXPECT_EQ(fixture.Remaining().GetState(), 1);
    fixture.Confirm();
    EXPECT_EQ(fixture.world.Points(), 25);
    EXPECT_EQ(fixture.world.Status().trainedGains.magic, 0);
    EXPECT_EQ(fixture.Row(1).GetGain(), 3) << "a refused confirm keeps what is prepared";
    // Dropping back to 2 makes the confirm affordable: 25 - 20 = 5 left.
    fixture.Press(1, Minus);
    fixture.Confirm();
    EXPECT_EQ(fixture.world.Points(), 5);
    EXPECT_EQ(fixture.world.Status().trainedGains.magic, 2);
}

TEST(PointTrainingPage, ConfirmWritesStatusProgressAndCampaignThenShowsTheNewValues)
{
    PointFixture fixture;
    fixture.world.Status().fund.hit = 150;
    fixture.world.Status().fund.skill = 200;
    // This trained gain already exists, so the skill row starts from 204.
    fixture.world.Status().trainedGains.skill = 4;
    fixture.page.Reset(fixture.world.party);
    fixture.Press(2, Plus, 3);
    fixture.Press(5, Plus, 2);
    // Hit 150 with 3 prepared shows 153 after, at a cost of 30.
    EXPECT_EQ(fixture.Number(2, After), 153);
    EXPECT_EQ(fixture.Number(2, Cost), 30);
    fixture.Confirm();
    // Thirty for hit and twenty for skill leave 100 - 50 = 50.
    EXPECT_EQ(fixture.world.Points(), 50);
    EXPECT_EQ(fixture.world.Progress().trainedGains.hit, 3);
    // The progress record gets the total trained gain: the 4 already on the status plus the 2 new.
    EXPECT_EQ(fixture.world.Progress().trainedGains.skill, 6);
    EXPECT_EQ(fixture.world.Progress().trainedGains.strength, 0);
    // After the confirm, the rows re-read the new values and drop their gains.
    EXPECT_EQ(fixture.Number(2, Current), 153);
    EXPECT_EQ(fixture.Number(5, Current), 206);
    EXPECT_EQ(fixture.Row(2).GetGain(), 0);
    EXPECT_EQ(fixture.Remaining().GetValue(), 50);
}

TEST(PointTrainingPage, ResetButtonDropsEveryGainAndLeavesTheCampaign)
{
    PointFixture fixture;
    for (int row = 0; row < CPointTrainingPage::RowCount; ++row) fixture.Press(row, Plus);
    // Six rows at one point of gain each cost 60, leaving 40.
    EXPECT_EQ(fixture.Remaining().GetValue(), 40);
    fixture.world.Click(fixture.page, CPointTrainingPage::KeyResetButton);
    for (int row = 0; row < CPointTrainingPage::RowCount; ++row) EXPECT_EQ(fixture.Row(row).GetGain(), 0) << row;
    EXPECT_EQ(fixture.Remaining().GetValue(), 100);
    // The reset touches neither the points nor the status.
    EXPECT_EQ(fixture.world.Points(), 100);
    EXPECT_EQ(fixture.world.Status().trainedGains, CFundStats{});
}

TEST(PointTrainingPage, ButtonsReportTheirCodes)
{
    PointFixture fixture;
    struct Case {
        CCompositeNode* window;
        int key;
        int code;
    };
    // Each button sets its window's code, which is checked from a cleared state.
    for (const Case& test : {Case{&fixture.page, CPointTrainingPage::KeyConfirmButton, CPointTrainingPage::StateConfirm},
                             Case{&fixture.page, CPointTrainingPage::KeyResetButton, CPointTrainingPage::StateReset},
                             Case{&fixture.Row(0), Minus, CFundTrainingRow::StateMinus},
                             Case{&fixture.Row(0), Plus, CFundTrainingRow::StatePlus}}) {
        test.window->SetState(0);
        dynamic_cast<CResultButton&>(*test.window->FindChild(test.key)).OnClick(fixture.world.party);
        EXPECT_EQ(test.window->GetState(), test.code) << test.key;
    }
}

TEST(PointTrainingPage, WithoutAMemberOrAProgressRecordNothingIsBought)
{
    PointFixture fixture;
    fixture.Press(0, Plus, 2);
    // Removes the member's progress record while its status stays in the party.
    fixture.world.Campaign().progress.clear();
    fixture.Confirm();
    EXPECT_EQ(fixture.world.Points(), 100);
    EXPECT_EQ(fixture.world.Status().trainedGains.strength, 0);

    // The value 99 selects no member, so confirm and plus are both hidden.
    fixture.world.party.GetVariable(CIntermissionContext::VariableSelected) = 99;
    fixture.page.Reset(fixture.world.party);
    EXPECT_FALSE(TrainingWorld::Shown(fixture.page, CPointTrainingPage::KeyConfirmButton));
    EXPECT_FALSE(TrainingWorld::Shown(fixture.Row(0), Plus));
}

} // namespace
} // namespace QLN
