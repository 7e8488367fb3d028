// QUENNA's defeat on a field battle with the real spawn, weapon and arrival
// modes: DUSKEN arrives on her cell, her withdrawal event plays, and
// MOLDRAN leaves (the bonus lost) only while he is still in play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/game_database.h"
#include "framework/name_table.h"
#include "framework/script/call_command.h"
#include "stages/boss_sequences.h"
#include "tactics/modes/mode_id.h"
#include "tests/stages/stage_bench.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::FieldBattle;
using Testing::StageLogCapture;

// QUENNA's cell; the sequence is checked to place DUSKEN somewhere other than here.
constexpr int QuennaCell = 30;
// The id the bench registers for the name DUSKEN; the spawned unit is looked up under it
// afterwards.
constexpr int DuskenId = 12;

// A battle of two player and two enemy units with only the QUENNA defeat sequence added after
// battle. QUENNA is already down, so each AfterExchange reruns that sequence from the same start.
struct QuennaBench {
    // `withDusken`: the stage file names DUSKEN and holds training set 0.
    explicit QuennaBench(bool withDusken) : battle("")
    {
        CWorld& world = *battle.world;
        CStageProgram& program = world.GetStageProgram();
        AddNamed(0, "VESTOR", "PLAYER_VESTOR", SidePlayer, 20);
        AddNamed(1, "OSKEL", "ALLY_OSKEL", SidePlayer, 21);
        AddNamed(10, "QUENNA", "ENEMY_QUENNA", SideEnemy, QuennaCell);
        AddNamed(11, "MOLDRAN", "ENEMY_MOLDRAN", SideEnemy, 33);
        if (withDusken) {
            // The name and the single training set, level 7, are what the spawn cases rely on. The
            // no-DUSKEN case leaves both out and expects the sequence to go on without him.
            program.RegisterUnitName("DUSKEN", DuskenId);
            CCharaProgress set;
            set.level = 7;
            program.AddTrainingSet(set);
        }
        // Both withdrawal events exist but return at once. The test therefore sees them called in
        // the stage log without any script effects.
        for (const char* name : {"QUENNA_TETTAI", "MOLDRAN_TETTAI"}) {
            program.BeginStageFunction(name);
            program.GetCurrentBlock()->AddCommand(std::make_unique<CReturnCommand>());
        }
        battle.stage->AddMode(ModeAfterBattle, std::make_unique<CQuennaDefeatSequence>(), world);
        // 0 is the open bonus, which MOLDRAN's withdrawal turns to -1 in the first test.
        world.GetVariable(VarBonusState) = 0;
        Unit("QUENNA").position.state = UnitDefeated;
        // The defeated state together with consumed HP equal to battle HP stands for QUENNA just
        // brought down.
        Unit("QUENNA").status.consumption.hp = Unit("QUENNA").status.battle.hp;
    }
    void AddNamed(int id, const char* name, const char* character, int side, int cell)
    {
        battle.AddUnit(id, character, side, cell, side == SidePlayer ? AIPlayer : AINormal);
        battle.world->GetStageProgram().RegisterUnitName(name, id);
    }
    CUnit& Unit(const char* name) { return *battle.world->GetUnitByName(name); }
    // Opens 71 after an exchange of the two units; true once it returned.
    bool AfterExchange(int acting, int target)
    {
        // Who acted and who was struck; the counter checks later depend on the acting unit.
        battle.world->GetVariable(VarActingUnit) = acting;
        battle.world->GetVariable(VarTargetUnit) = target;
        auto driver = std::make_unique<CCallerMode>(ModeAfterBattle);
        CCallerMode* caller = driver.get();
        battle.Start(std::move(driver));
        // The run is capped at 600 frames, so false means the sequence never returned to the
        // caller within that cap.
        return battle.RunUntil([caller] { return !caller->resumedBy.empty(); }, 600);
    }
    int Counter() { return battle.game.Database().campaign.counters[0]; }

    FieldBattle battle;
};

