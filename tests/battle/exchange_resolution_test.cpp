// Resolving whole exchanges on a small world with scripted draws: the
// paths of a strike and of the exchange, each row with the draws it takes
// and the four records it leaves.
#include <string>

#include <gtest/gtest.h>

#include "battle/forecast/battle_forecast_mode.h"
#include "battle/formulas/battle_formulas.h"
#include "database/ability_effects.h"
#include "framework/game_main.h"
#include "tactics/map/map_cell.h"
#include "tests/battle/battle_world.h"

namespace QLN::Battle {
namespace {

using Role = CBattleExchange::Role;
using SLG::CUnit;

// Four units: 1 attacker and 3 its support attacker (player), 2 defender
// and 4 its support defender (enemy); weapon objects 0, 1, 2 of units 1, 2,
// 3. Entry 0 attacks with rate 100; entry 1 cannot counter; no supports.
struct Exchange {
    // Builds four units: odd ids on the player side and even ids on the enemy side. The first cell
    // coordinate follows parity and the second is 0 for ids up to 2, so unit 3 lands at (0, 1) and
    // unit 4 at (1, 1). The scripted draws are the only input that changes between cases.
    Exchange()
    {
        for (int id = 1; id <= 4; ++id) {
            // Unit 1 gives 1 % 2 == 1, so it is a player unit; unit 2 gives 0, so it is an enemy
            // unit.
            const int side = id % 2 == 1 ? SLG::SidePlayer : SLG::SideEnemy;
            battle.AddUnit(id, side, battle.grid.Cell(id % 2 == 1 ? 0 : 1, id <= 2 ? 0 : 1));
        }
        // Weapon objects are added by index only, so the entries below refer to them as 0, 1 and
        // 2.
        for (int object = 0; object < 3; ++object) battle.AddWeapon(object);
        // The fields are unit id, weapon object or reaction, hit rate, then the modifier added
        // after evading halves the rate (the evasion case uses {1, 0, 101, 10}).
        entries[Role::Attacker] = {1, 0, 100, 0};
        // CannotCounter keeps the default exchange to one strike, so a plain case takes exactly
        // two draws: the hit and the critical.
        entries[Role::Defender] = {2, CParticipantEntry::CannotCounter, 100, 0};
    }
    // Dereferences the lookup without checking it, so callers pass only ids 1 to 4.
    CUnit& Unit(int id) { return *battle.world->GetUnit(id); }
    // As with Unit, only objects 0 to 2 exist here.
    CWeaponAction& Weapon(int object) { return *battle.world->GetWeapon(object); }
    // Assigns the entries to the mode on every call, so tweaks made to entries after construction
    // still reach the resolution.
    void Run()
    {
        // Copying here rather than in the constructor lets each case edit entries freely before
        // Run.
        mode.GetEntries() = entries;
        mode.RunExchange(*battle.world);
    }

