// The weapon actions: the use tests in their order, the costs of firing by
// kind, the status and condition support effects, the upgrade bonus table,
// how the upgrade finds its progress record, and the stored record.
#include <gtest/gtest.h>

#include <vector>

#include "database/ability_effects.h"
#include "database/weapon_action.h"
#include "fake_battle.h"
#include "serialized_bytes.h"

namespace {

using namespace QLN;
using QLN::Test::FakeBattle;

// Maximum EN 100 and morale 100; each case spends against these.
CUnitStatus MakeUnit()
{
    CUnitStatus unit;
    unit.battle.en = 100;
    unit.morale = 100;
    return unit;
}

// Range 1 to 2 and height 2, with every other weapon field at its default.
CWeaponAction MakeAction()
{
    CWeaponAction action;
    action.weapon.minRange = 1;
    action.weapon.maxRange = 2;
    action.weapon.height = 2;
    return action;
}

TEST(WeaponAction, CanFireTestsInOrder)
{
    struct Case {
        const char* what;
        void (*prepare)(CWeaponAction&, CUnitStatus&);
        bool moved;
        int distance;
        int height;
        bool expected;
    };
    // Each case changes one condition from an action that can fire. Distance -1 or height -1 skips
    // that test. EN left is 100 - 70 = 30, so a cost of 31 fails and 30 passes. A morale need of
    // 101 fails at morale 100.
    const Case cases[] = {
        {"in range", [](CWeaponAction&, CUnitStatus&) {}, false, 2, 2, true},
        {"distance 3 of range 1-2", [](CWeaponAction&, CUnitStatus&) {}, false, 3, 0, false},
        {"distance 0 of range 1-2", [](CWeaponAction&, CUnitStatus&) {}, false, 0, 0, false},
        {"any distance with -1", [](CWeaponAction&, CUnitStatus&) {}, false, -1, 0, true},
        {"height 3 above 2", [](CWeaponAction&, CUnitStatus&) {}, false, 1, 3, false},
        {"any height with -1", [](CWeaponAction&, CUnitStatus&) {}, false, 1, -1, true},
        {"moved without p", [](CWeaponAction&, CUnitStatus&) {}, true, 1, 0, false},
        {"moved with p", [](CWeaponAction& a, CUnitStatus&) { a.weapon.usableAfterMove = true; }, true, 1, 0, true},
        {"out of ammunition", [](CWeaponAction& a, CUnitStatus&) { a.weapon.ammunition = 2; }, false, 1, 0, false},
        {"ammunition left", [](CWeaponAction& a, CUnitStatus&) { a.weapon.ammunition = 2, a.ammunitionLeft = 1; }, false,
         1, 0, true},
        {"EN cost above EN left", [](CWeaponAction& a, CUnitStatus& u) { a.weapon.enCost = 31, u.consumption.en = 70; },
         false, 1, 0, false},
        {"EN cost equal to EN left", [](CWeaponAction& a, CUnitStatus& u) { a.weapon.enCost = 30, u.consumption.en = 70; },
         false, 1, 0, true},
        {"morale below need", [](CWeaponAction& a, CUnitStatus&) { a.weapon.moraleNeeded = 101; }, false, 1, 0, false},
        {"morale at need", [](CWeaponAction& a, CUnitStatus&) { a.weapon.moraleNeeded = 100; }, false, 1, 0, true},
    };
    for (const Case& c : cases) {
        CWeaponAction action = MakeAction();
        CUnitStatus unit = MakeUnit();
        c.prepare(action, unit);
        EXPECT_EQ(action.CanFire(unit, c.moved, c.distance, c.height), c.expected) << c.what;
    }
}

TEST(WeaponAction, AmmunitionRunsOutUntilRefilled)
{
    CWeaponAction action = MakeAction();
    const CUnitStatus unit = MakeUnit();
    // Fire spends on a copy, so the unit given to CanFire stays as it was made and only ammunition
    // decides.
    CUnitStatus firing = unit;
    for (int shot = 0; shot < 5; ++shot) {
        EXPECT_TRUE(action.CanFire(unit, false, 1, 0)) << "without ammunition a weapon never runs out";
        action.Fire(firing);
    }
    // With ammunition 2, a refill sets ammunitionLeft to 2. Two shots empty it, and the next
    // refill brings back 2.
    action.weapon.ammunition = 2;
    action.RefillAmmo();
    EXPECT_TRUE(action.CanFire(unit, false, 1, 0));
    action.Fire(firing);
    EXPECT_TRUE(action.CanFire(unit, false, 1, 0));
    action.Fire(firing);
    EXPECT_FALSE(action.CanFire(unit, false, 1, 0));
    action.RefillAmmo();
    EXPECT_EQ(action.ammunitionLeft, 2);
}

TEST(WeaponAction, FirePaysTheEnCost)
{
    struct Case {
        int kind;
        int enCost;
        bool magicSave;
        int usedBefore;
        int returned;
        int usedAfter;
    };
    // MAGICSAVE cuts 15 to 12 and 7 to 5, truncated. FIGHT adds 30 to 90 used and holds at the
    // maximum 100. CURE at -50 from 20 returns -30 but stores 0. The collab kinds return the 20
    // already used and change neither EN nor ammunition.
    const Case cases[] = {
        {WeaponKind::MAGIC, 15, false, 0, 15, 15},
        {WeaponKind::MAGIC, 15, true, 0, 12, 12},
        {WeaponKind::MAGIC, 7, true, 0, 5, 5},
        {WeaponKind::FIGHT, 30, false, 90, 100, 100},   // held at the maximum EN
        {WeaponKind::CURE, -50, false, 20, -30, 0},     // the value before the lower bound is returned
        {WeaponKind::FIGHT_COLLAB, 40, false, 20, 20, 20},
        {WeaponKind::MAGIC_COLLAB, 40, true, 20, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", cost " << c.enCost << (c.magicSave ? " with MAGICSAVE" : ""));
        const auto action = CreateWeaponAction(c.kind);
        action->weapon.enCost = c.enCost;
        action->weapon.ammunition = 3;
        action->ammunitionLeft = 3;
        CUnitStatus unit = MakeUnit();
        unit.consumption.en = c.usedBefore;
        if (c.magicSave) unit.SetTalentLevel(Ability::MAGICSAVE, 0);
        EXPECT_EQ(action->Fire(unit), c.returned);
        EXPECT_EQ(unit.consumption.en, c.usedAfter);
        const bool collab = c.kind == WeaponKind::FIGHT_COLLAB || c.kind == WeaponKind::MAGIC_COLLAB;
        // Every other kind spends one of its 3 shots.
        EXPECT_EQ(action->ammunitionLeft, collab ? 3 : 2);
    }
}

TEST(WeaponAction, StatusSupportRaisesFundValuesWithin400AndMorale)
{
    const auto action = CreateWeaponAction(WeaponKind::STATUS);
    CFundStats& gain = action->weapon.supportBoosts;
    // Strength 390 has room for 10 of 30, and magic takes all 30. The hit boost 20 - 50 stops at
    // 0. Avoid at 420 gets nothing. Skill boost 5 + 10 gives 15. Morale 140 + 20 must end at 150.
    gain.strength = 30, gain.magic = 30, gain.hit = -50, gain.avoid = 5, gain.defence = 0, gain.skill = 10, gain.sp = 20;
    action->weapon.moraleBonus = 20;

    CUnitStatus target = MakeUnit();
    target.fund.strength = 390;  // room for 10
    target.fund.magic = 100;
    target.fund.hit = 100;
    target.boost.hit = 20;       // 20 - 50 stops at 0
    target.fund.avoid = 420;     // already past 400: no room at all
    target.fund.skill = 100;
    target.boost.skill = 5;
    target.boost.sp = 3;
    target.morale = 140;
    FakeBattle battle;
    action->OnSupport(target, 0, battle);

    EXPECT_EQ(target.boost.strength, 10);
    EXPECT_EQ(target.boost.magic, 30);
    EXPECT_EQ(target.boost.hit, 0);
    EXPECT_EQ(target.boost.avoid, 0);
    EXPECT_EQ(target.boost.defence, 0);
    EXPECT_EQ(target.boost.skill, 15);
    EXPECT_EQ(target.boost.sp, 3) << "the sp boost is not used";
    EXPECT_EQ(target.morale, 150);
}

TEST(WeaponAction, ConditionSupportStartsTheKindsCounter)
{
    struct Case {
        int conditionKind;
        int targetSide;
        int counterBefore;
        std::vector<int> countersAfter;
    };
    // Side 1 is in turn. Kind 2 gives 2 on that side and 3 on side 0. Kind 0 gives 0 and 1, and
    // kind 4 off the side in turn gives 5. A counter already at 4 stays 4. Kinds -1 and 5 change
    // no counter.
    const Case cases[] = {
        {2, 1, 0, {0, 0, 2, 0, 0}},  // DEFENCE on the side in turn
        {2, 0, 0, {0, 0, 3, 0, 0}},  // one turn more off the side in turn
        {0, 1, 0, {0, 0, 0, 0, 0}},  // ACTION on the side in turn lasts 0
        {0, 0, 0, {1, 0, 0, 0, 0}},
        {4, 0, 0, {0, 0, 0, 0, 5}},
        {1, 0, 4, {0, 4, 0, 0, 0}},  // a running condition is left alone
        {-1, 0, 0, {0, 0, 0, 0, 0}}, // a weapon without cond
        {5, 0, 0, {0, 0, 0, 0, 0}},
    };
    FakeBattle battle;
    battle.sideInTurn = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.conditionKind << ", side " << c.targetSide);
        const auto action = CreateWeaponAction(WeaponKind::CONDITION);
        action->weapon.conditionKind = c.conditionKind;
        action->weapon.conditionValue = 9; // never read
        CUnitStatus target;
        // Only kinds 0 to 4 have a counter to preset, so the cases with -1 and 5 start from all
        // counters at their default.
        if (c.conditionKind >= 0 && c.conditionKind < 5) target.statusCounters.counters[c.conditionKind] = c.counterBefore;
        action->OnSupport(target, c.targetSide, battle);
        EXPECT_EQ(std::vector<int>(target.statusCounters.counters.begin(), target.statusCounters.counters.end()),
                  c.countersAfter);
    }
}

