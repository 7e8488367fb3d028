// The kill-count window: the first member with the most kills, the emblem
// from 50, the ace recorded in the campaign, and an empty party.
#include <gtest/gtest.h>

#include "framework/draw/number_node.h"
#include "story/intermission/kill_count_window.h"
#include "tests/story/intermission/party_world.h"

namespace QLN {
namespace {

using IntermissionTest::PartyWorld;

// One scenario of the check; kills[i] goes to character id i, so the expected ace is both a
// character id and a party position.
struct Case {
    const char* name;
    std::vector<int> kills;   // of the members 0, 1, ... in party order
    int shownKills;
    int ace;                  // -1: none recorded
    bool emblem;
};

// Ties go to the earlier member (12, 30, 30 gives member 1), the emblem appears at 50 but not at
// 49, and an empty party leaves the preset -1 untouched.
const Case Cases[] = {
    {"TiesGoToTheEarlierMember", {12, 30, 30}, 30, 1, false},
    {"FortyNineShowsNoEmblem", {49}, 49, 0, false},
    {"FiftyShowsTheEmblem", {3, 50}, 50, 1, true},
    {"AllAtZeroShowTheFirst", {0, 0, 0}, 0, 0, false},
    {"EmptyPartyShowsZeroAndRecordsNoAce", {}, 0, -1, false},
};

TEST(KillCount, TopScorerOfTheParty)
{
    for (const Case& test : Cases) {
        SCOPED_TRACE(test.name);
        PartyWorld world;
        for (int id = 0; id < static_cast<int>(test.kills.size()); ++id) world.AddCharacter(id).kills = test.kills[id];
        // Preset to -1 so that an expected ace of -1 proves Reset wrote nothing for an empty
        // party.
        world.Campaign().summary.pictureCharacter = -1;
        world.Build();
        CKillCountWindow window;
        window.OnInit(world.party);
        window.Reset(world.party);
        EXPECT_EQ(dynamic_cast<CNumberNode&>(*window.FindChild(CKillCountWindow::CountKey)).GetValue(), test.shownKills);
        EXPECT_EQ(window.FindChild(CKillCountWindow::EmblemKey)->IsVisible(), test.emblem);
        EXPECT_EQ(window.FindChild(CKillCountWindow::FigureKey)->IsVisible(), test.ace >= 0);
        // The figure is visible whenever an ace exists, but it is never active in any case.
        EXPECT_FALSE(window.FindChild(CKillCountWindow::FigureKey)->IsActive());
        EXPECT_EQ(world.Campaign().summary.pictureCharacter, test.ace);
    }
}

TEST(KillCount, MembersOutsideThePartyDoNotCount)
{
    PartyWorld world;
    world.AddCharacter(0).kills = 4;
    // Passing false keeps character 1 out of the party while still giving it a progress record, so
    // its 90 kills must neither win nor raise the emblem.
    world.AddCharacter(1, false).kills = 90;
    world.Build();
    CKillCountWindow window;
    window.OnInit(world.party);
    window.Reset(world.party);
    EXPECT_EQ(world.Campaign().summary.pictureCharacter, 0);
    EXPECT_FALSE(window.FindChild(CKillCountWindow::EmblemKey)->IsVisible());
}

} // namespace
} // namespace QLN
