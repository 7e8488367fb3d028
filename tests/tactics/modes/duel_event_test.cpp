// The duel event: filling the exchange by name, the animation between, the
// animation switch restored, and the guard against an empty record 0.
#include <gtest/gtest.h>

#include "framework/name_table.h"
#include "tactics/modes/duel_event.h"
#include "tactics/modes/mode_id.h"
#include "tactics/world/battle_exchange.h"
#include "tests/tactics/modes/animation_double.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::CAnimationDouble;
using Testing::CCallerMode;
using Testing::FieldBattle;

// A number no common mode uses; the stages answer theirs through
// GetCustomState.
constexpr int DuelNumber = 40;

// Sets the animation switch to 1 and stages one strike of the hero on the
// soldier, or nothing when the fighter is unknown.
class CTestDuel : public CDuelEvent {
public:
    // Only the pointer is kept. The tests pass string literals, which live for the whole run.
    explicit CTestDuel(const char* attackerName) : attackerName_(attackerName) {}
    // Sets the animation switch to 1 after the base OnInit, so the 0 seen at the end shows that
    // the duel put back the value it found. Then Begin(true), with the fighters looked up by their
    // registered names, and one strike.
    void OnInit(CSceneContext& context) override
    {
        CDuelEvent::OnInit(context);
        CWorld& world = dynamic_cast<CWorld&>(context);
        world.GetVariable(VarBattleAnimation) = 1;
        Begin(true);
        SetFighterByName(world, attackerName_, 0);
        SetFighterByName(world, "SOLDIER", 1);
        // Fighter 0 strikes fighter 1 with the named weapon for 30 damage. The strike's message is
        // "HIT", and the target reacts with OutcomeHit and "UGH".
        SetAttack(world, 0, 1, weaponName, 30, false, "HIT", OutcomeHit, "UGH", false);
    }
    // Counts the calls, so the tests can tell whether the duel reached its end.
    void AfterBattle(CWorld& world) override { ++afterBattle; }

    std::string weaponName;
    int afterBattle = 0;

private:
    const char* attackerName_;
};

// The world is given the shared exchange before anything else, so the tests can read what the duel
// wrote. The hero and soldier are registered as "HERO" and "SOLDIER", and an animation double is
// installed under ModeBattleAnimation to count openings.
struct DuelBench {
    explicit DuelBench(const char* attackerName, bool knownWeapon = true) : battle("")
    {
        battle.world->exchange = exchange;
        hero = &battle.AddUnit(0, "PLAYER_VESTOR", SidePlayer, 78, AIPlayer);
        soldier = &battle.AddUnit(1, "ENEMY_SOLDIER", SideEnemy, 56, AINormal);
        battle.world->GetStageProgram().RegisterUnitName("HERO", 0);
        battle.world->GetStageProgram().RegisterUnitName("SOLDIER", 1);
        auto animation = std::make_unique<CAnimationDouble>();
        this->animation = animation.get();
        battle.stage->AddMode(ModeBattleAnimation, std::move(animation), *battle.world);
        auto duel = std::make_unique<CTestDuel>(attackerName);
        this->duel = duel.get();
        const CWeaponAction* first = battle.world->GetWeapon(hero->status.weaponIds.front());
        // A name of the test's own for the hero's first weapon.
        WeaponIdNames.Add("DUEL_TEST_WEAPON", first->weaponId);
        this->duel->weaponName = knownWeapon ? "DUEL_TEST_WEAPON" : "NO_SUCH_WEAPON";
        battle.stage->AddMode(DuelNumber, std::move(duel), *battle.world);
        auto driver = std::make_unique<CCallerMode>(DuelNumber);
        caller = driver.get();
        // Set to 0 before the start, so the 1 written in OnInit and the 0 at the end show that the
        // switch is restored.
        battle.world->GetVariable(VarBattleAnimation) = 0;
        battle.Start(std::move(driver));
    }

    // Declared before the battle, so it already exists when the constructor body hands it to the
    // world.
    CSmartPointer<CBattleExchange> exchange{new CBattleExchange};
    FieldBattle battle;
    CUnit* hero = nullptr;
    CUnit* soldier = nullptr;
    CTestDuel* duel = nullptr;
    CAnimationDouble* animation = nullptr;
    CCallerMode* caller = nullptr;
};

