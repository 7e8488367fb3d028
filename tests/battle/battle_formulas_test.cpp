// The strike formulas against values worked out by hand. Every row changes
// when its step is done in another order or place.
#include <gtest/gtest.h>

#include "battle/formulas/battle_formulas.h"
#include "database/ability_effects.h"
#include "tactics/map/map_cell.h"
#include "tests/battle/battle_world.h"

namespace QLN::Battle {
namespace {

using SLG::CUnit;
using Testing::BattleWorld;

// Changes the plain set-up of a row.
using Tweak = void (*)(CUnit& attacker, CUnit& defender, CWeaponAction& weapon, SLG::CWorld& world);

// Learn appends a level-1 talent directly, while SetLevel goes through SetTalentLevel. Some cases
// below need only that the ability is present, others need a specific level.
void Learn(CUnit& unit, int abilityId) { unit.status.talents.push_back({abilityId, 1}); }
void SetLevel(CUnit& unit, int abilityId, int level) { unit.status.SetTalentLevel(abilityId, level); }
// 50 of 1000 HP left: HP bucket 0, where FUNDPOWER gives the most.
void LowHp(CUnit& unit) { unit.status.consumption.hp = 950; }
// This returns a reference, so a case can both set a spirit flag and later read whether a formula
// cleared it.
bool& Flag(CUnit& unit, int flag) { return unit.status.spiritFlags.flags[flag]; }

// The attacker at (0, 0) and defender at (1, 0) are adjacent. The declaration order matters:
// battle is declared first because the three references bind to objects it creates.
struct Scene {
    BattleWorld battle;
    CUnit& attacker = battle.AddUnit(1, SLG::SidePlayer, battle.grid.Cell(0, 0));
    CUnit& defender = battle.AddUnit(2, SLG::SideEnemy, battle.grid.Cell(1, 0));
    CWeaponAction& weapon = battle.AddWeapon(0);
};

// The distance is passed to CalcHitRate as a parameter, not taken from the units' cells. This lets
// one scene test several distances.
TEST(BattleFormulas, HitRate)
{
    struct Case {
        const char* what;
        Tweak tweak;
        int distance;
        bool ignoreAfterimage;
        int expected;
    };
    // Plain: attacker cell 2 high, defender cell hit correction 5, weapon hit
    // correction 7, distance 1: 3 x (2 - 0 - 1 + 3) + 140 + 40/2 + 7 - 5 -
    // 30/2 - 10 = 12 + 140 + 20 + 7 - 5 - 15 - 10 = 149.
    const Case cases[] = {
        {"plain", nullptr, 1, false, 149},
        {"distance 3: 3 x (2 - 3 + 3) = 6", nullptr, 3, false, 143},
        {"avoid 31 halves alone: 31/2 = 15", [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) { d.status.fund.avoid = 31; },
         1, false, 149},
        {"negative becomes 0: 149 + 10 - 200", [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) { d.status.battle.quick = 200; },
         1, false, 0},
        {"stun before 閃",
         [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) {
             // The stun is checked before the afterimage flag, so the stun's sure hit wins even
             // though the afterimage is set.
             d.status.statusCounters.counters[StatusStun] = 1;
             Flag(d, SpiritAfterimage) = true;
         },
         1, false, HitRateSureHit},
        {"閃 before 必",
         [](CUnit& a, CUnit& d, CWeaponAction&, SLG::CWorld&) {
             // The afterimage is checked before the attacker's sure-hit flag, so the rate is
             // HitRateCannotHit unless ignoreAfterimage skips that check.
             Flag(d, SpiritAfterimage) = true;
             Flag(a, SpiritSureHit) = true;
         },
         1, false, HitRateCannotHit},
        {"閃 ignored reaches 必",
         [](CUnit& a, CUnit& d, CWeaponAction&, SLG::CWorld&) {
             Flag(d, SpiritAfterimage) = true;
             Flag(a, SpiritSureHit) = true;
         },
         1, true, HitRateSureHit},
        {"閃 ignored computes the rate", [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) { Flag(d, SpiritAfterimage) = true; },
         1, true, 149},
        {"必", [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) { Flag(a, SpiritSureHit) = true; }, 1, false, HitRateSureHit},
        {"FUNDPOWER 0 counts for hit: row 0, bucket 0 = 5",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             // Hit bonuses: FUNDPOWER 0 adds 5 (154), FUNDPOWER 1 doubles it to 10 (159). On the
             // defender, FUNDPOWER 0 gives no evasion (149) and FUNDPOWER 1 gives 5 (144).
             SetLevel(a, Ability::FUNDPOWER, 0);
             LowHp(a);
         },
         1, false, 154},
        {"FUNDPOWER 1 hit reads row 1: 5 x 2 = 10",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             SetLevel(a, Ability::FUNDPOWER, 1);
             LowHp(a);
         },
         1, false, 159},
        {"FUNDPOWER 0 gives no evasion",
         [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) {
             SetLevel(d, Ability::FUNDPOWER, 0);
             LowHp(d);
         },
         1, false, 149},
        {"FUNDPOWER 1 evasion reads row 0: 5",
         [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) {
             SetLevel(d, Ability::FUNDPOWER, 1);
             LowHp(d);
         },
         1, false, 144},
        {"SPECTER 5 + 6 = 11 reads the last row: 24",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             // Two SPECTER entries add up to level 11. That reads the last row, 24, so the rate is
             // 149 + 24 = 173.
             a.status.abilities.push_back({Ability::SPECTER, 5});
             a.status.abilities.push_back({Ability::SPECTER, 6});
         },
         1, false, 173},
        {"MAGICIAN 3 hit row 3 = 15", [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) { SetLevel(a, Ability::MAGICIAN, 3); },
         1, false, 164},
        {"MAGICIAN 3 evasion row 2 = 10", [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) { SetLevel(d, Ability::MAGICIAN, 3); },
         1, false, 139},
        {"VAMPIRE 2: hit row 2 = 4, evasion row 1 = 2",
         [](CUnit& a, CUnit& d, CWeaponAction&, SLG::CWorld&) {
             // The bonuses apply to both sides at once: 149 + 4 - 2 = 151.
             SetLevel(a, Ability::VAMPIRE, 2);
             SetLevel(d, Ability::VAMPIRE, 2);
         },
         1, false, 151},
        {"DEATH at morale 130: +10",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             Learn(a, Ability::DEATH);
             a.status.morale = 130;
         },
         1, false, 159},
        {"DEATH at morale 129 is inactive",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             Learn(a, Ability::DEATH);
             a.status.morale = 129;
         },
         1, false, 149},
        {"ARROWBLESS against an arrow: -50",
         [](CUnit&, CUnit& d, CWeaponAction& w, SLG::CWorld&) {
             // The -50 applies only when the weapon is an arrow, giving 99. Without the arrow
             // flag, the next case stays at 149.
             Learn(d, Ability::ARROWBLESS);
             w.weapon.arrow = true;
         },
         1, false, 99},
        {"ARROWBLESS against another weapon", [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) { Learn(d, Ability::ARROWBLESS); },
         1, false, 149},
    };
    for (const Case& c : cases) {
        Scene scene;
        SLG::CWorld& world = *scene.battle.world;
        // These three values are the plain set-up that the derivation of 149 above uses.
        world.GetCell(scene.attacker.position.cell)->terrain.height = 2;
        world.GetCell(scene.defender.position.cell)->terrain.hitCorrection = 5;
        scene.weapon.weapon.hitCorrection = 7;
        if (c.tweak != nullptr) c.tweak(scene.attacker, scene.defender, scene.weapon, world);
        // The ignoreAfterimage argument only decides whether the defender's afterimage flag is
        // checked. Both afterimage cases with it set fall through to the normal rate or to the
        // sure hit.
        EXPECT_EQ(CalcHitRate(scene.attacker, scene.weapon, scene.defender, c.distance, world, c.ignoreAfterimage),
                  c.expected)
            << c.what;
    }
}

