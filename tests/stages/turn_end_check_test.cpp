// The end-of-turn check of every stage type: which verdict a world gives,
// what happens to the bonus, and that the check leaves exactly one verdict
// and returns once.
#include <gtest/gtest.h>

#include "tactics/modes/mode_id.h"
#include "tests/stages/stage_bench.h"
#include "tests/tactics/stage/named_units.h"

namespace QLN::SLG {
namespace {

using Testing::AddNamedUnit;
using Testing::StageBench;

// Missing places no boss unit, yet PlaceBoard still registers both boss names to the id the boss
// would have had.
enum class Boss { Standing, Down, Missing };

// The board at the check: standing and downed player units (downed ones
// are withdrawn and still listed), one player unit that fell and left its
// list, standing enemies besides the boss, and the boss, an enemy known
// both as QUENNA and MERRIT.
struct Board {
    // The defaults make the Standing board: two standing players, one standing enemy and a
    // standing boss, so each named board states only what differs from it.
    int playersStanding = 2;
    int playersDown = 0;
    bool fallen = false;
    int enemiesStanding = 1;
    Boss boss = Boss::Standing;
};

// Ids are handed out from 0 in a fixed order: standing players, withdrawn players, the fallen id,
// standing enemies, then the boss. Standing gives P0, P1, E2 and QUENNA 3; OneAllyFell gives P0,
// P1, fallen id 2 and a defeated QUENNA 3.
void PlaceBoard(CWorld& world, const Board& board)
{
    int id = 0;
    for (int i = 0; i < board.playersStanding; ++i) AddNamedUnit(world, {"P" + std::to_string(id), id++, SidePlayer});
    for (int i = 0; i < board.playersDown; ++i)
        AddNamedUnit(world, {"P" + std::to_string(id), id++, SidePlayer, UnitWithdrawn});
    // The fallen player gets an id but no unit: only the fallen set records it, so a check that
    // reads only the unit lists would not see it.
    if (board.fallen) world.GetFallenSet().insert(id++);
    for (int i = 0; i < board.enemiesStanding; ++i) AddNamedUnit(world, {"E" + std::to_string(id), id++, SideEnemy});
    const int bossId = id;
    if (board.boss != Boss::Missing) {
        AddNamedUnit(world, {"QUENNA", bossId, SideEnemy, board.boss == Boss::Down ? UnitDefeated : UnitReady});
    }
    // Both names map to the one boss id even when no unit holds it, so a stage looking up either
    // name reaches the same entry.
    world.GetStageProgram().RegisterUnitName("QUENNA", bossId);
    world.GetStageProgram().RegisterUnitName("MERRIT", bossId);
}

// Boards by what they show.
const Board Standing{};
// An enemy wipe-out here means no other enemy and a defeated boss, with both default players still
// standing.
const Board EnemyWipedOut{.enemiesStanding = 0, .boss = Boss::Down};
// The only player is withdrawn, so no player stands while every enemy is down.
const Board BothWipedOut{.playersStanding = 0, .playersDown = 1, .enemiesStanding = 0, .boss = Boss::Down};
const Board OneAllyDown{.playersDown = 1};
const Board OneAllyDownEnemyWipedOut{.playersDown = 1, .enemiesStanding = 0, .boss = Boss::Down};
const Board OneAllyFell{.fallen = true, .enemiesStanding = 0, .boss = Boss::Down};
const Board BossDownOthersStanding{.boss = Boss::Down};
const Board BossMissingOthersStanding{.boss = Boss::Missing};
const Board BossMissingAllGone{.enemiesStanding = 0, .boss = Boss::Missing};

// Each case gets a fresh bench, board and variables, so nothing one check writes reaches the next
// case.
TEST(TurnEndCheck, EachStageTypeGivesItsVerdict)
{
    Testing::BattleGame game;
    // bonus and turn are written to VarBonusState and VarTurn before the build; verdict is the one
    // value the check must leave on the world's stack, and bonusAfter the bonus state it must
    // leave.
    struct Case {
        const char* what;
        int type;
        Board board;
        int bonus;
        int turn;
        int verdict;
        int bonusAfter;
    };
    // Across the table every verdict of 2 leaves the bonus at -1, and a starting bonus of -1 turns
    // a wipe-out into 0; the paired turn rows pin each stage type's last turn that still gives 2,
    // such as 4 for C_01 and 10 for T_04. C_06 alone moves the bonus to -1 without a wipe-out,
    // when its boss is first seen down.
    const Case cases[] = {
        {"C_01 wiped out on the last bonus turn", StageC01, EnemyWipedOut, 0, 4, 2, -1},
        {"C_01 wiped out a turn late", StageC01, EnemyWipedOut, 0, 5, 0, 0},
        {"C_01 both sides wiped out", StageC01, BothWipedOut, 0, 1, 1, 0},
        {"C_01 retried battle", StageC01, EnemyWipedOut, -1, 1, 0, -1},
        {"C_01 going on", StageC01, Standing, 0, 9, -1, 0},
        {"C_01 one ally down is no defeat", StageC01, OneAllyDown, 0, 1, -1, 0},
        {"T_02 turn 8", StageT02, EnemyWipedOut, 0, 8, 2, -1},
        {"T_02 turn 9", StageT02, EnemyWipedOut, 0, 9, 0, 0},
        {"T_03 turn 5", StageT03, EnemyWipedOut, 0, 5, 2, -1},
        {"T_03 turn 6", StageT03, EnemyWipedOut, 0, 6, 0, 0},
        {"H_02 turn 5", StageH02, EnemyWipedOut, 0, 5, 2, -1},
        {"H_02 turn 6", StageH02, EnemyWipedOut, 0, 6, 0, 0},
        {"H_03 turn 5", StageH03, EnemyWipedOut, 0, 5, 2, -1},
        {"H_03 turn 6", StageH03, EnemyWipedOut, 0, 6, 0, 0},
        {"T_04 turn 10", StageT04, EnemyWipedOut, 0, 10, 2, -1},
        {"T_04 turn 11", StageT04, EnemyWipedOut, 0, 11, 0, 0},
        {"H_04 turn 6", StageH04, EnemyWipedOut, 0, 6, 2, -1},
        {"H_04 turn 7", StageH04, EnemyWipedOut, 0, 7, 0, 0},
        {"H_04 one ally withdrawn", StageH04, OneAllyDown, 0, 1, 1, 0},
        {"H_04 one ally down beats the wipe-out", StageH04, OneAllyDownEnemyWipedOut, 0, 1, 1, 0},
        {"H_04 one ally fell and left its list", StageH04, OneAllyFell, 0, 1, 1, 0},
        {"H_04 going on", StageH04, Standing, 0, 1, -1, 0},
        {"T_05 boss down, others standing", StageT05, BossDownOthersStanding, 0, 1, 0, 0},
        {"T_05 boss down last, no turn limit", StageT05, EnemyWipedOut, 0, 50, 2, -1},
        {"T_05 boss missing counts as down", StageT05, BossMissingOthersStanding, 0, 1, 0, 0},
        {"T_05 retried battle", StageT05, EnemyWipedOut, -1, 1, 0, -1},
        {"T_05 one ally down", StageT05, OneAllyDownEnemyWipedOut, 0, 1, 1, 0},
        {"T_05 one ally fell", StageT05, OneAllyFell, 0, 1, 1, 0},
        {"T_05 going on", StageT05, Standing, 0, 1, -1, 0},
        {"H_05 boss down, others standing", StageH05, BossDownOthersStanding, 0, 1, 0, 0},
        {"H_05 boss down last", StageH05, EnemyWipedOut, 0, 50, 2, -1},
        {"H_05 one ally down", StageH05, OneAllyDown, 0, 1, 1, 0},
        {"C_06 boss first seen down with enemies standing", StageC06, BossDownOthersStanding, 0, 1, -1, -1},
        {"C_06 later wipe-out after the forfeit", StageC06, EnemyWipedOut, -1, 3, 0, -1},
        {"C_06 boss and enemies down at one check", StageC06, EnemyWipedOut, 0, 30, 2, -1},
        {"C_06 boss missing, enemies gone", StageC06, BossMissingAllGone, 0, 1, 2, -1},
        {"C_06 one ally down", StageC06, OneAllyDownEnemyWipedOut, 0, 1, 1, 0},
        {"C_06 both sides wiped out", StageC06, BothWipedOut, 0, 1, 1, 0},
        {"C_06 going on", StageC06, Standing, 0, 1, -1, 0},
    };
    // Made once before the loop, so it exists through every case's Build.
    Testing::StageClassRegistration registration;
    for (const Case& c : cases) {
        StageBench bench(game);
        PlaceBoard(bench.world, c.board);
        bench.world.GetVariable(VarBonusState) = c.bonus;
        bench.world.GetVariable(VarTurn) = c.turn;
        ASSERT_TRUE(bench.Build(c.type)) << c.what;
        ASSERT_TRUE(bench.Open(ModeTurnEndCheck)) << c.what;
        // The opener must have been resumed by the check's mode exactly once, which shows the
        // check returned a single time.
        EXPECT_EQ(bench.opener.resumedBy, std::vector<int>{ModeTurnEndCheck}) << c.what << ": one Return";
        EXPECT_EQ(bench.frames, 1) << c.what;
        // ASSERT returns from the whole test, not just this case, since reading TopValue from a
        // stack of the wrong size would say nothing.
        ASSERT_EQ(bench.world.CountValues(), 1) << c.what << ": one verdict";
        EXPECT_EQ(bench.world.TopValue(), c.verdict) << c.what;
        EXPECT_EQ(bench.world.ReadVariable(VarBonusState), c.bonusAfter) << c.what;
    }
}

// The bonus state and turn are left unset here; the first check answers 2 and, as the table shows
// for that verdict, moves the bonus to -1, so checking the same wiped-out board again gives 0.
TEST(TurnEndCheck, AfterTheBonusTheCheckAgainAnswersVictory)
{
    Testing::BattleGame game;
    Testing::StageClassRegistration registration;
    for (int type : {StageC01, StageH04, StageT05, StageC06}) {
        StageBench bench(game);
        PlaceBoard(bench.world, EnemyWipedOut);
        ASSERT_TRUE(bench.Build(type));
        ASSERT_TRUE(bench.Open(ModeTurnEndCheck));
        EXPECT_EQ(bench.world.TopValue(), 2) << type;
        // Popping the first verdict empties the stack, so the count of 1 below belongs to the
        // second check alone.
        bench.world.PopValue();
        ASSERT_TRUE(bench.Open(ModeTurnEndCheck));
        EXPECT_EQ(bench.world.TopValue(), 0) << type;
        EXPECT_EQ(bench.world.CountValues(), 1) << type;
    }
}

} // namespace
} // namespace QLN::SLG
