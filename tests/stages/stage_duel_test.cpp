// The stages' scripted duels on a field battle: the exchange each fills,
// the animation switch around it, MERRIT's HP in the last stage's two, and
// nothing else of the battle changed.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "stages/stage_duel.h"
#include "tactics/modes/mode_id.h"
#include "tactics/world/battle_exchange.h"
#include "tests/tactics/modes/animation_double.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::CAnimationDouble;
using Testing::CCallerMode;
using Testing::FieldBattle;

// The mode number under which DuelBench registers the duel and which the CCallerMode in Run opens;
// the two must match.
constexpr int DuelNumber = 40;

struct Fighter {
    const char* name;
    const char* character;
    int side;
};

// The array index is each fighter's unit id, so VESTOR is unit 0 and MERRIT unit 5, whichever
// fighter a bench leaves out.
const Fighter Cast[] = {
    {"VESTOR", "PLAYER_VESTOR", SidePlayer}, {"OSKEL", "ALLY_OSKEL", SidePlayer},   {"ISOLD", "ALLY_ISOLD", SidePlayer},
    {"PELLAN", "ALLY_PELLAN", SidePlayer},   {"MOLDRAN", "ENEMY_MOLDRAN", SideEnemy}, {"MERRIT", "ENEMY_MERRIT", SideEnemy},
};

// Every unit's HP damage and state, and the stage flags 0-4.
std::map<std::string, int> Snapshot(CWorld& world)
{
    // Each key joins the fighter's name and a field. Experience is recorded too, so a duel that
    // granted any would fail the whole-map comparisons.
    std::map<std::string, int> values;
    for (const Fighter& fighter : Cast) {
        const CUnit* unit = world.GetUnitByName(fighter.name);
        // A fighter the bench left out is skipped, so the before and after snapshots of one bench
        // still share their keys.
        if (unit == nullptr) continue;
        // consumption.hp is HP lost, not HP left: GetHp is the battle HP minus it, as the MERRIT
        // tests rely on.
        values[std::string(fighter.name) + " damage"] = unit->status.consumption.hp;
        values[std::string(fighter.name) + " state"] = unit->position.state;
        values[std::string(fighter.name) + " experience"] = unit->status.experience;
    }
    for (int flag = 0; flag <= 4; ++flag) values["flag " + std::to_string(flag)] = world.ReadVariable(flag);
    return values;
}

template <typename Duel>
struct DuelBench {
    // The cast on the field map, without the one named `missing`.
    DuelBench(const DuelRow& row, int animationBefore, const char* missing = "") : battle("")
    {
        // The duel fills the bench's own exchange, so its records stay readable through
        // bench.exchange after Run.
        battle.world->exchange = exchange;
        int id = 0;
        for (const Fighter& fighter : Cast) {
            // The id is taken before the skip, so leaving a fighter out shifts no other fighter's
            // id.
            const int unitId = id++;
            if (std::string(fighter.name) == missing) continue;
            battle.AddUnit(unitId, fighter.character, fighter.side, 20 + unitId, AINormal);
            // Only added fighters are registered, so a left-out fighter is unknown to the stage
            // program as well as to the world.
            battle.world->GetStageProgram().RegisterUnitName(fighter.name, unitId);
        }
        auto animation = std::make_unique<CAnimationDouble>();
        // The stage owns the double after the move; this pointer is kept only to read the double's
        // counters.
        this->animation = animation.get();
        battle.stage->AddMode(ModeBattleAnimation, std::move(animation), *battle.world);
        battle.stage->AddMode(DuelNumber, std::make_unique<Duel>(row), *battle.world);
        battle.world->GetVariable(VarBattleAnimation) = animationBefore;
    }
    CUnit& Unit(const char* name) { return *battle.world->GetUnitByName(name); }
    // Until the duel has returned to its caller.
    bool Run()
    {
        auto driver = std::make_unique<CCallerMode>(DuelNumber);
        CCallerMode* caller = driver.get();
        battle.Start(std::move(driver));
        // Returns false when the duel has not resumed the driver within 20 frames.
        return battle.RunUntil([caller] { return !caller->resumedBy.empty(); }, 20);
    }

    CSmartPointer<CBattleExchange> exchange{new CBattleExchange};
    FieldBattle battle;
    CAnimationDouble* animation = nullptr;
};