    // Owns the world, the scripted draws and the exchange records that the assertions read back.
    Testing::BattleWorld battle;
    ParticipantEntries entries;
    CBattleForecastMode mode;
};

using Tweak = void (*)(Exchange& x);

// Joins ids with commas in the set's ascending order; {22, 35} gives "22,35" and an empty set
// gives "".
std::string Abilities(const std::set<int>& abilities)
{
    std::string text;
    for (int id : abilities) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

// The fields that differ from a cleared record, message ids aside.
std::string Describe(const CBattleRecord& record)
{
    // Emits one token per field that differs from a cleared record, always in the same order. The
    // reaction outcome comes first and then the action fields, so a struck attacker that countered
    // reads "out -3 dmg 650". An untouched record reads "".
    std::string text;
    // Adds a space only after the first token, so there is no leading space.
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
    // OutcomeNoStrike is the cleared value and is left out, so records for absent supports compare
    // equal to "".
    if (record.reaction.outcome != OutcomeNoStrike) add("out " + std::to_string(record.reaction.outcome));
    if (record.action.damage != 0) add("dmg " + std::to_string(record.action.damage));
    if (record.action.critical) add("crit");
    if (record.action.destroyed) add("dead");
    if (record.action.enCost != 0) add("cost " + std::to_string(record.action.enCost));
    if (!record.action.abilities.empty()) add("str{" + Abilities(record.action.abilities) + "}");
    if (record.action.enSpent != 0) add("str+" + std::to_string(record.action.enSpent));
    if (!record.reaction.abilities.empty()) add("rea{" + Abilities(record.reaction.abilities) + "}");
    if (record.reaction.enSpent != 0) add("rea+" + std::to_string(record.reaction.enSpent));
    return text;
}

// Packs the spirit flags into an int with flag n at bit n, so the expectations can be written with
// Bit().
int FlagMask(const CUnit& unit)
{
    int mask = 0;
    // A set flag contributes 1 << flag; for example, only SpiritSureHit set gives
    // Bit(SpiritSureHit).
    for (int flag = 0; flag < CSpiritFlags::Count; ++flag) mask |= unit.status.spiritFlags.flags[flag] ? 1 << flag : 0;
    return mask;
}

constexpr int Bit(int flag) { return 1 << flag; }

// Appends the ability at level 1. Learning order is kept, and the barrier cases depend on it: the
// first learned barrier is the one tried.
void Learn(CUnit& unit, int abilityId) { unit.status.talents.push_back({abilityId, 1}); }
// The defender counters with weapon object 1 in place of CannotCounter.
void Counter(Exchange& x) { x.entries[Role::Defender].weaponOrReaction = 1; }
// COUNTER 9 on an enemy of skill 50 against skill 50: (50 + 90 - 50) / 160 = 0, halved 0;
// a draw of 0 puts the counter first.
void CounterFirst(Exchange& x)
{
    Counter(x);
    x.Unit(2).status.SetTalentLevel(Ability::COUNTER, 9);
}
// Unit 4 guards as support defender by evading, with a hit rate of 0.
void SupportDefender(Exchange& x) { x.entries[Role::SupportDefender] = {4, CParticipantEntry::Evade, 0, 0}; }
// Unit 3 joins as support attacker with weapon object 2 at rate 100.
void SupportAttacker(Exchange& x) { x.entries[Role::SupportAttacker] = {3, 2, 100, 0}; }
void SetHp(CUnit& unit, int hp) { unit.status.consumption.hp = unit.status.battle.hp - hp; }
void SetEn(CUnit& unit, int en) { unit.status.consumption.en = unit.status.battle.en - en; }

// Each case applies a tweak, scripts its draws and runs one exchange. It then checks all four
// records in role order (attacker, defender, support attacker, support defender), checks that
// every draw was used, and checks which spirit flags remain.
TEST(ExchangeResolution, Paths)
{
    // The draw list is exact: too few or too many scripted draws fails the Left() check, so the
    // number of draws a path takes is part of each row.
    struct Case {
        const char* what;
        Tweak tweak;
        std::vector<uint32_t> draws;
        std::array<const char*, 4> records;
        // Left at 0, this means every flag the case set has been used up.
        int attackerFlags = 0;   // spirit flags left afterwards
        int defenderFlags = 0;
    };
    // Plain strikes: 1000 x 1 - 350 = 650; critical rate 0 + 50 - 50 -> 1, so
    // a critical draw of 50 misses and 0 hits (650 x 125 / 100 = 812).
    const Case cases[] = {
        {"a hit without a counter", nullptr, {0, 50}, {"dmg 650", "out -3", "", ""}},
        {"rate 0 hits on a draw of 0", [](Exchange& x) { x.entries[0].hitRate = 0; }, {0, 50}, {"dmg 650", "out -3", "", ""}},
        {"rate 0 misses on 1", [](Exchange& x) { x.entries[0].hitRate = 0; }, {1}, {"", "out -1", "", ""}},
        {"rate 99 hits on 99", [](Exchange& x) { x.entries[0].hitRate = 99; }, {199, 150}, {"dmg 650", "out -3", "", ""}},
        {"a critical: 650 x 125 / 100", nullptr, {0, 100}, {"dmg 812 crit", "out -3", "", ""}},
        {"evading halves the rate before the modifier: 101 / 2 + 10 = 60 hits 60",
         [](Exchange& x) {
             // Rate 101 halved by evading is 50, plus modifier 10 gives 60. A draw of 60 hits and
             // 61 misses.
             x.entries[0] = {1, 0, 101, 10};
             x.entries[1].weaponOrReaction = CParticipantEntry::Evade;
         },
         {60, 50}, {"dmg 650", "out -3", "", ""}},
        {"evading: 60 misses 61",
         [](Exchange& x) {
             x.entries[0] = {1, 0, 101, 10};
             x.entries[1].weaponOrReaction = CParticipantEntry::Evade;
         },
         {61}, {"", "out -1", "", ""}},
        {"a sure hit against an evader is 100 and FORESIGHT dodges it on 33",
         [](Exchange& x) {
             // SureHitRate combined with Evade gives a chance of 100, which FORESIGHT can still
             // dodge.
             x.entries[0].hitRate = SureHitRate;
             x.entries[1].weaponOrReaction = CParticipantEntry::Evade;
             Learn(x.Unit(2), Ability::FORESIGHT);
             // Morale 130 is the threshold the FORESIGHT cases need; without it no FORESIGHT draw
             // is taken.
             x.Unit(2).status.morale = 130;
         },
         {99, 33}, {"", "out -1", "", ""}},
        {"a sure hit is never dodged (D at morale 130: 402)",
         [](Exchange& x) {
             x.entries[0].hitRate = SureHitRate;
             Learn(x.Unit(2), Ability::FORESIGHT);
             x.Unit(2).status.morale = 130;
         },
         {99, 50}, {"dmg 598", "out -3", "", ""}},
        {"FORESIGHT fails on 34",
         [](Exchange& x) {
             Learn(x.Unit(2), Ability::FORESIGHT);
             x.Unit(2).status.morale = 130;
         },
         {10, 34, 50}, {"dmg 598", "out -3", "", ""}},
        {"FORESIGHT needs morale 130: no draw", [](Exchange& x) { Learn(x.Unit(2), Ability::FORESIGHT); }, {10, 50},
         {"dmg 650", "out -3", "", ""}},
        {"defending halves after the critical: 812 / 2",
         [](Exchange& x) { x.entries[1].weaponOrReaction = CParticipantEntry::Defend; }, {0, 0},
         {"dmg 406 crit", "out -2", "", ""}},
        {"defending: 15 / 2 = 7, raised to 10",
         [](Exchange& x) {
             x.entries[1].weaponOrReaction = CParticipantEntry::Defend;
             // 365 - 350 = 15, halved by defending to 7, then raised to the minimum of 10.
             x.Weapon(0).weapon.attack = 365;
         },
         {0, 50}, {"dmg 10", "out -2", "", ""}},
        {"不 gives 10 without a critical roll and is used up",
         [](Exchange& x) { x.Unit(2).status.spiritFlags.flags[SpiritEndure] = true; }, {0}, {"dmg 10", "out -3", "", ""}},
        {"不 while defending: 5, raised to 10",
         [](Exchange& x) {
             x.Unit(2).status.spiritFlags.flags[SpiritEndure] = true;
             x.entries[1].weaponOrReaction = CParticipantEntry::Defend;
         },
         {0}, {"dmg 10", "out -2", "", ""}},
        {"不 while defending, then CRIMSON: 0",
         [](Exchange& x) {
             x.Unit(2).status.spiritFlags.flags[SpiritEndure] = true;
             x.entries[1].weaponOrReaction = CParticipantEntry::Defend;
             Learn(x.Unit(2), Ability::CRIMSON);
         },
         {0}, {"", "out -2 rea{35} rea+5", "", ""}},
        {"CRIMSON against 3001 spends 5 and changes nothing",
         [](Exchange& x) {
             // 3351 - 350 = 3001 damage; the defender's HP is raised to 5000 so the hit is not
             // lethal.
             x.Weapon(0).weapon.attack = 3351;
             x.Unit(2).status.battle.hp = 5000;
             Learn(x.Unit(2), Ability::CRIMSON);
         },
         {0, 50}, {"dmg 3001", "out -3 rea{35} rea+5", "", ""}},
        {"CRIMSON without 5 EN does not fire",
         [](Exchange& x) {
             Learn(x.Unit(2), Ability::CRIMSON);
             SetEn(x.Unit(2), 4);
         },
         {0, 50}, {"dmg 650", "out -3", "", ""}},
        {"the first learned magic barrier, B: 650 - 850 -> 0",
         [](Exchange& x) {
             x.Weapon(0).weapon.magic = true;
             // C is learned before B, and the expected reaction names only one barrier id.
             Learn(x.Unit(2), Ability::MAGICBARRIER_C);
             Learn(x.Unit(2), Ability::MAGICBARRIER_B);
         },
         {0, 50}, {"", "out -3 rea{23} rea+5", "", ""}},
        {"a barrier that fires cancels the minimum: 150 - 1000 -> 0",
         [](Exchange& x) {
             x.Weapon(0).weapon.magic = true;
             // 500 - 350 = 150, which the barrier takes to 0 rather than up to the minimum of 10.
             x.Weapon(0).weapon.attack = 500;
             Learn(x.Unit(2), Ability::MAGICBARRIER_A);
         },
         {0, 50}, {"", "out -3 rea{22} rea+5", "", ""}},
        {"an inactive magic barrier stops the search",
         [](Exchange& x) {
             x.Weapon(0).weapon.magic = true;
             Learn(x.Unit(2), Ability::MAGICBARRIER_A);
             Learn(x.Unit(2), Ability::MAGICBARRIER_C);
             // With EN at 4, below the 5 the barrier spends, the first barrier fails and no later
             // barrier is tried.
             SetEn(x.Unit(2), 4);
         },
         {0, 50}, {"dmg 650", "out -3", "", ""}},
        {"no magic barrier against a weapon without m", [](Exchange& x) { Learn(x.Unit(2), Ability::MAGICBARRIER_A); },
         {0, 50}, {"dmg 650", "out -3", "", ""}},
        {"直 passes CRIMSON and is used up",
         [](Exchange& x) {
             x.Unit(1).status.spiritFlags.flags[SpiritDirectHit] = true;
             Learn(x.Unit(2), Ability::CRIMSON);
         },
         {0, 50}, {"dmg 650", "out -3", "", ""}},
        {"直 is used up by a miss",
         [](Exchange& x) {
             x.Unit(1).status.spiritFlags.flags[SpiritDirectHit] = true;
             x.entries[0].hitRate = 0;
         },
         {50}, {"", "out -1", "", ""}},
        {"a collaboration weapon passes barriers, at least 10",
         [](Exchange& x) {
             // A collaboration weapon ignores CRIMSON; 351 - 350 = 1 is raised to 10.
             x.Weapon(0).weapon.kind = WeaponKind::FIGHT_COLLAB;
             x.Weapon(0).weapon.attack = 351;
             Learn(x.Unit(2), Ability::CRIMSON);
         },
         {0, 50}, {"dmg 10", "out -3", "", ""}},
        {"閃 turns the chance to 0 and is used up",
         [](Exchange& x) { x.Unit(2).status.spiritFlags.flags[SpiritAfterimage] = true; }, {1}, {"", "out -1", "", ""}},
        {"閃 misses on a draw of 0 too, the draw still taken",
         [](Exchange& x) { x.Unit(2).status.spiritFlags.flags[SpiritAfterimage] = true; }, {0}, {"", "out -1", "", ""}},
        {"必 makes 200, never dodged",
         [](Exchange& x) {
             x.Unit(1).status.spiritFlags.flags[SpiritSureHit] = true;
             x.entries[0].hitRate = 0;
             Learn(x.Unit(2), Ability::FORESIGHT);
             x.Unit(2).status.morale = 130;
         },
         {99, 50}, {"dmg 598", "out -3", "", ""}, Bit(SpiritSureHit)},
        {"STATUS: chance 100, no damage, no critical roll, 直 kept",
         [](Exchange& x) {
             x.Weapon(0).weapon.kind = WeaponKind::STATUS;
             x.Unit(1).status.spiritFlags.flags[SpiritDirectHit] = true;
             x.entries[0].hitRate = 0;
         },
         {99}, {"", "out -3", "", ""}, Bit(SpiritDirectHit)},
        {"MAGICSAVE: 15 x 8 / 10",
         [](Exchange& x) {
             // The weapon costs 15 EN; MAGICSAVE makes it 15 x 8 / 10 = 12.
             x.Weapon(0).weapon.enCost = 15;
             x.Unit(1).status.SetTalentLevel(Ability::MAGICSAVE, 0);
         },
         {0, 50}, {"dmg 650 cost 12", "out -3", "", ""}},
        {"the counter after the attack", Counter, {0, 50, 0, 50}, {"out -3 dmg 650", "out -3 dmg 650", "", ""}},
        {"0 EN and an EN need of 0 cannot counter",
         [](Exchange& x) {
             Counter(x);
             SetEn(x.Unit(2), 0);
         },
         {0, 50}, {"dmg 650", "out -3", "", ""}},
        {"the attacker's barrier counts the EN its attack committed: 10 < 10 + 5",
         [](Exchange& x) {
             Counter(x);
             x.Weapon(0).weapon.enCost = 10;
             // The attacker has exactly 10 EN, all committed by its attack, so its barrier cannot
             // also spend 5.
             SetEn(x.Unit(1), 10);
             Learn(x.Unit(1), Ability::CRIMSON);
         },
         {0, 50, 0, 50}, {"out -3 dmg 650 cost 10", "out -3 dmg 650", "", ""}},
        {"a lethal attack: no counter",
         [](Exchange& x) {
             Counter(x);
             // The defender is left with 650 HP, so the attack destroys it and the counter never
             // happens.
             SetHp(x.Unit(2), 650);
         },
         {0, 50}, {"dmg 650 dead", "out -3", "", ""}},
        {"て leaves exactly 10 HP",
         [](Exchange& x) {
             x.Unit(1).status.spiritFlags.flags[SpiritHoldBack] = true;
             SetHp(x.Unit(2), 650);
         },
         {0, 50}, {"dmg 640", "out -3", "", ""}},
        {"て with less skill destroys",
         [](Exchange& x) {
             x.Unit(1).status.spiritFlags.flags[SpiritHoldBack] = true;
             // Skill 49 falls below the defender's 50, so SpiritHoldBack does not cap the damage.
             x.Unit(1).status.fund.skill = 49;
             SetHp(x.Unit(2), 650);
         },
         {0, 50}, {"dmg 650 dead", "out -3", "", ""}},
        {"て on a unit at 5 HP never heals it",
         [](Exchange& x) {
             x.Unit(1).status.spiritFlags.flags[SpiritHoldBack] = true;
             // At 5 HP, holding back to 10 would raise HP, so the defender takes no damage and no
             // damage field is recorded.
             SetHp(x.Unit(2), 5);
         },
         {0, 50}, {"", "out -3", "", ""}},
        {"counter first: COUNTER marked, counter then attack", CounterFirst, {0, 0, 50, 0, 50},
         {"out -3 dmg 650", "out -3 dmg 650 str{4}", "", ""}},
        {"counter first that fails its EN check is no counter, and its stale cost commits nothing",
         [](Exchange& x) {
             CounterFirst(x);
             // A stale cost is planted on the defender's record before the run; the expected
             // string shows it stays there while the failed counter commits no EN.
             x.battle.exchange.records[Role::Defender].action.enCost = 50;
             x.Weapon(1).weapon.enCost = 10;
             SetEn(x.Unit(2), 10);
             Learn(x.Unit(2), Ability::CRIMSON);
         },
         {0, 0, 50}, {"", "out -3 cost 50 rea{35} rea+5", "", ""}},
        {"counter first destroys the attacker: nothing more",
         [](Exchange& x) {
             CounterFirst(x);
             SupportAttacker(x);
             SupportDefender(x);
             SetHp(x.Unit(1), 650);
         },
         {0, 0, 50}, {"out -3", "dmg 650 dead str{4}", "", ""}},
        {"a support defender takes a hit; the counter follows",
         [](Exchange& x) {
             Counter(x);
             SupportDefender(x);
         },
         {0, 50, 50, 0, 50}, {"out -3 dmg 650", "out -3 dmg 650", "", "out -3"}},
        {"no support defence after a miss", [](Exchange& x) {
             x.entries[0].hitRate = 0;
             SupportDefender(x);
         },
         {50}, {"", "out -1", "", ""}},
        {"a support defence gives back the defender's 不 and barrier",
         [](Exchange& x) {
             SupportDefender(x);
             x.Unit(2).status.spiritFlags.flags[SpiritEndure] = true;
             Learn(x.Unit(2), Ability::CRIMSON);
         },
         {0, 50}, {"dmg 650", "out -3", "", "out -3"}, 0, Bit(SpiritEndure)},
        {"counter first with a support defence", [](Exchange& x) {
             CounterFirst(x);
             SupportDefender(x);
         },
         {0, 0, 50, 0, 50, 50}, {"out -3 dmg 650", "out -3 dmg 650 str{4}", "", "out -3"}},
        {"a support attack: 650 x 75 / 100, its own outcome and barrier",
         [](Exchange& x) {
             SupportAttacker(x);
             // The support weapon is made magic with attack 1200, so MAGICBARRIER_C meets its
             // reduced damage (worked in the row's comment).
             x.Weapon(2).weapon.magic = true;
             x.Weapon(2).weapon.attack = 1200;
             Learn(x.Unit(2), Ability::MAGICBARRIER_C);
         },
         // 850 x 75 / 100 = 637, - 700 -> 0
         {0, 50, 0, 50}, {"dmg 650", "out -3", "out -3 rea{24} rea+5", ""}},
        {"LINKAGEATTACK keeps the support attack whole",
         [](Exchange& x) {
             SupportAttacker(x);
             // LINKAGEATTACK removes the 75% scaling, so the full 650 plus the pending 650
             // destroys the defender.
             x.Unit(3).status.SetTalentLevel(Ability::LINKAGEATTACK, 0);
         },
         {0, 50, 0, 50}, {"dmg 650", "out -3", "out -3 dmg 650 dead", ""}},
        {"a support attack lethal with the attack's damage pending: 1000 <= 650 + 487",
         SupportAttacker, {0, 50, 0, 50}, {"dmg 650", "out -3", "out -3 dmg 487 dead", ""}},
        {"after a support defence nothing is pending",
         [](Exchange& x) {
             SupportAttacker(x);
             SupportDefender(x);
         },
         {0, 50, 50, 0, 50}, {"dmg 650", "out -3", "out -3 dmg 487", "out -3"}},
        {"a support attack after a miss",
         [](Exchange& x) {
             SupportAttacker(x);
             x.entries[0].hitRate = 0;
         },
         {50, 0, 50}, {"", "out -1", "out -3 dmg 487", ""}},
        {"no support attack after a kill",
         [](Exchange& x) {
             SupportAttacker(x);
             SetHp(x.Unit(2), 650);
         },
         {0, 50}, {"dmg 650 dead", "out -3", "", ""}},
        {"a support attack commits no counter EN when none took place",
         [](Exchange& x) {
             SupportAttacker(x);
             // The same stale counter cost as the earlier row; EN 10 covers only the defender's
             // two barrier firings of 5.
             x.battle.exchange.records[Role::Defender].action.enCost = 50;
             SetEn(x.Unit(2), 10);
             Learn(x.Unit(2), Ability::CRIMSON);
         },
         {0, 50, 0, 50}, {"", "out -3 cost 50 rea{35} rea+5", "out -3 rea{35} rea+5", ""}},
    };
    // A fresh Exchange per case keeps draws, flags and records from leaking into the next row.
    for (const Case& c : cases) {
        Exchange x;
        // A null tweak runs the default setup: one attack, no counter, no supports.
        if (c.tweak != nullptr) c.tweak(x);
        x.battle.draws.Script(c.draws);
        x.Run();
        // Records that take no part must still describe as "".
        for (int record = 0; record < 4; ++record)
            EXPECT_EQ(Describe(x.battle.exchange.records[record]), c.records[record]) << c.what << ", record " << record;
        // All scripted draws must be consumed; a path that skips or adds a draw fails here.
        EXPECT_EQ(x.battle.draws.Left(), 0u) << c.what;
        EXPECT_EQ(FlagMask(x.Unit(1)), c.attackerFlags) << c.what;
        EXPECT_EQ(FlagMask(x.Unit(2)), c.defenderFlags) << c.what;
    }
}

// Runs all four roles, with FORESIGHT at morale 130 on both units 1 and 2, and a scripted value
// chosen for each draw.
TEST(ExchangeResolution, DrawOrder)
{
    Exchange x;
    CounterFirst(x);
    SupportDefender(x);
    SupportAttacker(x);
    for (int id : {1, 2}) {
        Learn(x.Unit(id), Ability::FORESIGHT);
        x.Unit(id).status.morale = 130;
    }
    // The counter-first roll; the counter's hit, the attacker's FORESIGHT and
    // its critical (a hit); the attack's hit, the defender's FORESIGHT and its
    // discarded critical (a miss); the critical against the support defender
    // (a hit); the support attack's hit, FORESIGHT and critical (a hit).
    x.battle.draws.Script({0, 5, 60, 1, 7, 70, 80, 100, 9, 90, 201});
    x.Run();
    const CBattleExchange& exchange = x.battle.exchange;
    // Eleven draws taken equals the script's length, so no draw was skipped or added.
    EXPECT_EQ(x.battle.draws.Taken(), 11);
    EXPECT_EQ(x.battle.draws.Left(), 0u);
    EXPECT_TRUE(exchange.records[Role::Defender].action.critical);
    EXPECT_TRUE(exchange.records[Role::Attacker].action.critical);
    EXPECT_TRUE(exchange.records[Role::SupportAttacker].action.critical);
    EXPECT_TRUE(exchange.CounterTookPlace());
    EXPECT_TRUE(exchange.SupportDefenceTookPlace());
    EXPECT_TRUE(exchange.SupportAttackTookPlace());
}

TEST(ExchangeResolution, LinksMessagesFieldsAndMarks)
{
    Exchange x;
    CounterFirst(x);
    SupportDefender(x);
    // The background is read from the attacker's cell, so setting it to 3 there shows up in the
    // exchange.
    x.battle.world->GetCell(x.Unit(1).position.cell)->terrain.backgroundId = 3;
    // Moving unit 1 to the enemy side should make attackerIsPlayer 0.
    x.Unit(1).side = SLG::SideEnemy;
    x.battle.draws.Script({0, 0, 50, 0, 50, 50});
    x.Run();
    const CBattleExchange& exchange = x.battle.exchange;
    EXPECT_EQ(exchange.attackerIsPlayer, 0);
    EXPECT_EQ(exchange.backgroundId, 3);
    for (int record : {0, 1, 3}) {
        // Records 0, 1 and 3 hold units 1, 2 and 4; record 2 stays empty because there is no
        // support attacker.
        const int id = record == 3 ? 4 : record + 1;
        EXPECT_EQ(exchange.records[record].unit.get(), &x.Unit(id)) << record;
        // Counter-first order too gives the support defender its message file.
        EXPECT_EQ(exchange.records[record].reaction.messageFileId, 100 + id) << record;
        // Every unit that takes part is marked revealed.
        EXPECT_TRUE(x.Unit(id).position.revealed) << record;
    }
    EXPECT_EQ(exchange.records[Role::Attacker].action.messageFileId, 200);
    EXPECT_EQ(exchange.records[Role::Defender].action.messageFileId, 201);
    EXPECT_EQ(exchange.records[Role::Attacker].action.weapon.get(), &x.Weapon(0));
    // Unit 3 has no entry, so it stays hidden.
    EXPECT_FALSE(x.Unit(3).position.revealed);
}

TEST(ExchangeResolution, UnknownAttackerOrDefenderLeavesTheExchangeReset)
{
    // Each pass replaces one of the two main units with id 99, which the world does not hold.
    for (int missing : {Role::Attacker, Role::Defender}) {
        Exchange x;
        // missing is an int taken from the role list, hence the cast for the index.
        x.entries[static_cast<std::size_t>(missing)].unitId = 99;
        x.Run();
        for (const CBattleRecord& record : x.battle.exchange.records) {
            EXPECT_EQ(record.reaction.outcome, OutcomeNoStrike) << missing;
            // Every record must be cleared, with no unit linked and no outcome set.
            EXPECT_FALSE(record.unit) << missing;
        }
        // The run must stop before any draw is taken.
        EXPECT_EQ(x.battle.draws.Taken(), 0) << missing;
    }
}

// An absent weapon object or unit drops that role. Only the main attack resolves, taking its hit
// and critical draws.
TEST(ExchangeResolution, SupportsWithoutObjectsAreAbsent)
{
    Exchange x;
    x.entries[Role::SupportAttacker] = {3, 7, 100, 0};   // no weapon object 7
    // Unit 99 does not exist, so the support defender is dropped whatever its other fields say.
    x.entries[Role::SupportDefender] = {99, -1, 0, 0};
    x.entries[Role::Defender].weaponOrReaction = 7;     // nor a counter weapon
    x.battle.draws.Script({0, 50});
    x.Run();
    EXPECT_EQ(Describe(x.battle.exchange.records[Role::Attacker]), "dmg 650");
    EXPECT_FALSE(x.battle.exchange.SupportAttackTookPlace());
    EXPECT_FALSE(x.battle.exchange.SupportDefenceTookPlace());
    EXPECT_FALSE(x.battle.exchange.CounterTookPlace());
}

TEST(ExchangeResolution, SameSeedSameDraws)
{
    std::array<std::string, 2> runs;
    for (std::string& run : runs) {
        Exchange x;
        CounterFirst(x);
        SupportAttacker(x);
        x.entries[0].hitRate = 60;
        x.entries[1].hitRate = 60;
        // With the world's random source set to an empty value and GameRandom seeded with 1234,
        // both passes must write identical text.
        x.battle.world->SetRandomSource({});
        GameRandom.SetSeed(1234);
        for (int round = 0; round < 20; ++round) {
            // Clearing consumption restores full HP and EN each round, so damage cannot pile up
            // across the twenty rounds; unit 4 has no entry here.
            for (int id = 1; id <= 3; ++id) x.Unit(id).status.consumption = {};
            x.Run();
            // Each record's description is appended with a ";" separator, giving one long string
            // per pass.
            for (const CBattleRecord& record : x.battle.exchange.records) run += Describe(record) + ";";
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
}

} // namespace
} // namespace QLN::Battle
