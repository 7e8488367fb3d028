// The commit of a battle's results into the campaign: every player unit's
// level, experience, kills and items, the hero's level, money, points,
// turns, and the proficiency after a victory only.
#include <gtest/gtest.h>

#include "database/game_database.h"
#include "framework/name_table.h"
#include "tactics/modes/dialogs/commit_results_command.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG {
namespace {

using Testing::BattleGame;

// A world and a campaign whose starting numbers all differ: the summary has 1, 2, 30 and 4, the
// world 5000, 60, 7 and 12. This lets each checked value show whether it was copied, added or
// kept.
struct CommitBench {
    CommitBench()
    {
        world->pass = true;
        campaign.summary = CSaveSummary();
        campaign.summary.money = 1;
        campaign.summary.points = 2;
        campaign.summary.totalTurns = 30;
        campaign.summary.proficiency = 4;
        world->GetVariable(VarMoney) = 5000;
        world->GetVariable(VarPoints) = 60;
        world->GetVariable(VarTurn) = 7;
        world->GetVariable(VarProficiency) = 12;
    }

    // Units are made without a cell (-1) and get no figure. Only their status and side matter to
    // the commit.
    CUnit& AddUnit(int id, const char* character, int side)
    {
        std::unique_ptr<CUnit> unit = game.MakeUnit(*world, character, side, -1, side == SidePlayer ? AIPlayer : AINormal);
        unit->id = id;
        CUnit& added = *unit;
        world->AddUnit(id, std::move(unit));
        return added;
    }

    // Pushes the verdict (0 is victory and 1 defeat in these cases), runs the command's Update
    // once, and checks that the verdict is still the only value on the stack.
    void Commit(int verdict)
    {
        world->PushValue(verdict);
        CCommitResultsCommand command;
        command.Update(*world);
        EXPECT_EQ(world->CountValues(), 1) << "the verdict stays";
        EXPECT_EQ(world->TopValue(), verdict);
    }

    // Passing false to GetProgress only looks a record up, so a missing record gives null. The
    // tests pass true where a record must be made.
    const CCharaProgress* Record(const char* character)
    {
        return campaign.GetProgress(CharaIdNames.Find(character), false);
    }

    BattleGame game;
    std::unique_ptr<CWorld> world = game.MakeWorld();
    CCampaign& campaign = game.Database().campaign;
};

TEST(CommitResults, TheCampaignTakesTheWorldsValuesAndTheProficiencyOnlyAfterAVictory)
{
    struct Case {
        const char* what;
        int verdict;
        int proficiency;
    };
    // A victory takes the world's proficiency of 12, while a defeat keeps the campaign's 4.
    const Case cases[] = {{"victory", 0, 12}, {"defeat", 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommitBench bench;
        CUnit& hero = bench.AddUnit(0, "PLAYER_VESTOR", SidePlayer);
        CUnit& fallen = bench.AddUnit(1, "ALLY_OSKEL", SidePlayer);
        bench.AddUnit(2, "ENEMY_SOLDIER", SideEnemy);
        hero.status.level = 6, hero.status.experience = 340, hero.status.kills = 9;
        hero.status.items = {{0, 1}};
        fallen.status.level = 3, fallen.status.experience = 20, fallen.status.kills = 1;
        // The fallen unit is both marked defeated and put in the fallen set, yet its record must
        // still be written.
        fallen.position.state = UnitDefeated;
        bench.world->GetFallenSet().insert(1);
        // Making the units made records; the commit must make the player's.
        bench.campaign.progress.erase(CharaIdNames.Find("ALLY_OSKEL"));
        bench.campaign.progress.erase(CharaIdNames.Find("ENEMY_SOLDIER"));
        // Hero index 0 makes the hero level come from PLAYER_VESTOR's record, which the commit has
        // just set to 6.
        bench.campaign.summary.hero = 0;

        bench.Commit(c.verdict);
        for (const CUnit* unit : {&hero, &fallen}) {
            const CCharaProgress* record = bench.campaign.GetProgress(unit->status.characterId, false);
            ASSERT_NE(record, nullptr) << "made when missing";
            EXPECT_EQ(record->level, unit->status.level);
            EXPECT_EQ(record->experience, unit->status.experience);
            EXPECT_EQ(record->kills, unit->status.kills);
            EXPECT_EQ(record->items, unit->status.items);
        }
        EXPECT_EQ(bench.Record("ENEMY_SOLDIER"), nullptr) << "only the player side";
        const CSaveSummary& summary = bench.campaign.summary;
        EXPECT_EQ(summary.heroLevel, 6);
        EXPECT_EQ(summary.money, 5000);
        EXPECT_EQ(summary.points, 60);
        // The summary's 30 turns plus the world's 7 give 37.
        EXPECT_EQ(summary.totalTurns, 37) << "the turns are added";
        EXPECT_EQ(summary.proficiency, c.proficiency);
    }
}

// The summary's hero index chooses which record gives heroLevel: 0 reads PLAYER_VESTOR's (5) and 1
// reads PLAYER_LIMERA's (9). When the chosen record is missing, the preset 2 is kept.
TEST(CommitResults, TheHeroLevelFollowsTheHerosRecordAndAMissingRecordLeavesIt)
{
    struct Case {
        const char* what;
        int heroIndex;
        bool recordKept;
        int heroLevel;
    };
    const Case cases[] = {
        {"hero 1 reads the second hero's record", 1, true, 9},
        {"hero 1 without a record keeps the level", 1, false, 2},
        {"hero 0 reads the first hero's record", 0, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommitBench bench;
        bench.campaign.summary.hero = c.heroIndex;
        bench.campaign.summary.heroLevel = 2;
        bench.campaign.GetProgress(CharaIdNames.Find("PLAYER_VESTOR"), true)->level = 5;
        const int second = CharaIdNames.Find("PLAYER_LIMERA");
        // The second hero's record is erased first, so the missing case really has none, whatever
        // earlier setup made.
        bench.campaign.progress.erase(second);
        if (c.recordKept) bench.campaign.GetProgress(second, true)->level = 9;
        bench.Commit(0);
        EXPECT_EQ(bench.campaign.summary.heroLevel, c.heroLevel);
    }
}

} // namespace
} // namespace QLN::SLG