// The attacker's effects count as positive and the defender's as negative, and they are summed.
TEST(BattleFormulas, HitModifier)
{
    struct Case {
        const char* what;
        Tweak tweak;
        int expected;
    };
    const Case cases[] = {
        {"nothing", nullptr, 0},
        {"attacker's BREAKLINE at 130",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             // BREAKLINE needs morale 130 at both level 0 and level 2, and the level does not
             // change the 10.
             SetLevel(a, Ability::BREAKLINE, 0);
             a.status.morale = 130;
         },
         10},
        {"attacker's BREAKLINE at 129",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             SetLevel(a, Ability::BREAKLINE, 0);
             a.status.morale = 129;
         },
         0},
        {"defender's BREAKLINE at 130",
         [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) {
             SetLevel(d, Ability::BREAKLINE, 2);
             d.status.morale = 130;
         },
         -10},
        {"attacker's 集", [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) { Flag(a, SpiritFocus) = true; }, 30},
        {"defender's 集", [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) { Flag(d, SpiritFocus) = true; }, -30},
        {"both 集 and the attacker's BREAKLINE",
         [](CUnit& a, CUnit& d, CWeaponAction&, SLG::CWorld&) {
             // Both focus flags cancel out (+30 - 30), so only the attacker's BREAKLINE is left:
             // 10.
             Flag(a, SpiritFocus) = Flag(d, SpiritFocus) = true;
             SetLevel(a, Ability::BREAKLINE, 0);
             a.status.morale = 150;
         },
         10},
    };
    for (const Case& c : cases) {
        Scene scene;
        if (c.tweak != nullptr) c.tweak(scene.attacker, scene.defender, scene.weapon, *scene.battle.world);
        EXPECT_EQ(GetHitModifier(scene.attacker, scene.defender, *scene.battle.world), c.expected) << c.what;
    }
}

