// The main menu's summary window: hidden until a member is selected, then
// that member's trained values with full gauges.
#include <gtest/gtest.h>

#include "framework/draw/number_node.h"
#include "framework/widgets/gauge.h"
#include "story/intermission/party_summary_window.h"
#include "tests/story/intermission/party_world.h"

namespace QLN {
namespace {

using IntermissionTest::PartyWorld;

// Character 3 has database HP 1000, EN 150 and SP 40, plus a progress record of level 6, 250
// experience, and upgrade levels 2 for HP and 3 for EN. Only OnInit runs here, and Select does the
// Reset.
struct SummaryFixture {
    PartyWorld world;
    CPartySummaryWindow window{CPartySummaryWindow::ModeMainMenu};

    SummaryFixture()
    {
        CChara& chara = world.Database().charas.charas[3];
        chara.battle.hp = 1000;
        chara.battle.en = 150;
        chara.fund.sp = 40;
        CCharaProgress& progress = world.AddCharacter(3);
        progress.level = 6;
        progress.experience = 250;
        progress.upgradeLevels.hp = 2;
        progress.upgradeLevels.en = 3;
        world.Build();
        window.OnInit(world.party);
    }
    int Number(int key) { return dynamic_cast<CNumberNode&>(*window.FindChild(key)).GetValue(); }
    CGauge& Gauge(int key) { return dynamic_cast<CGauge&>(*window.FindChild(key)); }
    void Select(int id)
    {
        world.party.GetVariable(CIntermissionContext::VariableSelected) = id;
        window.Reset(world.party);
    }
};

TEST(PartySummary, HiddenWhileNoMemberIsSelected)
{
    SummaryFixture fixture;
    // Member 3 is shown first each time, so hiding is checked after a visible state; 99 names no
    // member.
    for (int selected : {-1, 99}) {
        fixture.Select(3);
        fixture.Select(selected);
        EXPECT_FALSE(fixture.window.IsVisible()) << selected;
    }
}

TEST(PartySummary, ShowsTheSelectedMembersTrainedValuesWithFullGauges)
{
    SummaryFixture fixture;
    fixture.Select(3);
    EXPECT_TRUE(fixture.window.IsVisible());
    // Keys 3 and 5 show level 6 and experience 250 straight from the progress record.
    EXPECT_EQ(fixture.Number(3), 6);
    EXPECT_EQ(fixture.Number(5), 250);
    EXPECT_EQ(fixture.Number(14), 100);
    struct Gauge {
        int key;
        int value;
    };
    // HP and EN read above the database's 1000 and 150 because of their upgrade levels; SP has
    // none and stays at 40.
    for (const Gauge& expected : {Gauge{9, 1100}, Gauge{11, 195}, Gauge{13, 40}}) {
        CGauge& gauge = fixture.Gauge(expected.key);
        EXPECT_EQ(gauge.GetValue(), expected.value) << expected.key;
        // The maximum equals the value, so every gauge is full and marked to recompute.
        EXPECT_EQ(gauge.GetMaximum().GetValue(), expected.value) << expected.key;
        EXPECT_EQ(gauge.GetState(), CGauge::StateRecompute) << expected.key;
    }
}

} // namespace
} // namespace QLN