TEST(BossSequence, QuennasFallBringsDuskenOnHerCellThenMoldranLeaves)
{
    StageLogCapture log;
    QuennaBench bench(true);
    // Removing counter 0 means the 1 expected later comes from this exchange alone.
    bench.battle.game.Database().campaign.counters.erase(0);
    // OSKEL (1) struck QUENNA (10).
    ASSERT_TRUE(bench.AfterExchange(1, 10));
    CWorld& world = *bench.battle.world;
    const CUnit* dusken = world.GetUnit(DuskenId);
    ASSERT_NE(dusken, nullptr) << "spawned";
    EXPECT_EQ(dusken->side, SideEnemy);
    EXPECT_EQ(dusken->status.characterId, CharaIdNames.Find("ENEMY_DUSKEN"));
    EXPECT_NE(dusken->position.cell, -1) << "arrived";
    EXPECT_NE(dusken->position.cell, QuennaCell) << "her figure still holds her cell";
    EXPECT_FALSE(dusken->status.weaponIds.empty()) << "equipped";
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"QUENNA_TETTAI", "MOLDRAN_TETTAI"}));
    EXPECT_EQ(bench.Unit("QUENNA").GetState(), UnitDefeatedWithdrawn);
    EXPECT_EQ(bench.Unit("MOLDRAN").GetState(), UnitWithdrawn);
    // Both stage variables end at 1 here. In the cases where MOLDRAN stays, variable 3 stays 0.
    EXPECT_EQ(world.ReadVariable(2), 1);
    EXPECT_EQ(world.ReadVariable(3), 1);
    EXPECT_EQ(world.ReadVariable(VarBonusState), -1);
    EXPECT_EQ(bench.Counter(), 1) << "OSKEL took part";
    // No values may be left in the world once the sequence has returned.
    EXPECT_EQ(world.CountValues(), 0);

    // Once per battle.
    bench.Unit("QUENNA").position.state = UnitDefeated;
    // Clearing the captured lines keeps the first run's events out of the second check.
    log.lines.clear();
    ASSERT_TRUE(bench.AfterExchange(1, 10));
    EXPECT_TRUE(log.Events().empty());
    EXPECT_EQ(bench.Counter(), 1);
}

TEST(BossSequence, QuennasFallLeavesAGoneMoldranAndSurvivesMissingData)
{
    struct Case {
        const char* label;
        bool withDusken;
        int moldranState;
        int acting;
    };
    // Each case has MOLDRAN already out of play or DUSKEN missing from the stage, with VESTOR (0)
    // as the acting unit. So only QUENNA's event may play, and neither the bonus nor the counter
    // may move.
    const Case cases[] = {
        {"MOLDRAN defeated, VESTOR struck", true, UnitDefeated, 0},
        {"MOLDRAN withdrawn", true, UnitWithdrawn, 0},
        {"no DUSKEN in the stage file", false, UnitDefeated, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StageLogCapture log;
        QuennaBench bench(c.withDusken);
        bench.battle.game.Database().campaign.counters.erase(0);
        bench.Unit("MOLDRAN").position.state = c.moldranState;
        ASSERT_TRUE(bench.AfterExchange(c.acting, 10));
        CWorld& world = *bench.battle.world;
        // DUSKEN appears exactly when the stage file names him; his absence must not stop the rest
        // of the sequence.
        EXPECT_EQ(world.GetUnit(DuskenId) != nullptr, c.withDusken);
        EXPECT_EQ(log.Events(), std::vector<std::string>{"QUENNA_TETTAI"});
        // A MOLDRAN already gone keeps his state; he is not withdrawn a second time.
        EXPECT_EQ(bench.Unit("MOLDRAN").GetState(), c.moldranState);
        EXPECT_EQ(world.ReadVariable(3), 0);
        EXPECT_EQ(world.ReadVariable(VarBonusState), 0);
        EXPECT_EQ(bench.Counter(), 0) << "OSKEL not in the exchange";
        EXPECT_EQ(world.CountValues(), 0);
    }
}

} // namespace
} // namespace QLN::SLG
