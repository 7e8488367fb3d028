// Each stage's event rules on the real stage classes: the hook opened in a
// given situation (units' HP and states, the exchange's -2 and -3, the
// phase that is starting) and the events, flags and withdrawals that follow.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/script/call_command.h"
#include "tactics/modes/mode_id.h"
#include "tests/stages/stage_bench.h"
#include "tests/tactics/stage/named_units.h"

namespace QLN::SLG {
namespace {

using Testing::NamedUnit;
using Testing::StageBench;
using Testing::StageClassRegistration;
using Testing::StageLogCapture;
using Names = std::vector<std::string>;
using Values = std::vector<std::pair<int, int>>;   // key, value

// Every event the stages' rules call, as functions that just return.
void AddEventFunctions(CWorld& world)
{
    // Each function only returns, so the log records which events ran and in what order while the
    // stack stays empty.
    const char* names[] = {"MOLDRAN_TETTAI", "LIMERA_INTRO",    "DUSKEN_TETTAI",     "FIRST_ATTACK", "ISOLD_VS_WOLLIS",
                           "WOLLIS_TETTAI",  "TOVA_VS_MERRIT",  "MERRIT_TETTAI",     "OSKEL_INTRO",  "MERRIT_INTRO",
                           "OSKEL_VS_QUENNA", "WOLLIS_INTRO",   "LIMERA_VS_MOLDRAN", "ZEBREK",       "JORUNE_VS_QUENNA",
                           "QUENNA_TETTAI",  "MERRIT_TRAP",     "MERRIT_DEATH"};
    CStageProgram& program = world.GetStageProgram();
    for (const char* name : names) {
        program.BeginStageFunction(name);
        program.GetCurrentBlock()->AddCommand(std::make_unique<CReturnCommand>());
    }
}

// One opening of one hook on a freshly built stage, and what that opening must leave behind.
struct Situation {
    const char* label;
    // The stage type handed to Build.
    int type;
    std::vector<NamedUnit> units;
    int acting = -1;   // -2
    int target = -1;   // -3
    // The phase before the opening; 67 passes the turn on first.
    int turn = 1;
    int side = SidePlayer;
    // Flags written after Build and before the opening.
    Values flagsBefore;
    // The hook that is opened; most situations open the after-battle hook.
    int hook = ModeAfterBattle;
    // The events in the order they must run; any other event fails the test.
    Names events;
    // Only the flags listed here are checked.
    Values flagsAfter;
    // Unit names with the state each unit must be in afterwards; a unit that is missing fails the
    // test.
    std::vector<std::pair<std::string, int>> statesAfter;
};

// Registration and log capture are made per situation, so each situation starts with an empty log;
// only the game is shared.
void RunSituation(const Situation& s, Testing::BattleGame& game)
{
    SCOPED_TRACE(s.label);
    StageClassRegistration registration;
    StageLogCapture log;
    StageBench bench(game);
    for (const NamedUnit& unit : s.units) Testing::AddNamedUnit(bench.world, unit);
    AddEventFunctions(bench.world);
    ASSERT_TRUE(bench.Build(s.type));
    // Preset flags are written after Build, so the values the hook sees are exactly these.
    for (auto [key, value] : s.flagsBefore) bench.world.GetVariable(key) = value;
    // The exchange units, turn and side are written for every situation, -1 included, so each
    // situation sets its own phase and exchange.
    bench.world.GetVariable(VarActingUnit) = s.acting;
    bench.world.GetVariable(VarTargetUnit) = s.target;
    bench.world.GetVariable(VarTurn) = s.turn;
    bench.world.GetVariable(VarSide) = s.side;
    ASSERT_TRUE(bench.Open(s.hook));
    // The lists are compared whole, so order counts: in H_04, WOLLIS_TETTAI must come before
    // MOLDRAN_TETTAI.
    EXPECT_EQ(log.Events(), s.events);
    for (auto [key, value] : s.flagsAfter) EXPECT_EQ(bench.world.ReadVariable(key), value) << "flag " << key;
    for (const auto& [name, state] : s.statesAfter) {
        ASSERT_NE(bench.world.GetUnitByName(name), nullptr) << name;
        EXPECT_EQ(bench.world.GetUnitByName(name)->GetState(), state) << name;
    }
    // Event functions push nothing, so any value left here came from something else the hook ran.
    EXPECT_EQ(bench.world.CountValues(), 0);
}

// Unit ids: 0 and 1 the player's, 10 and up the enemy's.
NamedUnit Enemy(const char* name, int id, int hp, int baseHp = 100, int state = UnitReady)
{
    return {name, id, SideEnemy, state, hp, baseHp};
}

// A player unit at full HP, 100 of 100.
NamedUnit Ally(const char* name, int id)
{
    return {name, id, SidePlayer, UnitReady, 100, 100};
}

TEST(StageRules, CommandersWithdrawAtTheirThresholds)
{
    // One game serves every situation; each RunSituation builds its own bench on it.
    Testing::BattleGame game;
    // T_02 withdraws MOLDRAN at 809 of 1000 but not at 810, and only when he is in the exchange
    // and flag 1 is clear; a defeat becomes UnitDefeatedWithdrawn. T_03 withdraws WOLLIS even
    // though the exchange was with S1. In T_04 with flag 2 clear, QUENNA is withdrawn and
    // MERRIT_INTRO plays; with flag 2 set, MERRIT is judged instead and QUENNA stays at 10 %. H_04
    // runs both withdrawals of one exchange, WOLLIS's first.
    const Situation situations[] = {
        {"T_02 809 of 1000 withdraws", StageT02, {Ally("OSKEL", 0), Enemy("MOLDRAN", 10, 809, 1000)}, 0, 10,
         1, SidePlayer, {}, ModeAfterBattle, {"MOLDRAN_TETTAI"}, {{1, 1}}, {{"MOLDRAN", UnitWithdrawn}}},
        {"T_02 810 of 1000 stays", StageT02, {Ally("OSKEL", 0), Enemy("MOLDRAN", 10, 810, 1000)}, 0, 10,
         1, SidePlayer, {}, ModeAfterBattle, {}, {{1, 0}}, {{"MOLDRAN", UnitReady}}},
        {"T_02 a supporter only does not count", StageT02,
         {Ally("OSKEL", 0), Enemy("MOLDRAN", 10, 100, 1000), Enemy("S1", 11, 50)}, 0, 11, 1, SidePlayer, {},
         ModeAfterBattle, {}, {{1, 0}}, {{"MOLDRAN", UnitReady}}},
        {"T_02 a boss at 0 HP is withdrawn over its defeat", StageT02,
         {Ally("OSKEL", 0), Enemy("MOLDRAN", 10, 0, 1000, UnitDefeated)}, 0, 10, 1, SidePlayer, {},
         ModeAfterBattle, {"MOLDRAN_TETTAI"}, {{1, 1}}, {{"MOLDRAN", UnitDefeatedWithdrawn}}},
        {"T_02 once only", StageT02, {Ally("OSKEL", 0), Enemy("MOLDRAN", 10, 100, 1000)}, 0, 10, 1, SidePlayer,
         {{1, 1}}, ModeAfterBattle, {}, {}, {{"MOLDRAN", UnitReady}}},
        {"H_02 DUSKEN at 70 %", StageH02, {Ally("ISOLD", 0), Enemy("DUSKEN", 10, 70)}, 10, 0, 1, SidePlayer, {},
         ModeAfterBattle, {"DUSKEN_TETTAI"}, {{2, 1}}, {{"DUSKEN", UnitWithdrawn}}},
        {"T_03 WOLLIS already low, outside the exchange", StageT03,
         {Ally("VESTOR", 0), Enemy("WOLLIS", 10, 70), Enemy("S1", 11, 10)}, 0, 11, 1, SidePlayer, {},
         ModeAfterBattle, {"WOLLIS_TETTAI"}, {{3, 1}}, {{"WOLLIS", UnitWithdrawn}}},
        {"H_03 MERRIT at 51 % stays", StageH03, {Ally("TOVA", 0), Enemy("MERRIT", 10, 51)}, 0, 10, 1, SidePlayer,
         {}, ModeAfterBattle, {}, {{2, 0}}, {{"MERRIT", UnitReady}}},
        {"H_03 MERRIT at 50 %", StageH03, {Ally("TOVA", 0), Enemy("MERRIT", 10, 50)}, 0, 10, 1, SidePlayer, {},
         ModeAfterBattle, {"MERRIT_TETTAI"}, {{2, 1}}, {{"MERRIT", UnitWithdrawn}}},
        {"T_04 QUENNA low: she leaves, MERRIT enters", StageT04,
         {Ally("VESTOR", 0), Enemy("QUENNA", 10, 70), Enemy("MERRIT", 11, 100)}, 0, 11, 1, SidePlayer, {},
         ModeAfterBattle, {"MERRIT_INTRO"}, {{2, 1}, {3, 0}}, {{"QUENNA", UnitWithdrawn}}},
        {"T_04 flag 2 already used at turn 3", StageT04,
         {Ally("VESTOR", 0), Enemy("QUENNA", 10, 10), Enemy("MERRIT", 11, 50)}, 0, 11, 1, SidePlayer, {{2, 1}},
         ModeAfterBattle, {"MERRIT_TETTAI"}, {{3, 1}}, {{"QUENNA", UnitReady}, {"MERRIT", UnitWithdrawn}}},
        {"H_04 both low in one exchange: WOLLIS first", StageH04,
         {Ally("LIMERA", 0), Enemy("WOLLIS", 10, 70), Enemy("MOLDRAN", 11, 80)}, 10, 11, 1, SidePlayer, {},
         ModeAfterBattle, {"WOLLIS_TETTAI", "MOLDRAN_TETTAI"}, {{4, 1}, {3, 1}},
         {{"WOLLIS", UnitWithdrawn}, {"MOLDRAN", UnitWithdrawn}}},
        {"H_04 no WOLLIS on the stage", StageH04, {Ally("LIMERA", 0), Enemy("MOLDRAN", 11, 80)}, 0, 11, 1,
         SidePlayer, {}, ModeAfterBattle, {"MOLDRAN_TETTAI"}, {{4, 0}, {3, 1}}, {{"MOLDRAN", UnitWithdrawn}}},
    };
    for (const Situation& s : situations) RunSituation(s, game);
}

TEST(StageRules, TurnEventsSeeThePhaseThatIsStarting)
{
    // In H_02, turn 1's neutral phase opens turn 2's player phase and runs LIMERA_INTRO, while
    // turn 2's player phase opens the enemy phase and runs nothing. T_04's turn 3 enemy phase,
    // with flag 1 set, withdraws QUENNA and plays MERRIT_INTRO, but does nothing once she is gone
    // and flag 2 is set. H_04's FIRST_ATTACK needs flag 1 from WOLLIS_INTRO. C_06 plays
    // MERRIT_TRAP as turn 4's enemy phase starts, not as its player phase starts.
    Testing::BattleGame game;
    // (turn, side) before the opening: the neutral phase of turn t - 1
    // starts turn t's player phase; the player phase of t starts its enemy phase.
    const Situation situations[] = {
        {"H_02 turn 2's player phase", StageH02, {}, -1, -1, 1, SideNeutral, {}, ModePhaseChange,
         {"LIMERA_INTRO"}, {{1, 1}}, {}},
        {"H_02 turn 2's enemy phase", StageH02, {}, -1, -1, 2, SidePlayer, {}, ModePhaseChange, {}, {{1, 0}}, {}},
        {"T_03 turn 3's player phase", StageT03, {}, -1, -1, 2, SideNeutral, {}, ModePhaseChange,
         {"FIRST_ATTACK"}, {{1, 1}}, {}},
        {"H_03 turn 2's player phase", StageH03, {}, -1, -1, 1, SideNeutral, {}, ModePhaseChange,
         {"LIMERA_INTRO"}, {{1, 1}}, {}},
        {"T_04 turn 3's player phase", StageT04, {}, -1, -1, 2, SideNeutral, {}, ModePhaseChange,
         {"OSKEL_INTRO"}, {{1, 1}, {2, 0}}, {}},
        {"T_04 turn 3's enemy phase sends QUENNA away", StageT04, {Enemy("QUENNA", 10, 100)}, -1, -1, 3,
         SidePlayer, {{1, 1}}, ModePhaseChange, {"MERRIT_INTRO"}, {{2, 1}}, {{"QUENNA", UnitWithdrawn}}},
        {"T_04 QUENNA already gone before turn 3", StageT04, {Enemy("QUENNA", 10, 100, 100, UnitWithdrawn)}, -1, -1,
         3, SidePlayer, {{1, 1}, {2, 1}}, ModePhaseChange, {}, {}, {}},
        {"H_04 turn 3's enemy phase", StageH04, {}, -1, -1, 3, SidePlayer, {}, ModePhaseChange, {"WOLLIS_INTRO"},
         {{1, 1}, {2, 0}}, {}},
        {"H_04 the player phase after WOLLIS came", StageH04, {}, -1, -1, 3, SideNeutral, {{1, 1}}, ModePhaseChange,
         {"FIRST_ATTACK"}, {{2, 1}}, {}},
        {"H_04 no FIRST_ATTACK before WOLLIS", StageH04, {}, -1, -1, 1, SideNeutral, {}, ModePhaseChange, {},
         {{2, 0}}, {}},
        {"T_05 turn 2's player phase", StageT05, {}, -1, -1, 1, SideNeutral, {}, ModePhaseChange, {"ZEBREK"},
         {{1, 1}}, {}},
        {"H_05 the same", StageH05, {}, -1, -1, 1, SideNeutral, {}, ModePhaseChange, {"ZEBREK"}, {{1, 1}}, {}},
        {"C_06 turn 4's enemy phase", StageC06, {}, -1, -1, 4, SidePlayer, {}, ModePhaseChange, {"MERRIT_TRAP"},
         {{1, 1}}, {}},
        {"C_06 turn 4's player phase", StageC06, {}, -1, -1, 3, SideNeutral, {}, ModePhaseChange, {}, {{1, 0}}, {}},
    };
    for (const Situation& s : situations) RunSituation(s, game);
}

TEST(StageRules, MeetingsAndAnEarlyWithdrawalBringTheirEvents)
{
    Testing::BattleGame game;
    // Meetings open the before-battle hook and set each pair's own flag. ISOLD_VS_WOLLIS runs with
    // WOLLIS acting and the other meetings with the ally acting; ISOLD against S1 runs nothing.
    // The last two situations open the after-action hook at turn 2 with no exchange: flag 3 from
    // MOLDRAN's withdrawal brings WOLLIS_INTRO and flag 1, unless flag 1 is already set.
    const Situation situations[] = {
        {"T_03 ISOLD meets WOLLIS", StageT03, {Ally("ISOLD", 0), Enemy("WOLLIS", 10, 100)}, 10, 0, 1, SidePlayer,
         {}, ModeBeforeBattle, {"ISOLD_VS_WOLLIS"}, {{2, 1}}, {}},
        {"T_03 ISOLD meets another", StageT03, {Ally("ISOLD", 0), Enemy("WOLLIS", 10, 100), Enemy("S1", 11, 100)},
         0, 11, 1, SidePlayer, {}, ModeBeforeBattle, {}, {{2, 0}}, {}},
        {"H_03 TOVA meets MERRIT", StageH03, {Ally("TOVA", 0), Enemy("MERRIT", 10, 100)}, 0, 10, 1, SidePlayer, {},
         ModeBeforeBattle, {"TOVA_VS_MERRIT"}, {{3, 1}}, {}},
        {"T_04 OSKEL meets QUENNA", StageT04, {Ally("OSKEL", 0), Enemy("QUENNA", 10, 100)}, 0, 10, 1, SidePlayer,
         {}, ModeBeforeBattle, {"OSKEL_VS_QUENNA"}, {{4, 1}}, {}},
        {"H_04 LIMERA meets MOLDRAN", StageH04, {Ally("LIMERA", 0), Enemy("MOLDRAN", 10, 100)}, 0, 10, 1,
         SidePlayer, {}, ModeBeforeBattle, {"LIMERA_VS_MOLDRAN"}, {{5, 1}}, {}},
        {"T_05 JORUNE meets QUENNA", StageT05, {Ally("JORUNE", 0), Enemy("QUENNA", 10, 100)}, 0, 10, 1, SidePlayer,
         {}, ModeBeforeBattle, {"JORUNE_VS_QUENNA"}, {{4, 1}}, {}},
        {"H_04 MOLDRAN withdrew before turn 3: WOLLIS enters after the action", StageH04, {}, -1, -1, 2,
         SidePlayer, {{3, 1}}, ModeAfterAction, {"WOLLIS_INTRO"}, {{1, 1}}, {}},
        {"H_04 WOLLIS already came", StageH04, {}, -1, -1, 2, SidePlayer, {{3, 1}, {1, 1}}, ModeAfterAction, {},
         {}, {}},
    };
    for (const Situation& s : situations) RunSituation(s, game);
}

TEST(BossSequence, MerritIsMarkedThenDiesAndWollisLeavesOnlyWhileInPlay)
{
    Testing::BattleGame game;
    // The bonus state stays 0 when WOLLIS withdraws in the after-battle hook and drops to -1 when
    // the after-action hook sends him away.
    const Values bonusOpen = {{VarBonusState, 0}};
    // In C_06, a MERRIT defeated in the exchange gets flag 3 and UnitDefeatedWithdrawn without an
    // event, while one defeated outside it stays UnitDefeated. With flag 3 set and flag 4 clear,
    // the after-action hook then runs MERRIT_DEATH, sets flag 4 and returns him to UnitDefeated.
    // It also withdraws WOLLIS, with flag 2, only while he is still in play.
    const Situation situations[] = {
        {"MERRIT falls: kept on the map, no event yet", StageC06,
         {Ally("ISOLD", 0), Enemy("MERRIT", 10, 0, 100, UnitDefeated)}, 0, 10, 1, SidePlayer, bonusOpen,
         ModeAfterBattle, {}, {{3, 1}, {4, 0}}, {{"MERRIT", UnitDefeatedWithdrawn}}},
        {"MERRIT falls outside the exchange: no mark", StageC06,
         {Ally("ISOLD", 0), Enemy("MERRIT", 10, 0, 100, UnitDefeated), Enemy("S1", 11, 10)}, 0, 11, 1, SidePlayer,
         bonusOpen, ModeAfterBattle, {}, {{3, 0}}, {{"MERRIT", UnitDefeated}}},
        {"WOLLIS low in the exchange withdraws, and MERRIT is marked as well", StageC06,
         {Enemy("WOLLIS", 9, 70), Enemy("MERRIT", 10, 0, 100, UnitDefeated)}, 9, 10, 1, SidePlayer, bonusOpen,
         ModeAfterBattle, {"WOLLIS_TETTAI"}, {{2, 1}, {3, 1}, {VarBonusState, 0}},
         {{"WOLLIS", UnitWithdrawn}, {"MERRIT", UnitDefeatedWithdrawn}}},
        {"after the action: MERRIT_DEATH, then WOLLIS leaves and the bonus is lost", StageC06,
         {Enemy("WOLLIS", 9, 100), Enemy("MERRIT", 10, 0, 100, UnitDefeatedWithdrawn)}, -1, -1, 1, SidePlayer,
         {{3, 1}, {VarBonusState, 0}}, ModeAfterAction, {"MERRIT_DEATH", "WOLLIS_TETTAI"},
         {{4, 1}, {2, 1}, {VarBonusState, -1}}, {{"MERRIT", UnitDefeated}, {"WOLLIS", UnitWithdrawn}}},
        {"WOLLIS withdrew earlier: no second withdrawal", StageC06,
         {Enemy("WOLLIS", 9, 50, 100, UnitWithdrawn), Enemy("MERRIT", 10, 0, 100, UnitDefeatedWithdrawn)}, -1, -1,
         1, SidePlayer, {{2, 1}, {3, 1}, {VarBonusState, 0}}, ModeAfterAction, {"MERRIT_DEATH"},
         {{VarBonusState, 0}}, {{"MERRIT", UnitDefeated}, {"WOLLIS", UnitWithdrawn}}},
        {"WOLLIS fell as a support defender: not withdrawn over his defeat", StageC06,
         {Enemy("WOLLIS", 9, 0, 100, UnitDefeated), Enemy("MERRIT", 10, 0, 100, UnitDefeatedWithdrawn)}, -1, -1, 1,
         SidePlayer, {{3, 1}, {VarBonusState, 0}}, ModeAfterAction, {"MERRIT_DEATH"}, {{2, 0}, {VarBonusState, 0}},
         {{"WOLLIS", UnitDefeated}}},
        {"MERRIT_DEATH runs once", StageC06, {Enemy("MERRIT", 10, 0, 100, UnitDefeated)}, -1, -1, 1, SidePlayer,
         {{3, 1}, {4, 1}}, ModeAfterAction, {}, {}, {{"MERRIT", UnitDefeated}}},
    };
    for (const Situation& s : situations) RunSituation(s, game);
}

} // namespace
} // namespace QLN::SLG
