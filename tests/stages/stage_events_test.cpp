// The stage's hook states: START once per battle, the default hook, the
// phase change, and the conditional stage event on a test rule table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/script/call_command.h"
#include "stages/stage_hooks.h"
#include "tactics/modes/mode_id.h"
#include "tactics/stage/stage_log.h"
#include "tests/stages/stage_bench.h"
#include "tests/tactics/stage/named_units.h"

namespace QLN::SLG {
namespace {

using Testing::StageBench;
using Testing::StageClassRegistration;
using Testing::StageLogCapture;

// Runs a test's probe when the function reaches it; the turn goes on.
class CProbeCommand : public CCommand {
public:
    explicit CProbeCommand(std::function<void(CWorld&)> probe) : probe_(std::move(probe)) {}
    // The context is cast by reference, so a context that is not a CWorld throws std::bad_cast
    // instead of reaching the probe.
    void Update(CSceneContext& context) override { probe_(dynamic_cast<CWorld&>(context)); }

private:
    std::function<void(CWorld&)> probe_;
};

// A stage function that pushes the value and returns.
void AddPushingFunction(CWorld& world, const char* name, int value)
{
    CStageProgram& program = world.GetStageProgram();
    // The push and the return go to the current block after BeginStageFunction, so running the
    // function leaves exactly one value on the world's stack.
    program.BeginStageFunction(name);
    program.GetCurrentBlock()->AddCommand(std::make_unique<CPushCommand>(value));
    program.GetCurrentBlock()->AddCommand(std::make_unique<CReturnCommand>());
}

TEST(StageEvents, StartRunsOncePerBattleAndNotAgainAfterAResume)
{
    Testing::BattleGame game;
    StageClassRegistration registration;
    StageLogCapture log;
    StageBench bench(game);
    AddPushingFunction(bench.world, "START", 9);
    ASSERT_TRUE(bench.Build(StageC01));
    ASSERT_TRUE(bench.Open(ModeStageStart));
    EXPECT_EQ(bench.world.CountValues(), 1);
    EXPECT_EQ(bench.world.TopValue(), 9);
    // A second opening of the same stage does not run START again and finishes in one frame.
    ASSERT_TRUE(bench.Open(ModeStageStart));
    EXPECT_EQ(bench.world.CountValues(), 1) << "the second opening returns at once";
    EXPECT_EQ(bench.frames, 1);

    // A resumed battle: the flags come back with the variables and the
    // stage is built again without clearing them.
    StageBench resumed(game);
    AddPushingFunction(resumed.world, "START", 9);
    // Carries the first battle's start flag into the new world, as a resumed battle's variables
    // would.
    resumed.world.GetVariable(StartEventFlag) = bench.world.ReadVariable(StartEventFlag);
    ASSERT_TRUE(resumed.Build(StageC01, false));
    ASSERT_TRUE(resumed.Open(ModeStageStart));
    // START is skipped even on the rebuilt stage's first opening.
    EXPECT_EQ(resumed.world.CountValues(), 0);

    // Only the first opening sets the flag and runs START. The second opening logs only the
    // opening itself, and the resumed stage logs its build and its opening.
    const std::vector<std::string> expected = {"stage 0", "open 65", "flag 0 1", "event START 76", "open 65",
                                               "stage 0", "open 65"};
    EXPECT_EQ(log.lines, expected);
}

TEST(StageEvents, DefaultHooksReturnAtTheirFirstUpdateLeavingTheStack)
{
    Testing::BattleGame game;
    StageClassRegistration registration;
    for (int type = 0; type < 10; ++type) {
        StageBench bench(game);
        ASSERT_TRUE(bench.Build(type));
        // A value pushed beforehand must be the only one left after each hook. Each hook returns
        // in one frame, giving five resumes for five hooks.
        bench.world.PushValue(5);
        for (int id : {ModeStageEnd, ModePhaseEnd, ModeAfterAction, ModeBeforeBattle, ModeAfterBattle}) {
            ASSERT_TRUE(bench.Open(id)) << type << " " << id;
            EXPECT_EQ(bench.frames, 1) << type << " " << id;
            EXPECT_EQ(bench.world.CountValues(), 1) << type << " " << id;
            EXPECT_EQ(bench.world.TopValue(), 5) << type << " " << id;
        }
        EXPECT_EQ(bench.opener.resumedBy.size(), 5u) << "one Return each";
    }
}

TEST(StageEvents, ThePhaseChangeAdvancesOncePerOpening)
{
    Testing::BattleGame game;
    StageClassRegistration registration;
    StageBench bench(game);
    ASSERT_TRUE(bench.Build(StageT02));
    struct Step {
        int side;
        int turn;
    };
    // Starting from the stage's starting phase, turn 1's enemy and neutral phases follow, then the
    // player phase, where the turn rises to 2.
    for (Step step : {Step{SideEnemy, 1}, Step{SideNeutral, 1}, Step{SidePlayer, 2}}) {
        ASSERT_TRUE(bench.Open(ModePhaseChange));
        EXPECT_EQ(bench.world.ReadVariable(VarSide), step.side);
        EXPECT_EQ(bench.world.ReadVariable(VarTurn), step.turn);
    }
}

// A stage whose phase change and before-battle hook are conditional events.
struct RuleStage {
    // The description points at these tables, so RuleStage must outlive the script built from it,
    // and later edits to the tables reach that script.
    StageRuleTable phaseRules;
    StageRuleTable battleRules;
    StageDescription description;