TEST(WeaponAction, OtherKindsHaveNoSupportEffect)
{
    FakeBattle battle;
    // The listed kinds, including the unknown kind 42, must ignore the boosts, the morale bonus
    // and the condition set below.
    const int kinds[] = {WeaponKind::FIGHT, WeaponKind::MAGIC,  WeaponKind::FIGHT_COLLAB, WeaponKind::MAGIC_MAP,
                         WeaponKind::CURE,  WeaponKind::REFILL, 42};
    for (int kind : kinds) {
        const auto action = CreateWeaponAction(kind);
        action->weapon.supportBoosts.strength = 30;
        action->weapon.moraleBonus = 20;
        action->weapon.conditionKind = 1;
        CUnitStatus target = MakeUnit();
        action->OnSupport(target, 0, battle);
        EXPECT_EQ(target.boost.strength, 0) << "kind " << kind;
        EXPECT_EQ(target.morale, 100) << "kind " << kind;
        EXPECT_EQ(target.statusCounters.counters[1], 0) << "kind " << kind;
    }
}

TEST(WeaponUpgradeBonus, SumsByClassAndLevel)
{
    // Bonus of each class, A to F, by level 0 to 10. Class F never adds anything.
    const std::vector<int> byLevel[] = {
        {0, 100, 200, 300, 500, 700, 900, 1200, 1500, 1800, 2200}, // A
        {0, 100, 200, 300, 500, 700, 900, 1100, 1300, 1600, 1900}, // B
        {0, 100, 200, 300, 450, 600, 750, 950, 1150, 1350, 1600},  // C
        {0, 100, 200, 300, 400, 500, 650, 800, 950, 1100, 1300},   // D
        {0, 50, 100, 150, 200, 300, 400, 500, 600, 700, 800},      // E
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                         // F
    };
    for (int upgradeClass = 0; upgradeClass < 6; ++upgradeClass) {
        SCOPED_TRACE(testing::Message() << "class " << upgradeClass);
        for (int level = 0; level <= 10; ++level)
            EXPECT_EQ(WeaponUpgradeBonus(upgradeClass, level), byLevel[upgradeClass][level]) << "level " << level;
        // A level past 10 answers level 10's bonus, and level -1 answers 0. The classes 6 and -1
        // answer 0 at any level.
        EXPECT_EQ(WeaponUpgradeBonus(upgradeClass, 11), byLevel[upgradeClass][10]) << "a level past 10";
        EXPECT_EQ(WeaponUpgradeBonus(upgradeClass, -1), 0);
    }
    EXPECT_EQ(WeaponUpgradeBonus(6, 5), 0);
    EXPECT_EQ(WeaponUpgradeBonus(-1, 5), 0);
}

