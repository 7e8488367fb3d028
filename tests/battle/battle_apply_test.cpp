// Applying recorded exchanges to the units: HP, EN, ammunition, conditions,
// morale, states and support counts, without a single draw.
#include <string>

#include <gtest/gtest.h>

#include "battle/apply/battle_apply_mode.h"
#include "battle/formulas/battle_formulas.h"
#include "database/ability_effects.h"
#include "tests/battle/battle_world.h"

namespace QLN::Battle {
namespace {

using Role = CBattleExchange::Role;
using SLG::CUnit;

// Units 1 (player, nature 3), 2 (enemy, nature 0), 3 (player, nature 1, one
// support attack), 4 (enemy, nature 3, two support defences); weapon objects
// 0, 1, 2 with 5 rounds of 5 and an EN cost of 10. Nature 3: hit +2, miss -1,
// ally lost +2; nature 0: evaded +3, was hit -1; nature 1: was hit +1, ally
// destroyed a unit +1.
struct Application {
    // Odd ids are players in column 0 and even ids are enemies in column 1. Ids 1 and 2 stand in
    // row 0 and ids 3 and 4 in row 1, so unit 3 goes to Cell(0, 1). The draws get an empty script,
    // so any draw taken shows in Taken().
    Application()
    {
        const int natures[] = {3, 0, 1, 3};
        for (int id = 1; id <= 4; ++id) {
            const int side = id % 2 == 1 ? SLG::SidePlayer : SLG::SideEnemy;
            battle.AddUnit(id, side, battle.grid.Cell(id % 2 == 1 ? 0 : 1, id <= 2 ? 0 : 1)).status.nature =
                natures[id - 1];
        }
        Unit(3).status.supportAttacks = 1;
        Unit(4).status.supportDefences = 2;
        battle.draws.Script({});
    }
    // Weapon objects are made on first use, FIGHT unless a row asks for
    // another kind first.
    CWeaponAction& MakeWeapon(int object, int kind)
    {
        CWeaponAction& weapon = battle.AddWeapon(object, kind);
        // With 5 rounds and an EN cost of 10, each firing shows as 4 rounds left and 10 EN spent,
        // as in 'en 90'.
        weapon.weapon.ammunition = weapon.ammunitionLeft = 5;
        weapon.weapon.enCost = 10;
        return weapon;
    }
    void MakeConditionWeapon() { MakeWeapon(0, WeaponKind::CONDITION).weapon.conditionKind = StatusArmourBreak; }
    // Returns the existing object or makes a FIGHT one. MakeConditionWeapon or MakeWeapon must
    // therefore run before Strike uses that object, or it stays FIGHT.
    CWeaponAction& Weapon(int object)
    {
        CWeaponAction* weapon = battle.world->GetWeapon(object);
        return weapon != nullptr ? *weapon : MakeWeapon(object, WeaponKind::FIGHT);
    }
    CUnit& Unit(int id) { return *battle.world->GetUnit(id); }
    CBattleRecord& Record(int role) { return battle.exchange.records[static_cast<std::size_t>(role)]; }
    // Record `role` strikes with the unit and weapon object.
    CBattleActionPart& Strike(int role, int unitId, int object, int damage)
    {
        // Strike and Struck both link the record's unit. The same role can therefore be a striker
        // in one call and the struck unit in another, as the counter rows use.
        Record(role).unit = CSmartPointer<CUnit>::Link(&Unit(unitId));
        Record(role).action.weapon = CSmartPointer<CWeaponAction>::Link(&Weapon(object));
        Record(role).action.damage = damage;
        return Record(role).action;
    }
    CBattleReactionPart& Struck(int role, int unitId, int outcome)
    {
        Record(role).unit = CSmartPointer<CUnit>::Link(&Unit(unitId));
        Record(role).reaction.outcome = outcome;
        return Record(role).reaction;
    }

