// The unit status: getters that combine base values with boosts and
// consumption, the morale and EN clamps, the ability and item lists, and the
// status record of the suspend file byte by byte.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "database/chara_status.h"
#include "serialized_bytes.h"

namespace {

using namespace QLN;
using QLN::Test::IntAt;

TEST(UnitStatus, GettersCombineBaseWithBoostOrConsumption)
{
    CUnitStatus status;
    status.fund = [] {
        CFundStats fund;
        fund.strength = 100, fund.magic = 90, fund.hit = 80, fund.avoid = 70, fund.defence = 60, fund.skill = 50;
        fund.sp = 40;
        return fund;
    }();
    status.boost.strength = 1, status.boost.magic = 2, status.boost.hit = 3, status.boost.avoid = 4;
    status.boost.defence = 5, status.boost.skill = 6, status.boost.sp = 7;
    status.battle.hp = 3000, status.battle.en = 150, status.battle.tough = 900, status.battle.quick = 60;
    status.battle.move = 5, status.battle.jump = 2;
    status.consumption.hp = 1000, status.consumption.en = 50, status.consumption.tough = 100;
    status.consumption.quick = 10, status.consumption.move = 3, status.consumption.jump = 1;

    const CCharaStatus& asBase = status;
    const CCharaStatus plain = status; // the record alone answers its base values
    struct Case {
        int (CCharaStatus::*getter)() const;
        int base;
        int current;
        const char* what;
    };
    const Case cases[] = {
        {&CCharaStatus::GetStrength, 100, 101, "strength + boost"}, {&CCharaStatus::GetMagic, 90, 92, "magic"},
        {&CCharaStatus::GetHit, 80, 83, "hit"},        {&CCharaStatus::GetAvoid, 70, 74, "avoid"},
        {&CCharaStatus::GetDefence, 60, 65, "defence"}, {&CCharaStatus::GetSkill, 50, 56, "skill"},
        {&CCharaStatus::GetSp, 40, 33, "SP - SP used"}, {&CCharaStatus::GetHp, 3000, 2000, "HP - damage"},
        {&CCharaStatus::GetEn, 150, 100, "EN - EN used"}, {&CCharaStatus::GetTough, 900, 800, "toughness"},
        {&CCharaStatus::GetQuick, 60, 50, "quickness"},  {&CCharaStatus::GetMove, 5, 2, "move"},
        {&CCharaStatus::GetJump, 2, 1, "jump"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((asBase.*c.getter)(), c.current) << c.what << " through the unit status";
        EXPECT_EQ((plain.*c.getter)(), c.base) << c.what << " of the plain record";
    }
}

TEST(UnitStatus, MoraleStaysWithinFiftyAndHundredFifty)
{
    struct Case {
        std::vector<int> deltas;
        int expected;
    };
    const Case cases[] = {
        {{}, 100},          {{10, 10, 10, 10, 10, 10}, 150}, {{-60}, 50},
        {{60, -10}, 140},   {{-1000, 30}, 80},              {{2147483647, -2147483647 - 1}, 50},
    };
    for (const Case& c : cases) {
        CUnitStatus status;
        for (int delta : c.deltas) status.AddMorale(delta);
        EXPECT_EQ(status.morale, c.expected) << testing::PrintToString(c.deltas);
    }
}

TEST(UnitStatus, EnUsedStaysWithinZeroAndMaximum)
{
    struct Case {
        std::vector<int> amounts;
        int expected;
    };
    const Case cases[] = {
        {{30}, 30}, {{30, 200}, 150}, {{30, -50}, 0}, {{150, -10}, 140}, {{2147483647, 2147483647}, 150},
    };
    for (const Case& c : cases) {
        CUnitStatus status;
        status.battle.en = 150;
        for (int amount : c.amounts) status.AddEnUsed(amount);
        EXPECT_EQ(status.consumption.en, c.expected) << testing::PrintToString(c.amounts);
        EXPECT_GE(status.GetEn(), 0);
    }
}

TEST(UnitStatus, GainExperienceRaisesTheLevelEachTimeTheNextLevelIsReached)
{
    struct Case {
        int level, experience, amount;
        int newLevel, newExperience, gained;
    };
    const Case cases[] = {
        {1, 100, 50, 1, 50, 0},
        {1, 100, 100, 2, 500, 1},             // exactly 0 left is a level too
        {1, 100, 1200, 4, 400, 3},
        {14, 100, 1200, 15, 400, 1},          // only one level to 15
        {15, 100, 300, 15, 300, 0},           // refilled by 500, no level
        {3, 200, 0, 3, 200, 0},
        {1, 500, INT32_MAX, 15, 353, 14},     // counted at once, no long loop
        {INT32_MIN, 100, 100, 2, 500, 1},     // a damaged level counts from 1
        {INT32_MIN, 100, 50, 1, 50, 0},
        {INT32_MAX, 100, 1200, 15, 400, 0},   // and from 15 above it
        {1, INT32_MIN, INT32_MAX, 15, 205, 14}, // no overflow on a damaged experience
    };
    for (const Case& c : cases) {
        CUnitStatus status;
        status.level = c.level;
        status.experience = c.experience;
        const int gained = status.GainExperience(c.amount);
        EXPECT_EQ(status.level, c.newLevel) << c.level << " " << c.experience << " +" << c.amount;
        EXPECT_EQ(status.experience, c.newExperience) << c.level << " " << c.experience << " +" << c.amount;
        EXPECT_EQ(gained, c.gained) << c.level << " " << c.experience << " +" << c.amount;
    }
}

TEST(UnitStatus, TalentLevelsKeepOneEntryPerAbility)
{
    CUnitStatus status;
    EXPECT_EQ(status.GetTalentLevel(4), -1);
    status.SetTalentLevel(4, 2);
    status.SetTalentLevel(18, 0);
    status.SetTalentLevel(4, 5);
    EXPECT_EQ(status.abilities, (std::vector<CIdValue>{{4, 5}, {18, 0}}));
    EXPECT_EQ(status.GetTalentLevel(4), 5);
    EXPECT_EQ(status.GetTalentLevel(18), 0) << "level 0 is held, unlike an absent ability";
    EXPECT_EQ(status.GetTalentLevel(-1), -1);

    status.SetTrainedTalent(4, 1);
    status.SetTrainedTalent(4, 3);
    EXPECT_EQ(status.trainedTalents, (std::vector<CIdValue>{{4, 3}}));
    EXPECT_EQ(status.GetTalentLevel(4), 5) << "the trained list is apart";

    status.talents = {{24, 1}};
    EXPECT_TRUE(status.HasAbility(24));
    EXPECT_FALSE(status.HasAbility(4)) << "HasAbility reads only the innate list";
}

TEST(CharaStatus, RemoveItemTakesOnlyTheFirstEntryOfTheSlot)
{
    CCharaStatus status;
    status.items = {{5, 2}, {7, 0}, {9, 2}};
    EXPECT_EQ(status.GetItemInSlot(2), 5);
    EXPECT_EQ(status.GetItemInSlot(3), -1);
    EXPECT_TRUE(status.RemoveItem(2));
    EXPECT_EQ(status.GetItemInSlot(2), 9);
    EXPECT_EQ(status.items, (std::vector<CIdValue>{{7, 0}, {9, 2}}));
    EXPECT_FALSE(status.RemoveItem(1)) << "no entry of slot 1";
    EXPECT_EQ(status.items.size(), 2u);
}

CUnitStatus SampleStatus()
{
    CUnitStatus status;
    status.characterId = 7;
    status.level = 12;
    status.experience = 250;
    status.kills = 31;
    status.morale = 130;
    status.boost.strength = 5;
    status.boost.sp = 44;
    status.consumption.hp = 900;
    status.consumption.jump = 1;
    status.spiritFlags.flags[0] = true;
    status.spiritFlags.flags[16] = true;
    status.statusCounters.counters[0] = 2;
    status.statusCounters.counters[4] = 3;
    status.healWeaponId = 40;
    status.supplyWeaponId = 41;
    status.supportAttacks = 1;
    status.supportDefences = 2;
    status.items = {{0, 1}};
    status.weaponIds = {21, 22, 23};
    return status;
}

TEST(UnitStatus, RecordLayoutIsFixed)
{
    CUnitStatus status = SampleStatus();
    const std::vector<uint8_t> bytes = QLN::Test::Stored(status);
    struct Field {
        size_t offset;
        int value;
        const char* what;
    };
    const Field fields[] = {
        {0, 7, "character id"},   {4, 12, "level"},          {8, 250, "experience"},     {12, 31, "kills"},
        {16, 130, "morale"},      {20, 5, "boost strength"}, {44, 44, "SP used"},        {48, 900, "HP damage"},
        {68, 1, "jump reduction"}, {89, 2, "stun counter"},  {105, 3, "fifth counter"},  {109, 40, "heal weapon"},
        {113, 41, "supply weapon"}, {117, 1, "support attacks"}, {121, 2, "support defences"},
        {125, 1, "item count"},   {129, 0, "item id"},       {133, 1, "slot number"},    {137, 3, "weapon count"},
        {141, 21, "first weapon"}, {149, 23, "last weapon"},
    };
    ASSERT_EQ(bytes.size(), 153u);
    for (const Field& field : fields) EXPECT_EQ(IntAt(bytes, field.offset), field.value) << field.what;
    for (size_t flag = 0; flag < 17; ++flag) EXPECT_EQ(bytes[72 + flag], flag == 0 || flag == 16 ? 1 : 0) << flag;
}

TEST(UnitStatus, RecordRoundTripsAndRefusesDamage)
{
    CUnitStatus stored = SampleStatus();
    const std::vector<uint8_t> bytes = QLN::Test::Stored(stored);

    CUnitStatus loaded;
    loaded.items = {{9, 9}};
    ASSERT_TRUE(QLN::Test::LoadInto(loaded, bytes));
    EXPECT_EQ(QLN::Test::Stored(loaded), bytes);
    EXPECT_EQ(loaded.items, stored.items) << "the list is emptied before it is filled";

    for (size_t length = 0; length < bytes.size(); ++length) {
        CUnitStatus truncated;
        EXPECT_FALSE(QLN::Test::LoadInto(truncated, std::vector<uint8_t>(bytes.begin(), bytes.begin() + length))) << length;
    }
    for (int badCount : {-1, 0x10000000}) {
        std::vector<uint8_t> damaged = bytes;
        QLN::Test::PutIntAt(damaged, 125, badCount);
        CUnitStatus status;
        EXPECT_FALSE(QLN::Test::LoadInto(status, damaged)) << "item count " << badCount;
    }
}

TEST(UnitStatus, LoadedMoraleIsPulledIntoItsRange)
{
    for (int stored : {10, 200}) {
        CUnitStatus status = SampleStatus();
        std::vector<uint8_t> bytes = QLN::Test::Stored(status);
        QLN::Test::PutIntAt(bytes, 16, stored);
        ASSERT_TRUE(QLN::Test::LoadInto(status, bytes));
        EXPECT_EQ(status.morale, stored < 100 ? 50 : 150);
    }
}

} // namespace

namespace {

TEST(CharaStatusItems, RemovalsTakeTheFirstEntryAndSayWhetherThereWasOne)
{
    struct Case {
        const char* name;
        bool byId;
        int operand;
        bool removed;
        std::vector<CIdValue> left;
    };
    const std::vector<CIdValue> held{{5, 0}, {7, 1}, {5, 1}, {9, 3}};
    const Case cases[] = {
        {"slot 1 takes its first entry", false, 1, true, {{5, 0}, {5, 1}, {9, 3}}},
        {"an empty slot", false, 2, false, held},
        {"item 5 takes its first copy", true, 5, true, {{7, 1}, {5, 1}, {9, 3}}},
        {"an item not held", true, 8, false, held},
    };
    for (const Case& test : cases) {
        CCharaStatus status;
        status.items = held;
        EXPECT_EQ(test.byId ? status.RemoveItemById(test.operand) : status.RemoveItem(test.operand), test.removed)
            << test.name;
        EXPECT_EQ(status.items, test.left) << test.name;
    }
    CCharaStatus status;
    status.items = held;
    EXPECT_EQ(status.GetItemInSlot(1), 7);
    EXPECT_EQ(status.GetItemInSlot(2), -1);
    status.AddItem(4, 2);
    EXPECT_EQ(status.items.back(), CIdValue(4, 2));
}

// Each list walks with a cursor of its own, so a walk in progress over one
// list survives the searches of the others; a search leaves its cursor on
// the entry it found, or past the end.
TEST(CharaStatusCursors, EachSearchStepsTheCursorOfItsOwnList)
{
    struct Case {
        const char* what;
        std::function<void(const CUnitStatus&)> search;
        CListCursor CCharaStatus::*cursor;
        int endsAt;
    };
    const Case cases[] = {
        {"a talent found", [](const CUnitStatus& s) { EXPECT_TRUE(s.HasAbility(5)); }, &CCharaStatus::talentCursor, 1},
        {"a talent missing", [](const CUnitStatus& s) { EXPECT_FALSE(s.HasAbility(6)); }, &CCharaStatus::talentCursor, 2},
        {"a summed level", [](const CUnitStatus& s) { EXPECT_EQ(s.GetTalentLevel(3), 3); }, &CCharaStatus::abilityCursor, 3},
        {"a slot's item", [](const CUnitStatus& s) { EXPECT_EQ(s.GetItemInSlot(1), 2); }, &CCharaStatus::itemCursor, 1},
    };
    CListCursor CCharaStatus::*const cursors[] = {&CCharaStatus::talentCursor, &CCharaStatus::abilityCursor,
                                                  &CCharaStatus::itemCursor, &CCharaStatus::weaponCursor};
    CUnitStatus status;
    status.talents = {{3, 1}, {5, 2}};
    status.abilities = {{3, 1}, {9, 1}, {3, 2}};
    status.items = {{0, 0}, {2, 1}};
    status.weaponIds = {11, 12};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto cursor : cursors) (status.*cursor).Begin();
        c.search(status);
        for (auto cursor : cursors)
            EXPECT_EQ((status.*cursor).GetIndex(), cursor == c.cursor ? c.endsAt : 0) << "another list's cursor moved";
    }
}

} // namespace