TEST(ApplyWeaponUpgrade, AddsTheBonusOfTheCharactersProgress)
{
    struct Case {
        const char* what;
        bool inCampaign;
        bool ownProgress;
        bool keepAmmunition;
        int attack;
        int ammunitionLeft;
    };
    // Class B adds 300 at level 3, giving 1300, and 1900 at level 10, giving 2900. A record made
    // at level 0 adds nothing. Ammunition is refilled to 4 unless it is kept at 1.
    const Case cases[] = {
        {"campaign record at level 3", true, false, false, 1300, 4},
        {"keeping the ammunition", true, false, true, 1300, 1},
        {"a missing record is made at level 0", false, false, false, 1000, 4},
        {"the caller's own record at level 10", true, true, false, 2900, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCampaign campaign;
        // Only the cases marked inCampaign put a level-3 record for character 7 into the campaign
        // beforehand.
        if (c.inCampaign) campaign.GetProgress(7, true)->weaponUpgradeLevel = 3;
        CCharaProgress own;
        own.weaponUpgradeLevel = 10;
        CWeaponAction action;
        action.weapon.attack = 1000;
        action.weapon.upgradeClass = 1; // B
        action.weapon.ammunition = 4;
        action.ammunitionLeft = 1;
        CUnitStatus unit;
        unit.characterId = 7;
        ApplyWeaponUpgrade(action, unit, campaign, c.ownProgress ? &own : nullptr, c.keepAmmunition);
        EXPECT_EQ(action.weapon.attack, c.attack);
        EXPECT_EQ(action.ammunitionLeft, c.ammunitionLeft);
        // In every case, even the one given its own record, the campaign holds a record for
        // character 7 afterwards.
        EXPECT_NE(campaign.GetProgress(7, false), nullptr) << "the campaign holds a record of the character";
    }
}

TEST(ApplyWeaponUpgrade, WeaponsWithoutAmmunitionKeepWhatIsLeft)
{
    CCampaign campaign;
    CWeaponAction action;
    action.ammunitionLeft = 3;
    // With weapon ammunition 0, the 3 shots left stay as they are.
    ApplyWeaponUpgrade(action, CUnitStatus(), campaign, nullptr, false);
    EXPECT_EQ(action.ammunitionLeft, 3);
}

TEST(WeaponAction, StoresItsNumberAndAmmunitionOnly)
{
    const auto stored = CreateWeaponAction(WeaponKind::CONDITION);
    stored->weaponId = 17;
    stored->ammunitionLeft = 4;
    stored->weapon.attack = 999;
    // The stored record is two little-endian ints, weaponId then ammunitionLeft: 8 bytes. Attack
    // 999 is not stored.
    const std::vector<uint8_t> bytes = QLN::Test::Stored(*stored);
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(QLN::Test::IntAt(bytes, 0), 17);
    EXPECT_EQ(QLN::Test::IntAt(bytes, 4), 4);

    CSerializer serializer;
    serializer.GetBuffer() = bytes;
    serializer.SetStoring(false);
    CWeaponAction loaded;
    // A CONDITION action is read back into a plain CWeaponAction, since the bytes hold no kind.
    loaded.Serialize(serializer);
    EXPECT_FALSE(serializer.Failed());
    EXPECT_EQ(loaded.weaponId, 17);
    EXPECT_EQ(loaded.ammunitionLeft, 4);
}

TEST(CreateWeaponAction, ClassByKind)
{
    // Kinds -1 to 10: only 2 and 3 give the collab class, only 6 the status class, and only 7 the
    // condition class. Every new action starts with ammunitionLeft 0 and weaponId -1.
    for (int kind = -1; kind <= 10; ++kind) {
        const auto action = CreateWeaponAction(kind);
        const bool collab = dynamic_cast<CCollabWeaponAction*>(action.get()) != nullptr;
        const bool status = dynamic_cast<CStatusWeaponAction*>(action.get()) != nullptr;
        const bool condition = dynamic_cast<CConditionWeaponAction*>(action.get()) != nullptr;
        EXPECT_EQ(collab, kind == 2 || kind == 3) << "kind " << kind;
        EXPECT_EQ(status, kind == 6) << "kind " << kind;
        EXPECT_EQ(condition, kind == 7) << "kind " << kind;
        EXPECT_EQ(action->ammunitionLeft, 0);
        EXPECT_EQ(action->weaponId, -1);
    }
}

} // namespace