TEST(BattleFormulas, Damage)
{
    struct Case {
        const char* what;
        Tweak tweak;
        int strikeKind;
        int expected;
        // These fields give the expected state of the attacker's flags after the call, to check
        // whether CalcDamage cleared them.
        bool soulAfter = false;     // the attacker's 魂 afterwards
        bool doubleAfter = false;   // the attacker's 熱 afterwards
    };
    // Plain: A = 1000 x ((150 + 100) / 200 = 1) = 1000; D = 350 x (100 +
    // 100) / 200 = 350; r = (100 - 0) x 650 / 100 = 650.
    const Case cases[] = {
        {"plain", nullptr, StrikeAttack, 650},
        {"morale 149, strength 250: 399 / 200 = 1",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             // (250 + 149) / 200 = 1, so the factor stays 1 and the result is 650. With morale 150
             // it becomes 400 / 200 = 2.
             a.status.morale = 149;
             a.status.fund.strength = 250;
         },
         StrikeAttack, 650},
        {"morale 150, strength 250: factor 2, 2000 - 350",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             a.status.morale = 150;
             a.status.fund.strength = 250;
         },
         StrikeAttack, 1650},
        {"morale 50, strength 149: factor 0, 0 - 350",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             // 199 / 200 = 0, so A = 0 and the result is -350. CalcDamage does not clamp a
             // negative result.
             a.status.morale = 50;
             a.status.fund.strength = 149;
         },
         StrikeAttack, -350},
        {"MAGIC reads magic: (250 + 150) / 200 = 2",
         [](CUnit& a, CUnit&, CWeaponAction& w, SLG::CWorld&) {
             a.status.morale = 150;
             a.status.fund.magic = 250;
             w.weapon.kind = WeaponKind::MAGIC;
         },
         StrikeAttack, 1650},
        {"STATUS reads -1: (-1 + 100) / 200 = 0",
         [](CUnit&, CUnit&, CWeaponAction& w, SLG::CWorld&) { w.weapon.kind = WeaponKind::STATUS; }, StrikeAttack,
         -350},
        {"cell defence 30: 70 x 650 / 100, product first",
         [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld& world) {
             // The product is taken before the division: 70 x 650 = 45500, and 45500 / 100 = 455.
             world.GetCell(d.position.cell)->terrain.defenceCorrection = 30;
         },
         StrikeAttack, 455},
        {"D divides once: 351 x 201 / 200 = 352",
         [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) {
             // D = 351 x 201 / 200 = 70551 / 200 = 352, and 1000 - 352 = 648. Dividing each factor
             // by 100 separately would give a different D.
             d.status.battle.tough = 351;
             d.status.morale = 101;
         },
         StrikeAttack, 648},
        {"armour break halves toughness: D = 175",
         [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) { d.status.statusCounters.counters[StatusArmourBreak] = 1; },
         StrikeAttack, 825},
        {"VAMPIRE 2 reads row 1: 350 x 101 / 100 = 353",
         [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) { SetLevel(d, Ability::VAMPIRE, 2); }, StrikeAttack, 647},
        {"SPECTER 2 adds row 1's 50 before the factor: 1050 x 2 - 350",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             // SPECTER's 50 is added before the factor 2: (1000 + 50) x 2 - 350 = 1750.
             SetLevel(a, Ability::SPECTER, 2);
             a.status.morale = 150;
             a.status.fund.strength = 250;
         },
         StrikeAttack, 1750},
        {"SPECTER 1 adds row 0's 0", [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) { SetLevel(a, Ability::SPECTER, 1); },
         StrikeAttack, 650},
        {"ATTACKER at 130: 650 x 6 / 5",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             SetLevel(a, Ability::ATTACKER, 3);
             a.status.morale = 130;
         },
         StrikeAttack, 780},
        {"ATTACKER at 129 is inactive",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             SetLevel(a, Ability::ATTACKER, 3);
             a.status.morale = 129;
         },
         StrikeAttack, 650},
        {"REVENGE on a counter off its turn: x 6 / 5",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld& world) {
             // REVENGE needs both a counter and VarSide set to the other side from the attacker's.
             // The same set-up with StrikeAttack stays 650.
             SetLevel(a, Ability::REVENGE, 0);
             world.GetVariable(SLG::VarSide) = SLG::SideEnemy;
         },
         StrikeCounter, 780},
        {"REVENGE on an attack: nothing",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld& world) {
             SetLevel(a, Ability::REVENGE, 0);
             world.GetVariable(SLG::VarSide) = SLG::SideEnemy;
         },
         StrikeAttack, 650},
        {"GUARD at 130: D = 350 x 230 / 200 = 402, 598 x 4 / 5",
         [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) {
             // GUARD raises D to 402, so 1000 - 402 = 598. Then x 4 / 5 gives 478, truncating
             // 478.4.
             SetLevel(d, Ability::GUARD, 0);
             d.status.morale = 130;
         },
         StrikeAttack, 478},
        {"鉄: 650 / 4", [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) { Flag(d, SpiritIronWall) = true; }, StrikeAttack,
         162},
        {"ATTACKER, GUARD, 鉄 in order: 598 x 6/5 = 717, x 4/5 = 573, / 4",
         [](CUnit& a, CUnit& d, CWeaponAction&, SLG::CWorld&) {
             // The multipliers apply in a fixed order, each truncated: 598 x 6 / 5 = 717, 717 x 4
             // / 5 = 573, 573 / 4 = 143.
             SetLevel(a, Ability::ATTACKER, 0);
             a.status.morale = 130;
             SetLevel(d, Ability::GUARD, 0);
             d.status.morale = 130;
             Flag(d, SpiritIronWall) = true;
         },
         StrikeAttack, 143},
        {"魂 on an attack: 650 x 5 / 2, used up", [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) { Flag(a, SpiritSoul) = true; },
         StrikeAttack, 1625},
        {"熱 on a counter: x 2, used up", [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) { Flag(a, SpiritDouble) = true; },
         StrikeCounter, 1300},
        {"魂 wins over 熱, which stays",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) { Flag(a, SpiritSoul) = Flag(a, SpiritDouble) = true; },
         StrikeAttack, 1625, false, true},
        {"a support attack keeps 魂", [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) { Flag(a, SpiritSoul) = true; },
         StrikeSupportAttack, 650, true},
        {"an attack on a support defender keeps 熱",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) { Flag(a, SpiritDouble) = true; }, StrikeOnSupportDefender,
         650, false, true},
    };
    // A new Scene for each case resets the flags, morale and cell values that earlier cases
    // changed.
    for (const Case& c : cases) {
        Scene scene;
        if (c.tweak != nullptr) c.tweak(scene.attacker, scene.defender, scene.weapon, *scene.battle.world);
        EXPECT_EQ(CalcDamage(scene.attacker, scene.weapon, scene.defender, c.strikeKind, *scene.battle.world), c.expected)
            << c.what;
        // The flags are read after the call, to tell which strike kinds consume the soul and
        // double flags and which leave them alone.
        EXPECT_EQ(Flag(scene.attacker, SpiritSoul), c.soulAfter) << c.what;
        EXPECT_EQ(Flag(scene.attacker, SpiritDouble), c.doubleAfter) << c.what;
    }
}