    Testing::BattleWorld battle;
};

// What a row may have changed of a unit.
std::string Describe(const CUnit& unit)
{
    // Only hp, en and morale always appear. State, nonzero counters, strength boost and support
    // counts are added only when they differ from their defaults, so expected strings name just
    // the changes; the kill row shows 'st 5'.
    const CUnitStatus& status = unit.status;
    std::string text = "hp " + std::to_string(status.GetHp()) + " en " + std::to_string(status.GetEn()) + " m " +
                       std::to_string(status.morale);
    if (unit.position.state != SLG::UnitReady) text += " st " + std::to_string(unit.position.state);
    for (int counter = 0; counter < CStatusCounters::Count; ++counter) {
        if (status.statusCounters.counters[counter] != 0)
            text += " c" + std::to_string(counter) + "=" + std::to_string(status.statusCounters.counters[counter]);
    }
    if (status.boost.strength != 0) text += " str+" + std::to_string(status.boost.strength);
    if (status.supportAttacks != 0) text += " sa " + std::to_string(status.supportAttacks);
    if (status.supportDefences != 0) text += " sd " + std::to_string(status.supportDefences);
    return text;
}

using Tweak = void (*)(Application& a);

// Each row builds a fresh Application, tweaks it, applies the exchange once, then compares all
// four units, the rounds left of objects 0 to 2, and the number of draws taken.
TEST(BattleApply, Exchanges)
{
    struct Case {
        const char* what;
        Tweak tweak;
        std::array<const char*, 4> units;
        const char* ammunition;   // rounds left of weapon objects 0, 1, 2
    };
    const Case cases[] = {
        {"an attack hits",
         [](Application& a) {
             // Unit 1 (nature 3) gains 2 morale for the hit and spends 10 EN and one round. Unit 2
             // (nature 0) loses 300 HP and 1 morale.
             a.Strike(Role::Attacker, 1, 0, 300);
             a.Struck(Role::Defender, 2, OutcomeHit);
         },
         {"hp 1000 en 90 m 102", "hp 700 en 100 m 99", "hp 1000 en 100 m 100 sa 1", "hp 1000 en 100 m 100 sd 2"},
         "4 5 5"},
        {"a miss still fires the weapon",
         [](Application& a) {
             // Unit 1 loses 1 morale for the miss. Unit 2 gains 3 for evading, giving 103.
             a.Strike(Role::Attacker, 1, 0, 0);
             a.Struck(Role::Defender, 2, OutcomeMissed);
         },
         {"hp 1000 en 90 m 99", "hp 1000 en 100 m 103", "hp 1000 en 100 m 100 sa 1", "hp 1000 en 100 m 100 sd 2"},
         "4 5 5"},
        {"a hit for 0 counts as a miss for morale",
         [](Application& a) {
             a.Strike(Role::Attacker, 1, 0, 0);
             a.Struck(Role::Defender, 2, OutcomeHit);
         },
         {"hp 1000 en 90 m 99", "hp 1000 en 100 m 103", "hp 1000 en 100 m 100 sa 1", "hp 1000 en 100 m 100 sd 2"},
         "4 5 5"},
        {"MENTAL_AVOID: +1 more on a miss",
         [](Application& a) {
             a.Strike(Role::Attacker, 1, 0, 0);
             a.Struck(Role::Defender, 2, OutcomeMissed);
             // The talent at level 0 turns unit 2's +3 for evading into +4.
             a.Unit(2).status.SetTalentLevel(Ability::MENTAL_AVOID, 0);
         },
         {"hp 1000 en 90 m 99", "hp 1000 en 100 m 104", "hp 1000 en 100 m 100 sa 1", "hp 1000 en 100 m 100 sd 2"},
         "4 5 5"},
        {"MENTAL_DAMAGE: +2 on a hit",
         [](Application& a) {
             a.Strike(Role::Attacker, 1, 0, 300);
             // A guarded outcome still takes the 300 HP. The talent turns unit 2's -1 into +1,
             // giving 101.
             a.Struck(Role::Defender, 2, OutcomeGuarded);
             a.Unit(2).status.SetTalentLevel(Ability::MENTAL_DAMAGE, 0);
         },
         {"hp 1000 en 90 m 102", "hp 700 en 100 m 101", "hp 1000 en 100 m 100 sa 1", "hp 1000 en 100 m 100 sd 2"},
         "4 5 5"},
        {"a kill: defeated, and both sides hear of it",
         [](Application& a) {
             // Unit 2 drops to 0 HP in state 5. Unit 3 (nature 1) gains 1 morale as an ally of a
             // unit that destroyed one, and unit 4 (nature 3) gains 2 for a lost ally.
             a.Strike(Role::Attacker, 1, 0, 1200).destroyed = true;
             a.Struck(Role::Defender, 2, OutcomeHit);
         },
         {"hp 1000 en 90 m 106", "hp 0 en 100 m 99 st 5", "hp 1000 en 100 m 101 sa 1", "hp 1000 en 100 m 102 sd 2"},
         "4 5 5"},
        {"EN spent by the striker's abilities and the struck unit's barriers, clamped",
         [](Application& a) {
             // Unit 1 spends 10 for the weapon plus 3, leaving 87. Unit 2 has 3 EN left after
             // consumption and spends 5, which would give -2, so the result is clamped to 0.
             a.Strike(Role::Attacker, 1, 0, 0).enSpent = 3;
             a.Struck(Role::Defender, 2, OutcomeHit).enSpent = 5;
             a.Unit(2).status.consumption.en = 97;
         },
         {"hp 1000 en 87 m 99", "hp 1000 en 0 m 103", "hp 1000 en 100 m 100 sa 1", "hp 1000 en 100 m 100 sd 2"},
         "4 5 5"},
        {"CONDITION on a hit: the kind's turns, one more off the side in turn",
         [](Application& a) {
             a.MakeConditionWeapon();
             a.Strike(Role::Attacker, 1, 0, 100);
             a.Struck(Role::Defender, 2, OutcomeHit);
         },
         {"hp 1000 en 90 m 102", "hp 900 en 100 m 99 c2=3", "hp 1000 en 100 m 100 sa 1", "hp 1000 en 100 m 100 sd 2"},
         "4 5 5"},
        {"信 blocks the condition, not its damage",
         [](Application& a) {
             a.MakeConditionWeapon();
             a.Strike(Role::Attacker, 1, 0, 100);
             a.Struck(Role::Defender, 2, OutcomeHit);
             // With the trust flag set, the 100 damage lands but no status counter is set.
             a.Unit(2).status.spiritFlags.flags[SpiritTrust] = true;
         },
         {"hp 1000 en 90 m 102", "hp 900 en 100 m 99", "hp 1000 en 100 m 100 sa 1", "hp 1000 en 100 m 100 sd 2"},
         "4 5 5"},
        {"a missed CONDITION sets nothing",
         [](Application& a) {
             a.MakeConditionWeapon();
             a.Strike(Role::Attacker, 1, 0, 0);
             a.Struck(Role::Defender, 2, OutcomeMissed);
         },
         {"hp 1000 en 90 m 99", "hp 1000 en 100 m 103", "hp 1000 en 100 m 100 sa 1", "hp 1000 en 100 m 100 sd 2"},
         "4 5 5"},
        {"STATUS raises the target's stats and deals nothing",
         [](Application& a) {
             // A STATUS strike on ally unit 3 adds 10 strength and deals none of its 300 damage.
             // Unit 3's morale rises by 1, and unit 2 is untouched.
             a.MakeWeapon(0, WeaponKind::STATUS).weapon.supportBoosts.strength = 10;
             a.Strike(Role::Attacker, 1, 0, 300);
             a.Struck(Role::Defender, 3, OutcomeHit);
         },
         {"hp 1000 en 90 m 102", "hp 1000 en 100 m 100", "hp 1000 en 100 m 101 str+10 sa 1",
          "hp 1000 en 100 m 100 sd 2"},
         "4 5 5"},
        {"a heal stops at the maximum and raises no morale",
         [](Application& a) {
             // Unit 1 starts at 900 HP, and the 300 heal stops at 1000. Unit 3 spends EN and a
             // round of object 2, and no morale changes.
             a.MakeWeapon(2, WeaponKind::CURE);
             a.Unit(1).status.consumption.hp = 100;
             a.Strike(Role::Attacker, 3, 2, -300);
             a.Struck(Role::Defender, 1, OutcomeHit);
         },
         {"hp 1000 en 100 m 100", "hp 1000 en 100 m 100", "hp 1000 en 90 m 100 sa 1", "hp 1000 en 100 m 100 sd 2"},
         "5 5 4"},
        {"the counter",
         [](Application& a) {
             a.Strike(Role::Attacker, 1, 0, 300);
             a.Struck(Role::Defender, 2, OutcomeHit);
             a.Strike(Role::Defender, 2, 1, 200);
             a.Struck(Role::Attacker, 1, OutcomeHit);
         },
         // Unit 1: hit +2, was hit +2; unit 2: was hit -1, hit +1.
         {"hp 800 en 90 m 104", "hp 700 en 90 m 100", "hp 1000 en 100 m 100 sa 1", "hp 1000 en 100 m 100 sd 2"},
         "4 4 5"},
        {"a support defender took the attack: the defender is untouched",
         [](Application& a) {
             // The 300 damage goes to unit 4 instead of unit 2, and unit 4's support defences fall
             // from 2 to 1.
             a.Strike(Role::Attacker, 1, 0, 300);
             a.Struck(Role::Defender, 2, OutcomeHit);
             a.Struck(Role::SupportDefender, 4, OutcomeHit);
         },
         {"hp 1000 en 90 m 102", "hp 1000 en 100 m 100", "hp 1000 en 100 m 100 sa 1", "hp 700 en 100 m 102 sd 1"},
         "4 5 5"},
        {"a missed support attack uses its own outcome and its count",
         [](Application& a) {
             // Unit 3 uses up its one support attack, 10 EN and a round of object 2. Unit 2 evades
             // twice, giving 100 + 3 + 3 = 106.
             a.Strike(Role::Attacker, 1, 0, 0);
             a.Struck(Role::Defender, 2, OutcomeMissed);
             a.Strike(Role::SupportAttacker, 3, 2, 0);
             a.Struck(Role::SupportAttacker, 3, OutcomeMissed);
         },
         {"hp 1000 en 90 m 99", "hp 1000 en 100 m 106", "hp 1000 en 90 m 100", "hp 1000 en 100 m 100 sd 2"},
         "4 5 4"},
        {"a counter that came first and destroyed the attacker: no attack applied",
         [](Application& a) {
             // The attacker's strike is not applied: unit 1 keeps its EN and object 0 its 5
             // rounds. Only the defender's weapon fires, leaving unit 1 at 0 HP in state 5.
             a.Strike(Role::Attacker, 1, 0, 0);
             a.Strike(Role::Defender, 2, 1, 1000).destroyed = true;
             a.Struck(Role::Attacker, 1, OutcomeHit);
         },
         {"hp 0 en 100 m 102 st 5", "hp 1000 en 90 m 105", "hp 1000 en 100 m 100 sa 1", "hp 1000 en 100 m 101 sd 2"},
         "5 4 5"},
        {"a record without a unit link is skipped",
         [](Application& a) {
             a.Strike(Role::Attacker, 1, 0, 300);
             a.Struck(Role::Defender, 2, OutcomeHit);
             // With the defender's link released, nothing is applied at all, not even the
             // attacker's EN or rounds.
             a.Record(Role::Defender).unit.Release();
         },
         {"hp 1000 en 100 m 100", "hp 1000 en 100 m 100", "hp 1000 en 100 m 100 sa 1", "hp 1000 en 100 m 100 sd 2"},
         "5 5 5"},
    };
    for (const Case& c : cases) {
        // A fresh Application per row keeps units, weapons and counts from carrying over between
        // rows.
        Application a;
        c.tweak(a);
        CBattleApplyMode::ApplyExchange(a.battle.exchange, *a.battle.world);
        for (int id = 1; id <= 4; ++id) EXPECT_EQ(Describe(a.Unit(id)), c.units[id - 1]) << c.what << ", unit " << id;
        // Weapon() makes a FIGHT object with 5 rounds for any object a row never used, so unused
        // objects read 5.
        const std::string ammunition = std::to_string(a.Weapon(0).ammunitionLeft) + " " +
                                       std::to_string(a.Weapon(1).ammunitionLeft) + " " +
                                       std::to_string(a.Weapon(2).ammunitionLeft);
        EXPECT_EQ(ammunition, c.ammunition) << c.what;
        // Applying an exchange must take no draw from the empty script.
        EXPECT_EQ(a.battle.draws.Taken(), 0) << c.what;
    }
}

} // namespace
} // namespace QLN::Battle