TEST(StageDuel, TheMoldranDuelsPlayOnTheMapWithTheirFixedMiss)
{
    for (const DuelRow* row : {&OskelVsMoldran, &OskelWithVestorVsMoldran}) {
        SCOPED_TRACE(row->name);
        DuelBench<CStageDuel> bench(*row, 1);
        const auto before = Snapshot(*bench.battle.world);
        ASSERT_TRUE(bench.Run());
        EXPECT_EQ(bench.animation->openings, 1);
        // The switch was 1 before and is 0 during the double's one opening, so the exchange plays
        // on the map; afterwards it is 1 again.
        EXPECT_EQ(bench.animation->animationDuring, 0) << "on the map";
        EXPECT_EQ(bench.battle.world->ReadVariable(VarBattleAnimation), 1) << "restored";
        const CBattleExchange& exchange = *bench.exchange;
        EXPECT_EQ(exchange.attackerIsPlayer, 0);
        // MOLDRAN attacks in records[0] and OSKEL defends in records[1], so attackerIsPlayer is 0.
        EXPECT_EQ(exchange.records[0].unit.get(), &bench.Unit("MOLDRAN"));
        EXPECT_EQ(exchange.records[1].unit.get(), &bench.Unit("OSKEL"));
        ASSERT_TRUE(exchange.records[0].action.weapon);
        EXPECT_EQ(exchange.records[0].action.weapon->weaponId, WeaponIdNames.Find("GLENTAR"));
        // The fixed miss: the attack has no damage, no destruction and no message, while OSKEL's
        // reaction is a miss with its own message.
        EXPECT_EQ(exchange.records[0].action.damage, 0);
        EXPECT_FALSE(exchange.records[0].action.destroyed);
        EXPECT_EQ(exchange.records[0].action.messageName, "");
        EXPECT_EQ(exchange.records[1].reaction.outcome, OutcomeMissed);
        EXPECT_EQ(exchange.records[1].reaction.messageName, "02_VS_MOLDRAN");
        const bool withVestor = row == &OskelWithVestorVsMoldran;
        // Slot 3 holds the supporter: in the second row VESTOR guards with the same message, and
        // in the first row the slot stays empty with no strike.
        EXPECT_EQ(exchange.records[3].unit.get(), withVestor ? &bench.Unit("VESTOR") : nullptr);
        EXPECT_EQ(exchange.records[3].reaction.outcome, withVestor ? OutcomeGuarded : OutcomeNoStrike);
        EXPECT_EQ(exchange.records[3].reaction.messageName, withVestor ? "02_VS_MOLDRAN" : "");
        EXPECT_EQ(Snapshot(*bench.battle.world), before) << "a duel changes no unit and no flag";
    }
}

TEST(StageDuel, IsoldTakesATenthOfMerritsHpAfterTheAnimation)
{
    // hp is MERRIT's HP before the duel and taken is the damage expected, a tenth rounded down: 95
    // gives 9 and 9 gives 0.
    struct Case {
        int hp;
        int taken;
    };
    for (Case c : {Case{95, 9}, Case{9, 0}}) {
        DuelBench<CIsoldVsMerritDuel> bench(IsoldVsMerrit, 0);
        CUnit& merrit = bench.Unit("MERRIT");
        // Sets the damage so that GetHp reads c.hp; with 95, MERRIT should end at 86.
        merrit.status.consumption.hp = merrit.status.battle.hp - c.hp;
        auto expected = Snapshot(*bench.battle.world);
        expected["MERRIT damage"] += c.taken;
        ASSERT_TRUE(bench.Run());
        EXPECT_EQ(bench.exchange->records[0].unit.get(), &bench.Unit("ISOLD"));
        EXPECT_EQ(bench.exchange->attackerIsPlayer, 1);
        EXPECT_EQ(bench.exchange->records[0].action.damage, c.taken) << c.hp;
        EXPECT_EQ(bench.exchange->records[1].reaction.outcome, OutcomeHit);
        EXPECT_EQ(merrit.status.GetHp(), c.hp - c.taken);
        EXPECT_EQ(Snapshot(*bench.battle.world), expected);
        EXPECT_EQ(bench.battle.world->ReadVariable(VarBattleAnimation), 0);
    }
}

TEST(StageDuel, PellansRescueHealsMerritAndPlaysOnTheThroneHall)
{
    DuelBench<CPellanVsMerritDuel> bench(PellanVsMerrit, 0);
    CUnit& merrit = bench.Unit("MERRIT");
    // 3000 is less than the 7800 the rescue records, so an unclamped heal would take the damage to
    // -4800; the test expects it to stop at 0.
    merrit.status.consumption.hp = 3000;
    ASSERT_TRUE(bench.Run());
    // Unlike in the MOLDRAN duels, the switch is 1 during this animation, though it is 0 before
    // and after.
    EXPECT_EQ(bench.animation->animationDuring, 1) << "in the battle demo";
    EXPECT_EQ(bench.battle.world->ReadVariable(VarBattleAnimation), 0);
    EXPECT_EQ(merrit.status.consumption.hp, 0) << "healed, never below no damage";
    EXPECT_EQ(bench.exchange->backgroundId, 4);
    EXPECT_EQ(bench.exchange->records[0].action.damage, 7800);
    ASSERT_TRUE(bench.exchange->records[0].action.weapon);
    EXPECT_EQ(bench.exchange->records[0].action.weapon->weaponId, WeaponIdNames.Find("OLBEN_TARSK"));
}

TEST(StageDuel, ADuelWithoutOneOfItsFightersChangesNothing)
{
    struct Case {
        const char* missing;
    };
    for (Case c : {Case{"PELLAN"}, Case{"MERRIT"}}) {
        SCOPED_TRACE(c.missing);
        DuelBench<CPellanVsMerritDuel> bench(PellanVsMerrit, 0, c.missing);
        // MERRIT is damaged only when he is present, so a heal of him would show in the snapshot.
        if (CUnit* merrit = bench.battle.world->GetUnitByName("MERRIT")) merrit->status.consumption.hp = 3000;
        const auto before = Snapshot(*bench.battle.world);
        ASSERT_TRUE(bench.Run());
        // No animation opens and nothing changes, yet the duel still returns within Run's 20
        // frames.
        EXPECT_EQ(bench.animation->openings, 0);
        EXPECT_EQ(bench.battle.world->ReadVariable(VarBattleAnimation), 0);
        EXPECT_EQ(Snapshot(*bench.battle.world), before);
    }
}

} // namespace
} // namespace QLN::SLG