// Spirit flags set on the defender neither change the plain 650 nor get cleared.
TEST(BattleFormulas, DamageNeverUsesTheDefendersOwnFlags)
{
    Scene scene;
    Flag(scene.defender, SpiritDouble) = Flag(scene.defender, SpiritSoul) = true;
    EXPECT_EQ(CalcDamage(scene.attacker, scene.weapon, scene.defender, StrikeAttack, *scene.battle.world), 650);
    EXPECT_TRUE(Flag(scene.defender, SpiritDouble));
    EXPECT_TRUE(Flag(scene.defender, SpiritSoul));
}

// The result is never below 1. For enemy attackers the rate is divided by 4, bonuses included.
TEST(BattleFormulas, CriticalRate)
{
    struct Case {
        const char* what;
        Tweak tweak;
        int expected;
    };
    // Plain: weapon critical 10 + skill 50 - defender skill 40 = 20.
    const Case cases[] = {
        {"player", nullptr, 20},
        {"enemy: 20 / 4", [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) { a.side = SLG::SideEnemy; }, 5},
        {"enemy's 3 becomes 0, then 1",
         [](CUnit& a, CUnit& d, CWeaponAction& w, SLG::CWorld&) {
             // 3 + 50 - 50 = 3, and 3 / 4 = 0, which is raised to the minimum 1.
             a.side = SLG::SideEnemy;
             w.weapon.criticalCorrection = 3;
             d.status.fund.skill = 50;
         },
         1},
        {"a negative rate becomes 1", [](CUnit&, CUnit& d, CWeaponAction&, SLG::CWorld&) { d.status.fund.skill = 80; }, 1},
        {"FUNDPOWER 1 reads row 0: 5 x 8 / 5 = 8",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             // The bonus of 8 takes the plain 20 to 28.
             SetLevel(a, Ability::FUNDPOWER, 1);
             LowHp(a);
         },
         28},
        {"FUNDPOWER 0 gives nothing",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             SetLevel(a, Ability::FUNDPOWER, 0);
             LowHp(a);
         },
         20},
        {"VAMPIRE 3 reads row 2: 3", [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) { SetLevel(a, Ability::VAMPIRE, 3); }, 23},
        {"DEATH counts without morale 130", [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) { Learn(a, Ability::DEATH); }, 30},
        {"an enemy's bonus is divided too: (20 + 8) / 4",
         [](CUnit& a, CUnit&, CWeaponAction&, SLG::CWorld&) {
             // The bonus is added before the division: (20 + 8) / 4 = 7, not 20 / 4 + 8.
             a.side = SLG::SideEnemy;
             SetLevel(a, Ability::FUNDPOWER, 1);
             LowHp(a);
         },
         7},
    };
    for (const Case& c : cases) {
        Scene scene;
        // These two values plus the attacker's plain skill give 10 + 50 - 40 = 20.
        scene.weapon.weapon.criticalCorrection = 10;
        scene.defender.status.fund.skill = 40;
        if (c.tweak != nullptr) c.tweak(scene.attacker, scene.defender, scene.weapon, *scene.battle.world);
        EXPECT_EQ(CalcCriticalRate(scene.attacker, scene.weapon, scene.defender, *scene.battle.world), c.expected) << c.what;
    }
}

// The defender is given FORESIGHT and COUNTER 3. None of the four formula calls may take a draw
// from the script, so draws.Taken() must stay 0.
TEST(BattleFormulas, FormulasNeverDraw)
{
    Scene scene;
    SLG::CWorld& world = *scene.battle.world;
    Learn(scene.defender, Ability::FORESIGHT);
    SetLevel(scene.defender, Ability::COUNTER, 3);
    CalcHitRate(scene.attacker, scene.weapon, scene.defender, 1, world, false);
    GetHitModifier(scene.attacker, scene.defender, world);
    CalcDamage(scene.attacker, scene.weapon, scene.defender, StrikeAttack, world);
    CalcCriticalRate(scene.attacker, scene.weapon, scene.defender, world);
    EXPECT_EQ(scene.battle.draws.Taken(), 0);
}

} // namespace
} // namespace QLN::Battle
