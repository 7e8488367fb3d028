// Units and the bookkeeping of their AI objects: clamps, supply, weapon
// searches, items, the unit record's AI pair, turn starts, morale reactions
// and the counter-attack weapon.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "database/ability_effects.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG {
namespace {

using Testing::BattleGame;

// A unit with 1000 HP, 100 EN and 60 SP and the given AI.
std::unique_ptr<CUnit> StatUnit(int aiType = AINormal)
{
    auto unit = std::make_unique<CUnit>();
    unit->status.battle.hp = 1000;
    unit->status.battle.en = 100;
    unit->status.fund.sp = 60;
    // The AI parameter is 0 here. The counter-weapon wall cases depend on the AI type, so every
    // unit gets an AI object.
    unit->SetAI(CreateUnitAI(aiType, 0));
    return unit;
}

// A weapon object of the kind that reaches 1..2 with no costs.
std::unique_ptr<CWeaponAction> Weapon(int kind, int weaponId = 0)
{
    std::unique_ptr<CWeaponAction> object = CreateWeaponAction(kind);
    object->weaponId = weaponId;
    // The data's kind is set to match the factory's kind, so the object's class and its weapon
    // record agree. minRange is left as constructed.
    object->weapon.kind = kind;
    object->weapon.maxRange = 2;
    return object;
}

// Morale starts at 100 and stays in 50..150, and EN used stays in 0..100, the unit's EN. {30,30}
// gives 160, held to 150, with 60 used. {90,90} uses 180, held to 100. {-60} gives 40, raised to
// 50. INT_MAX then INT_MIN must end at 50, so the sum may not wrap. {40,-15} gives 140 then 125,
// with 25 used.
TEST(Unit, MoraleAndEnStayInTheirRanges)
{
    struct Case {
        std::vector<int> changes;
        int morale;
        int enUsed;
    };
    const Case cases[] = {
        {{30, 30}, 150, 60}, {{90, 90}, 150, 100}, {{-60}, 50, 0}, {{2147483647, -2147483647 - 1}, 50, 0}, {{40, -15}, 125, 25},
    };
    for (const Case& test : cases) {
        CUnit unit;
        unit.status.battle.en = 100;
        for (int change : test.changes) {
            unit.status.AddMorale(change);
            unit.status.AddEnUsed(change);
        }
        EXPECT_EQ(unit.status.morale, test.morale);
        EXPECT_EQ(unit.status.consumption.en, test.enUsed);
    }
}

TEST(Unit, ResupplyRestoresEnAndAmmunitionAndCostsMorale)
{
    CWorld world;
    auto unit = StatUnit();
    unit->status.consumption.en = 70;
    // Without the flag the resupply refills EN from 70 used back to the full 100 and leaves morale
    // at 100.
    unit->Resupply(world, false);
    EXPECT_EQ(unit->status.GetEn(), 100);
    EXPECT_EQ(unit->status.morale, 100);

    auto object = Weapon(WeaponKind::FIGHT);
    object->weapon.ammunition = 4;
    world.AddWeapon(3, std::move(object));
    // The ids are object ids. 7 has none and must be passed over while 3 is still refilled.
    unit->status.weaponIds = {7, 3};   // 7 has no object
    unit->status.consumption.en = 20;
    // With the flag set the same refill costs 10 morale, 100 to 90, and the weapon's
    // ammunitionLeft is brought to its ammunition of 4.
    unit->Resupply(world, true);
    EXPECT_EQ(unit->status.GetEn(), 100);
    EXPECT_EQ(world.GetWeapon(3)->ammunitionLeft, 4);
    EXPECT_EQ(unit->status.morale, 90);
}

// Weapon objects of the named weapons under the ids 0, 1, ...
void AddWeaponObjects(CWorld& world, std::initializer_list<const char*> weaponNames)
{
    int objectId = 0;
    // Object ids follow the order of the names, and each object's weaponId is the database id
    // found by that name.
    for (const char* name : weaponNames) world.AddWeapon(objectId++, Weapon(WeaponKind::FIGHT, WeaponIdNames.Find(name)));
}

TEST(Unit, WeaponObjectsAreFoundByWeaponIdAndName)
{
    BattleGame game;
    auto world = game.MakeWorld();
    const int pistol = WeaponIdNames.Find("PISTOL");
    AddWeaponObjects(*world, {"BLADE", "PISTOL", "PISTOL"});
    CUnit unit;
    unit.status.weaponIds = {9, 0, 2, 1};
    // The list {9, 0, 2, 1} is walked in order: 9 has no object, 0 is the blade and 2 is the first
    // pistol met. So 2 wins over the lower object id 1.
    EXPECT_EQ(unit.FindWeaponObject(pistol, *world), 2);
    EXPECT_EQ(unit.FindWeaponObjectByName("PISTOL", *world), 2);
    EXPECT_EQ(unit.FindWeaponObjectByName("NO_SUCH_WEAPON", *world), -1);
    // A weapon held by no listed object answers -1, the same as an unknown name.
    EXPECT_EQ(unit.FindWeaponObject(WeaponIdNames.Find("NOVA"), *world), -1);
}

// The weapon list keeps the cursor its walks use: a search stops it on the
// object found, the supply walks it past the end, and a cursor the list
// has since been cut under reads nothing.
TEST(Unit, WeaponListWalksWithItsCursor)
{
    BattleGame game;
    auto world = game.MakeWorld();
    const int pistol = WeaponIdNames.Find("PISTOL");
    AddWeaponObjects(*world, {"BLADE", "PISTOL"});
    CUnit unit;
    unit.status.weaponIds = {9, 0, 1};
    CListCursor& cursor = unit.status.weaponCursor;
    EXPECT_EQ(unit.FindWeaponObject(pistol, *world), 1);
    // The search stopped on list position 2, the entry holding object 1.
    EXPECT_EQ(cursor.GetIndex(), 2);
    unit.Resupply(*world, false);
    // Resupply walks the whole three-entry list and leaves the cursor one past the end.
    EXPECT_EQ(cursor.GetIndex(), 3);
    cursor.Begin();
    cursor.Next();
    cursor.Next();
    // After two Next calls the cursor sits on index 2. Dropping the last entry leaves it one past
    // the new end, so Current yields null.
    unit.status.weaponIds.pop_back();
    EXPECT_EQ(cursor.Current(unit.status.weaponIds), nullptr);
    // The remaining list {9, 0} holds no pistol, so the search answers -1.
    EXPECT_EQ(unit.FindWeaponObject(pistol, *world), -1);
}

TEST(Unit, AliveUntilDefeatedOrWithdrawn)
{
    // The table is indexed by position state 0..7. Only states 5 and 7 are expected not alive.
    const bool alive[] = {true, true, true, true, true, false, true, false};
    for (int state = 0; state < 8; ++state) {
        CUnit unit;
        unit.position.state = state;
        EXPECT_EQ(IsUnitAlive(unit), alive[state]) << state;
    }
}

TEST(Unit, UsableItemNeedsASlotInUseAndAUsableKind)
{
    struct Case {
        std::vector<CIdValue> items;
        bool usable;
    };
    constexpr int Medicine = 0;
    // Each item is {kind, value}, and a value of -1 marks the slot as not in use, so a lone
    // Medicine at -1 fails. Kind 5 alone is not usable. One Medicine beside it, at value 0 or 1,
    // is enough.
    const Case cases[] = {
        {{}, false}, {{{Medicine, -1}}, false}, {{{5, 0}}, false}, {{{5, 0}, {Medicine, 1}}, true}, {{{Medicine, 0}}, true},
    };
    for (const Case& test : cases) {
        CUnit unit;
        unit.status.items = test.items;
        EXPECT_EQ(unit.HasUsableItem(), test.usable) << test.items.size();
    }
}

TEST(Unit, NewUnitsStandOffTheMapWithEveryCommandOffered)
{
    CUnit unit;
    // A new unit has id, side and cell -1, is not revealed and offers every command.
    EXPECT_EQ(unit.id, -1);
    EXPECT_EQ(unit.side, -1);
    EXPECT_EQ(unit.position.cell, -1);
    EXPECT_FALSE(unit.position.revealed);
    for (bool flag : unit.position.commandFlags) EXPECT_TRUE(flag);
    EXPECT_EQ(unit.GetAI(), nullptr);
    CWorld world;
    // Even with no AI object and no weapons, the counter pick answers NoCounterWeapon.
    EXPECT_EQ(unit.PickCounterWeapon(1, 0, world), NoCounterWeapon);
}

// The turn start, one row per rule.
TEST(Unit, TurnStartBookkeeping)
{
    struct Case {
        const char* title;
        std::vector<CIdValue> talents;     // innate
        std::vector<CIdValue> abilities;   // levels
        bool arriving;
        int morale, hpLost, enUsed, spUsed, supportAttacks, supportDefences;
    };
    // Every row starts from 500 HP lost, 40 EN used, an SP boost of 30 and morale 100. The plain
    // turn gives back 5 EN (40 to 35). BATTLESPIRIT adds 5 morale only on arrival, and FIGHTUP
    // level 1 adds 2 only on a side turn. Talent HP recovery S restores 100 and L restores 300;
    // with L and S both held, S applies. EN_RECOVER_S restores 10 instead of 5. SPRECOVER takes 10
    // off the boost.
    const Case cases[] = {
        {"nothing", {}, {}, false, 100, 500, 35, 30, 0, 0},
        {"arrival with BATTLESPIRIT", {}, {{Ability::BATTLESPIRIT, 0}}, true, 105, 500, 35, 30, 0, 0},
        {"side turn with BATTLESPIRIT", {}, {{Ability::BATTLESPIRIT, 0}}, false, 100, 500, 35, 30, 0, 0},
        {"side turn with FIGHTUP", {}, {{Ability::FIGHTUP, 1}}, false, 102, 500, 35, 30, 0, 0},
        {"arrival with FIGHTUP", {}, {{Ability::FIGHTUP, 1}}, true, 100, 500, 35, 30, 0, 0},
        {"the first of S, M, L that the talents hold", {{Ability::HP_RECOVER_L, 0}, {Ability::HP_RECOVER_S, 0}}, {}, false,
         100, 400, 35, 30, 0, 0},
        {"HP recovery L", {{Ability::HP_RECOVER_L, 0}}, {}, false, 100, 200, 35, 30, 0, 0},
        {"EN recovery replaces the -5", {{Ability::EN_RECOVER_S, 0}}, {}, false, 100, 500, 30, 30, 0, 0},
        {"recovery only from the talent list", {}, {{Ability::HP_RECOVER_L, 0}, {Ability::EN_RECOVER_L, 0}}, false, 100,
         500, 35, 30, 0, 0},
        {"SPRECOVER", {}, {{Ability::SPRECOVER, 0}}, false, 100, 500, 35, 20, 0, 0},
        {"support counts from the levels", {}, {{Ability::BACKUPATTACK, 2}, {Ability::BACKUPDEFENCE, 1}}, false, 100, 500,
         35, 30, 2, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        BattleGame game;
        auto world = game.MakeWorld();
        auto unit = StatUnit();
        unit->status.talents = test.talents;
        unit->status.abilities = test.abilities;
        unit->status.consumption.hp = 500;
        unit->status.consumption.en = 40;
        unit->status.boost.sp = 30;
        // Cleared so the support counts read afterwards come only from the turn start.
        unit->status.supportAttacks = 0;
        // The second argument marks an arrival rather than a side turn, which decides the
        // BATTLESPIRIT and FIGHTUP rows.
        unit->RunTurnStart(*world, test.arriving);
        const CUnitStatus& status = unit->status;
        EXPECT_EQ(status.morale, test.morale);
        EXPECT_EQ(status.consumption.hp, test.hpLost);
        EXPECT_EQ(status.consumption.en, test.enUsed);
        EXPECT_EQ(status.boost.sp, test.spUsed);
        EXPECT_EQ(status.supportAttacks, test.supportAttacks);
        EXPECT_EQ(status.supportDefences, test.supportDefences);
    }
}

TEST(Unit, TurnStartEndsShortEffectsAndCountsDownTimedStates)
{
    BattleGame game;
    auto world = game.MakeWorld();
    auto unit = StatUnit();
    unit->status.spiritFlags.flags.fill(true);
    // Counters above zero drop by one, and counters at zero stay at zero.
    unit->status.statusCounters.counters = {2, 1, 0, 5, 0};
    unit->status.abilities = {{Ability::SPRECOVER, 0}};
    // A boost of 4 against SPRECOVER's 10, and 3 EN used against the usual 5, both stop at zero
    // rather than going negative.
    unit->status.boost.sp = 4;
    unit->status.consumption.en = 3;
    unit->RunTurnStart(*world, false);
    for (int flag = 0; flag < CSpiritFlags::Count; ++flag) {
        // Only spirit flags 4, 5, 6, 13 and 16 end at the turn start; all the others survive it.
        const bool ends = flag == 4 || flag == 5 || flag == 6 || flag == 13 || flag == 16;
        EXPECT_EQ(unit->status.spiritFlags.flags[flag], !ends) << flag;
    }
    EXPECT_EQ(unit->status.statusCounters.counters, (std::array<int, 5>{1, 0, 0, 4, 0}));
    EXPECT_EQ(unit->status.boost.sp, 0);
    EXPECT_EQ(unit->status.consumption.en, 0);
}

TEST(Unit, RunSideTurnStartReachesEveryUnitOfTheSide)
{
    BattleGame game;
    auto world = game.MakeWorld();
    for (int id : {1, 2}) {
        auto unit = StatUnit();
        unit->side = id == 1 ? SideEnemy : SidePlayer;
        unit->status.consumption.en = 50;
        world->AddUnit(id, std::move(unit));
    }
    // An id with no unit in the enemy list must be passed over.
    world->GetSideList(SideEnemy).push_back(8);   // no unit
    world->RunSideTurnStart(SideEnemy);
    // Only the enemy unit recovers its 5 EN; the player unit is untouched.
    EXPECT_EQ(world->GetUnit(1)->status.consumption.en, 45);
    EXPECT_EQ(world->GetUnit(2)->status.consumption.en, 50);
}

TEST(Unit, MoraleReactionsFollowTheNatureTable)
{
    struct Case {
        int nature;
        int event;
        int times;
        int morale;
    };
    // Nature 0 loses 3 per fallen ally, and 30 losses stop at 50. Nature 3 loses 1 on a missed
    // strike. Nature 2 climbs to the 150 cap after 20 kills. Nature 1 gains 1 when damaged. Event
    // 0, event 9 and nature 7 leave morale at 100.
    const Case cases[] = {
        {0, MoraleAllyDestroyed, 1, 97}, {0, MoraleAllyDestroyed, 30, 50}, {3, MoraleStrikeMissed, 1, 99},
        {2, MoraleDestroyedTarget, 20, 150}, {1, MoraleTookDamage, 1, 101}, {1, 0, 1, 100}, {1, 9, 1, 100}, {7, 5, 1, 100},
    };
    for (const Case& test : cases) {
        auto unit = StatUnit();
        unit->status.nature = test.nature;
        for (int time = 0; time < test.times; ++time) unit->NotifyMorale(test.event);
        EXPECT_EQ(unit->status.morale, test.morale) << test.nature << " " << test.event;
    }
}

TEST(Unit, CounterWeaponIsTheFirstThatCanFireUnmoved)
{
    struct Case {
        const char* title;
        int aiType;
        int stun;
        std::vector<int> weaponIds;
        int distance;
        int answer;
    };
    // Objects: 0 status support, 1 cure, 2 refill, 3 fight 1..2, 4 magic
    // 1..2, 5 condition reaching 3.
    const Case cases[] = {
        {"first usable in list order", AINormal, 0, {0, 1, 2, 4, 3}, 1, 4},
        {"ids without objects skipped", AINormal, 0, {9, 3}, 2, 3},
        {"out of range", AINormal, 0, {3, 4}, 3, NoCounterWeapon},
        {"only support kinds", AINormal, 0, {0, 1, 2}, 1, NoCounterWeapon},
        {"condition weapons answer", AINormal, 0, {3, 5}, 3, 5},
        {"stunned", AINormal, 1, {3}, 1, NoCounterWeapon},
        {"a stunned wall", AIWall, 2, {3}, 1, WallNoCounter},
        {"a wall without a weapon", AIWall, 0, {}, 1, WallNoCounter},
        {"a wall with one", AIWall, 0, {3}, 1, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        CWorld world;
        // Each object id equals its index, so ids 0..2 are support kinds and only 3..5 can attack.
        const int kinds[] = {WeaponKind::STATUS, WeaponKind::CURE, WeaponKind::REFILL, WeaponKind::FIGHT,
                             WeaponKind::MAGIC, WeaponKind::CONDITION};
        for (int id = 0; id < 6; ++id) world.AddWeapon(id, Weapon(kinds[id]));
        // The condition weapon reaches 3, one further than the fight and magic objects.
        world.GetWeapon(5)->weapon.maxRange = 3;
        auto unit = StatUnit(test.aiType);
        // A stun counter above zero blocks any counter. A wall answers WallNoCounter instead of
        // NoCounterWeapon whenever it cannot counter.
        unit->status.statusCounters.counters[StatusStun] = test.stun;
        unit->status.weaponIds = test.weaponIds;
        // Worked case: the list {0, 1, 2, 4, 3} at distance 1 skips the three support objects and
        // takes 4, the first in list order, before the fight object 3.
        EXPECT_EQ(unit->PickCounterWeapon(test.distance, 0, world), test.answer);
    }
}

} // namespace
} // namespace QLN::SLG