    RuleStage()
    {
        using Kind = StageStateEntry::Kind;
        description.highestFlag = 3;
        description.states = {{ModePhaseChange, Kind::RuleEvent, &phaseRules},
                              {ModeBeforeBattle, Kind::RuleEvent, &battleRules}};
    }
};

TEST(StageEvents, TheFirstHoldingRuleRunsOnceAndItsActionComesFirst)
{
    Testing::BattleGame game;
    // In each rule the terms come first, then the flag the rule sets when it runs, the unit it
    // withdraws (empty for none) and the event's function name.
    RuleStage rules;
    // Turn 2's player phase: the first rule; the second would hold too.
    rules.phaseRules.rules = {
        {{TermTurnOfSide(2, SidePlayer)}, 1, "", "TURN2"},
        {{TermSideTurn(SidePlayer)}, 2, "", "ANY_PLAYER_TURN"},
    };
    // Needs the boss in the exchange, its HP at most 50 % and flag 3 set.
    rules.battleRules.rules = {
        {{TermNamedUnitInBattle("BOSS"), TermUnitHpAtMost("BOSS", 50),
          TermFlagSet(3)},
         0,
         "BOSS",
         "RETREAT"},
    };
    StageBench bench(game);
    // BOSS is unit 4 at 40 of 100 HP, so the term at 50 % holds from the start.
    CUnit& boss = Testing::AddNamedUnit(bench.world, {"BOSS", 4, SideEnemy, UnitReady, 40, 100});
    AddPushingFunction(bench.world, "TURN2", 2);
    AddPushingFunction(bench.world, "ANY_PLAYER_TURN", 3);
    CStageProgram& program = bench.world.GetStageProgram();
    program.BeginStageFunction("RETREAT");
    int stateSeen = -1;
    program.GetCurrentBlock()->AddCommand(std::make_unique<CProbeCommand>([&](CWorld&) { stateSeen = boss.GetState(); }));
    program.GetCurrentBlock()->AddCommand(std::make_unique<CReturnCommand>());
    ASSERT_TRUE(bench.Build(std::make_unique<CStageScript>(rules.description)));

    // Turn 1: enemy and neutral phases, then turn 2's player phase.
    std::vector<int> pushed;
    // 0 is recorded when no event pushed a value, and each pushed value is popped so that every
    // opening is read on its own.
    for (int opening = 0; opening < 6; ++opening) {
        ASSERT_TRUE(bench.Open(ModePhaseChange));
        pushed.push_back(bench.world.CountValues() > 0 ? bench.world.TopValue() : 0);
        if (bench.world.CountValues() > 0) bench.world.PopValue();
    }
    // Enemy 1, neutral 1, player 2 (TURN2), enemy 2, neutral 2, player 3
    // (ANY_PLAYER_TURN: its flag was never set).
    EXPECT_EQ(pushed, (std::vector<int>{0, 0, 2, 0, 0, 3}));
    EXPECT_EQ(bench.world.ReadVariable(VarTurn), 3) << "one advance per opening";
    // Flags 1 and 2 belong to the two phase rules: each rule ran once, at the first opening where
    // it was the first rule to hold.
    EXPECT_EQ(bench.world.ReadVariable(1), 1);
    EXPECT_EQ(bench.world.ReadVariable(2), 1);

    // The boss in the exchange but flag 3 clear: nothing, and no flag.
    bench.world.GetVariable(VarActingUnit) = 4;
    ASSERT_TRUE(bench.Open(ModeBeforeBattle));
    EXPECT_EQ(bench.world.ReadVariable(0), 0) << "a flag is set only when the whole rule holds";
    EXPECT_EQ(boss.GetState(), UnitReady);

    // With flag 3 set the whole rule holds: RETREAT runs with the boss already withdrawn, and flag
    // 0 is set.
    bench.world.GetVariable(3) = 1;
    ASSERT_TRUE(bench.Open(ModeBeforeBattle));
    EXPECT_EQ(stateSeen, UnitWithdrawn) << "the unit was withdrawn before the event ran";
    EXPECT_EQ(bench.world.ReadVariable(0), 1);

    // The condition holds again: the event never runs twice.
    boss.position.state = UnitReady;
    stateSeen = -1;
    ASSERT_TRUE(bench.Open(ModeBeforeBattle));
    EXPECT_EQ(stateSeen, -1);
    EXPECT_EQ(boss.GetState(), UnitReady);
}

TEST(StageEvents, ARetryEventLetsTheNextRuleRunInTheSameOpening)
{
    Testing::BattleGame game;
    RuleStage rules;
    rules.battleRules.rules = {
        {{TermUnitExists("A")}, 1, "", "FIRST"},
        {{TermUnitExists("A")}, 2, "", "SECOND"},
    };
    StageBench bench(game);
    Testing::AddNamedUnit(bench.world, {"A", 0, SidePlayer});
    AddPushingFunction(bench.world, "FIRST", 1);
    AddPushingFunction(bench.world, "SECOND", 2);
    ASSERT_TRUE(bench.Build(std::make_unique<CStageScript>(rules.description)));

    // Both rules hold, but only FIRST runs, setting flag 1.
    ASSERT_TRUE(bench.Open(ModeBeforeBattle));
    EXPECT_EQ(bench.world.CountValues(), 1) << "without a retry event one rule per opening";

    // Both edits reach the built script through the description's pointers.
    rules.battleRules.retryEvents = {"SECOND"};
    rules.battleRules.rules.push_back({{TermUnitExists("A")}, 3, "", "THIRD"});
    AddPushingFunction(bench.world, "THIRD", 3);
    // FIRST's flag makes it skip. SECOND runs and, as a retry event, lets THIRD run in the same
    // opening, so the 1 left from before sits under 2 and 3.
    ASSERT_TRUE(bench.Open(ModeBeforeBattle));
    ASSERT_EQ(bench.world.CountValues(), 3);
    EXPECT_EQ(bench.world.TopValue(), 3) << "THIRD ran after SECOND in one opening";
    // There is still one resume per opening, however many rules ran.
    EXPECT_EQ(bench.opener.resumedBy, (std::vector<int>{ModeBeforeBattle, ModeBeforeBattle}));
}

TEST(StageEvents, AConditionalPhaseChangeAdvancesOnceWhetherOrNotAnEventRuns)
{
    Testing::BattleGame game;
    RuleStage rules;
    // The rule holds in the enemy phase but names a function that was never added.
    rules.phaseRules.rules = {{{TermSideTurn(SideEnemy)}, 1, "", "MISSING_EVENT"}};
    StageBench bench(game);
    ASSERT_TRUE(bench.Build(std::make_unique<CStageScript>(rules.description)));
    ASSERT_TRUE(bench.Open(ModePhaseChange));
    EXPECT_EQ(bench.world.ReadVariable(VarSide), SideEnemy);
    EXPECT_EQ(bench.world.ReadVariable(1), 1) << "the rule held; its event is unknown and skipped";
    // The next opening moves on to the neutral phase: one advance per opening, whether or not the
    // event ran.
    ASSERT_TRUE(bench.Open(ModePhaseChange));
    EXPECT_EQ(bench.world.ReadVariable(VarSide), SideNeutral);
}

} // namespace
} // namespace QLN::SLG