TEST(DuelEvent, ADuelFillsTheExchangeShowsItAndRestoresTheAnimationSwitch)
{
    DuelBench bench("HERO");
    ASSERT_TRUE(bench.battle.RunUntil([&] { return !bench.caller->resumedBy.empty(); }, 10));
    EXPECT_EQ(bench.animation->openings, 1);
    EXPECT_EQ(bench.animation->animationDuring, 1);
    EXPECT_EQ(bench.battle.world->ReadVariable(VarBattleAnimation), 0) << "restored";
    EXPECT_EQ(bench.duel->afterBattle, 1);
    const CBattleExchange& exchange = *bench.exchange;
    // Begin(true) is expected to mark the attacker as the player.
    EXPECT_EQ(exchange.attackerIsPlayer, 1);
    EXPECT_EQ(exchange.records[0].unit.get(), bench.hero);
    EXPECT_EQ(exchange.records[1].unit.get(), bench.soldier);
    EXPECT_EQ(exchange.backgroundId, bench.battle.world->GetCell(78)->terrain.backgroundId);
    EXPECT_EQ(exchange.records[0].action.weapon.get(), bench.battle.world->GetWeapon(bench.hero->status.weaponIds.front()));
    EXPECT_EQ(exchange.records[0].action.damage, 30);
    EXPECT_EQ(exchange.records[0].action.messageName, "HIT");
    EXPECT_EQ(exchange.records[1].reaction.outcome, OutcomeHit);
    EXPECT_EQ(exchange.records[1].reaction.messageName, "UGH");
    // The soldier never strikes back, so the hero's own record shows OutcomeNoStrike.
    EXPECT_EQ(exchange.records[0].reaction.outcome, OutcomeNoStrike);
    EXPECT_EQ(bench.battle.world->CountValues(), 0);
}

// With an unknown fighter or an unknown weapon, the duel returns without opening the animation or
// calling AfterBattle, and the switch still ends at 0.
TEST(DuelEvent, ADuelWithoutFighterOrWeaponReturnsWithoutTheAnimation)
{
    struct Case {
        const char* what;
        const char* attacker;
        bool knownWeapon;
    };
    const Case cases[] = {{"unknown fighter", "NOBODY", true}, {"unknown weapon", "HERO", false}};
    for (const Case& c : cases) {
        DuelBench bench(c.attacker, c.knownWeapon);
        ASSERT_TRUE(bench.battle.RunUntil([&] { return !bench.caller->resumedBy.empty(); }, 10)) << c.what;
        EXPECT_EQ(bench.animation->openings, 0) << c.what;
        EXPECT_EQ(bench.duel->afterBattle, 0) << c.what;
        EXPECT_EQ(bench.battle.world->ReadVariable(VarBattleAnimation), 0) << c.what;
        // With an unknown weapon, HERO was found, yet record 0 ends with no unit and the
        // background stays 0.
        if (!c.knownWeapon) continue;
        EXPECT_FALSE(bench.exchange->records[0].unit) << c.what;
        EXPECT_EQ(bench.exchange->backgroundId, 0) << c.what;
    }
}

TEST(DuelEvent, AnAttackWithItsOwnReactionWritesTheStrikersRecord)
{
    DuelBench bench("HERO");
    CWorld& world = *bench.battle.world;
    // Fighter 1 strikes fighter 0 with a weapon name that is not registered. With the final
    // argument true, the reaction is written into the striker's own record, records[1].
    bench.duel->SetAttack(world, 1, 0, "NO_SUCH_WEAPON", 5, true, "", OutcomeMissed, "MISS", true);
    const CBattleExchange& exchange = *bench.exchange;
    EXPECT_EQ(exchange.records[1].reaction.outcome, OutcomeMissed);
    EXPECT_EQ(exchange.records[1].reaction.messageName, "MISS");
    // The unknown weapon name leaves the action without a weapon.
    EXPECT_FALSE(exchange.records[1].action.weapon);
    EXPECT_EQ(exchange.records[1].action.messageFileId, -1);
    EXPECT_TRUE(exchange.records[1].action.destroyed);
}

} // namespace
} // namespace QLN::SLG
