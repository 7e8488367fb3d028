// The spirit commands over their ids: which flag each raises, the SP and
// target checks, what the other commands change, whom they target, their
// names, and ids without an object.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "database/ability_effects.h"
#include "database/spirit_registry.h"
#include "fake_battle.h"
#include "platform/text_codec.h"

namespace {

using namespace QLN;
using QLN::Test::FakeBattle;
using QLN::Test::FakeUnit;

// Ids 0 through 32. The name table holds one more slot, for -1.
constexpr int SpiritCount = 33;

// The base status of every case is HP 1000, move 5, jump 2 and SP 100. Damage, used SP and flags
// keep the status defaults unless a case sets them.
FakeUnit MakeUnit()
{
    FakeUnit unit;
    unit.status.battle.hp = 1000;
    unit.status.battle.move = 5;
    unit.status.battle.jump = 2;
    unit.status.fund.sp = 100;
    return unit;
}

// The user check passes the cost and true as the last CanUse argument. The target check passes
// cost 0 and false.
class SpiritRegistry : public ::testing::Test {
protected:
    SpiritRegistry() { registry.Build(); }

    // Both checks use the one FakeBattle of the fixture, so no case depends on battle state of its
    // own.
    bool UserCheck(const FakeUnit& unit, int cost, int id) { return registry.CanUse(unit, cost, battle, id, true); }
    bool TargetCheck(const FakeUnit& unit, int id) { return registry.CanUse(unit, 0, battle, id, false); }

    CSpiritRegistry registry;
    FakeBattle battle;
};

// Lists the indexes of every raised flag, so a case that compares with one flag also catches a
// command that raises more than one.
std::vector<int> SetFlags(const CUnitStatus& status)
{
    std::vector<int> flags;
    for (int flag = 0; flag < CSpiritFlags::Count; ++flag)
        if (status.spiritFlags.flags[flag]) flags.push_back(flag);
    return flags;
}

TEST_F(SpiritRegistry, FlagCommandsRaiseTheirFlagAndAreRefusedWhileItIsSet)
{
    struct Case {
        int id;
        int flag;
    };
    // Pairs of spirit id and flag. Ids 6 and 7 share flag 6, 10 and 11 share 9, 27 and 28 share
    // 14, and 29 and 30 share 15. Ids 12 to 19, 23, 24, 26 and 32 are not in this table.
    const Case cases[] = {
        {0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 6},   {8, 7},   {9, 8},   {10, 9},
        {11, 9},  {20, 11}, {21, 12}, {22, 13}, {25, 10}, {27, 14}, {28, 14}, {29, 15}, {30, 15}, {31, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spirit " << c.id);
        FakeUnit unit = MakeUnit();
        EXPECT_TRUE(UserCheck(unit, 40, c.id));
        EXPECT_TRUE(TargetCheck(unit, c.id));
        // Apply gets a cost of 40 but must leave used SP at 0; only the checks look at the cost.
        registry.Apply(unit.status, 40, c.id);
        EXPECT_EQ(SetFlags(unit.status), std::vector<int>{c.flag});
        EXPECT_EQ(unit.status.boost.sp, 0) << "Apply charges no SP";
        // Once the flag is up, both the user check and the target check refuse the same command
        // again.
        EXPECT_FALSE(UserCheck(unit, 40, c.id));
        EXPECT_FALSE(TargetCheck(unit, c.id));
    }
}

TEST_F(SpiritRegistry, CommandsSharingAFlagRefuseEachOther)
{
    struct Case {
        int first;
        int second;
        const char* what;
    };
    // Each pair shares one flag in the table above. The first command raises it, and the second,
    // checked as target, is then refused.
    const Case cases[] = {
        {Spirit::HIT, Spirit::SYNC, "感応 on an ally under 必中"},
        {Spirit::AWAKE, Spirit::AGAIN, "再動 on an ally under 覚醒"},
        {Spirit::FORTUNE, Spirit::BLESS, "祝福 on an ally under 幸運"},
        {Spirit::CHEER, Spirit::EFFORT, "努力 under 応援"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeUnit unit = MakeUnit();
        registry.Apply(unit.status, 0, c.first);
        EXPECT_FALSE(TargetCheck(unit, c.second));
    }
}

TEST_F(SpiritRegistry, EveryCommandAsksTheUserForItsCost)
{
    for (int id = 0; id < SpiritCount; ++id) {
        SCOPED_TRACE(testing::Message() << "spirit " << id);
        FakeUnit unit = MakeUnit();
        unit.status.consumption.hp = 100; // hurt, so the heals may be used
        unit.status.boost.sp = 60;        // 40 SP left
        // 60 of the 100 SP are used, so 40 remain: a cost of 40 passes and 41 fails for every id,
        // whatever the command's own tests.
        EXPECT_TRUE(UserCheck(unit, 40, id));
        EXPECT_FALSE(UserCheck(unit, 41, id));
    }
}

TEST_F(SpiritRegistry, ApplyChangesTheTargetStatus)
{
    struct Case {
        int id;
        const char* what;
        std::function<void(CUnitStatus&)> before;
        std::function<void(const CUnitStatus&)> expect;
    };
    // GUTS heals 30 % of base HP 1000, which is 300: 800 goes to 500, and 200 stops at 0. With
    // base 1005, 30 % is 301.5, truncated to 301, so 800 goes to 499. HOPE lowers used SP 80 to 30
    // and 30 to 0. POWER takes morale 145 to 150, ENCOURAGE takes 100 to 110, and WEAK takes 55 to
    // 50. JUMP clears a reduction of 1 and lifts jump 2 to 3.
    const Case cases[] = {
        {Spirit::GUTS, "30 % heal of damage 800", [](CUnitStatus& s) { s.consumption.hp = 800; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.consumption.hp, 500); }},
        {Spirit::GUTS, "30 % heal of damage 200", [](CUnitStatus& s) { s.consumption.hp = 200; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.consumption.hp, 0); }},
        {Spirit::GUTS, "30 % of base HP 1005 truncates", [](CUnitStatus& s) { s.battle.hp = 1005, s.consumption.hp = 800; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.consumption.hp, 499); }},
        {Spirit::TRUST, "30 % heal of damage 800", [](CUnitStatus& s) { s.consumption.hp = 800; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.consumption.hp, 500); }},
        {Spirit::VERYGUTS, "full heal", [](CUnitStatus& s) { s.consumption.hp = 999; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.consumption.hp, 0); }},
        {Spirit::FRIEND, "full heal", [](CUnitStatus& s) { s.consumption.hp = 999; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.consumption.hp, 0); }},
        {Spirit::HOPE, "30 SP used", [](CUnitStatus& s) { s.boost.sp = 30; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.boost.sp, 0); }},
        {Spirit::HOPE, "80 SP used", [](CUnitStatus& s) { s.boost.sp = 80; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.boost.sp, 30); }},
        {Spirit::POWER, "morale 145", [](CUnitStatus& s) { s.morale = 145; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.morale, 150); }},
        {Spirit::ENCOURAGE, "morale 100", [](CUnitStatus& s) { s.morale = 100; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.morale, 110); }},
        {Spirit::WEAK, "morale 55", [](CUnitStatus& s) { s.morale = 55; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.morale, 50); }},
        {Spirit::PRAY, "five counters", [](CUnitStatus& s) { s.statusCounters.counters = {1, 2, 3, 4, 5}; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.statusCounters.counters, (std::array<int, 5>{})); }},
        {Spirit::JUMP, "jump reduction 1", [](CUnitStatus& s) { s.consumption.jump = 1; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.consumption.jump, 0); }},
        {Spirit::JUMP, "jump past base", [](CUnitStatus&) {},
         [](const CUnitStatus& s) { EXPECT_EQ(s.GetJump(), 3); }},
        {Spirit::JUMP, "a current jump still negative takes the reduction to base",
         [](CUnitStatus& s) { s.battle.jump = 0, s.consumption.jump = 5; },
         [](const CUnitStatus& s) { EXPECT_EQ(s.consumption.jump, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spirit " << c.id << ": " << c.what);
        FakeUnit unit = MakeUnit();
        c.before(unit.status);
        // Every case passes cost 40, which must not change what the command does to the status.
        registry.Apply(unit.status, 40, c.id);
        c.expect(unit.status);
    }
}

TEST_F(SpiritRegistry, SupplyAndSpyChangeNothing)
{
    // Both ids must leave damage, EN, used SP and flags exactly as they were set.
    for (int id : {Spirit::SUPPLY, Spirit::SPY}) {
        FakeUnit unit = MakeUnit();
        unit.status.consumption.hp = 300;
        unit.status.consumption.en = 20;
        unit.status.boost.sp = 10;
        registry.Apply(unit.status, 40, id);
        EXPECT_EQ(unit.status.consumption.hp, 300);
        EXPECT_EQ(unit.status.consumption.en, 20);
        EXPECT_EQ(unit.status.boost.sp, 10);
        EXPECT_TRUE(SetFlags(unit.status).empty());
    }
}

TEST_F(SpiritRegistry, MiracleLiftsLimitsRaisesMoraleAndSevenFlags)
{
    FakeUnit unit = MakeUnit();
    unit.status.consumption.move = 2;
    unit.status.morale = 100;
    // From move 5 with 2 consumed, 3 remain, and +3 gives 6. Jump goes from 2 to 3 and morale from
    // 100 to 110. The seven flags are those of ids 0, 2, 6, 8, 9, 27 and 29 in the first table.
    registry.Apply(unit.status, 70, Spirit::MIRACLE);
    EXPECT_EQ(unit.status.GetMove(), 6) << "move + 3 from the reduced 3";
    EXPECT_EQ(unit.status.GetJump(), 3);
    EXPECT_EQ(unit.status.morale, 110);
    EXPECT_EQ(SetFlags(unit.status), (std::vector<int>{0, 2, 6, 7, 8, 14, 15}));
    EXPECT_TRUE(UserCheck(unit, 70, Spirit::MIRACLE)) << "奇跡 has no flag of its own to refuse it";
}

TEST_F(SpiritRegistry, HealsNeedAWound)
{
    struct Case {
        int id;
        bool user;
        bool allowedAtFullHp;
    };
    // With no damage, every heal is refused except TRUST on its user. One point of damage lets
    // every case through.
    const Case cases[] = {
        {Spirit::GUTS, true, false},     {Spirit::VERYGUTS, true, false}, {Spirit::FRIEND, true, false},
        {Spirit::FRIEND, false, false},  {Spirit::TRUST, true, true},     {Spirit::TRUST, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spirit " << c.id << (c.user ? " user" : " target"));
        FakeUnit unit = MakeUnit();
        EXPECT_EQ(registry.CanUse(unit, 30, battle, c.id, c.user), c.allowedAtFullHp);
        unit.status.consumption.hp = 1;
        EXPECT_TRUE(registry.CanUse(unit, 30, battle, c.id, c.user));
    }
}

TEST_F(SpiritRegistry, WeakSparesDefeatedAndWithdrawnTargets)
{
    struct Case {
        int state;
        bool allowed;
    };
    // States 5 and 7 are refused, while 0 and 6 are allowed. The target's own SP is set to 0 and
    // plays no part.
    for (const Case& c : {Case{0, true}, Case{5, false}, Case{7, false}, Case{6, true}}) {
        FakeUnit target = MakeUnit();
        target.status.fund.sp = 0;
        target.state = c.state;
        EXPECT_EQ(TargetCheck(target, Spirit::WEAK), c.allowed) << "state " << c.state;
    }
}

TEST_F(SpiritRegistry, TargetKindsByIdAndUnknownIdsDoNothing)
{
    // The ids listed target allies, 23 and 24 target enemies, and every other id, including -1 and
    // 33, answers Self.
    const int allies[] = {7, 11, 14, 15, 16, 17, 19, 28, 30, 32};
    for (int id = -1; id <= SpiritCount; ++id) {
        int expected = CSpiritRegistry::Self;
        if (std::find(std::begin(allies), std::end(allies), id) != std::end(allies)) expected = CSpiritRegistry::Ally;
        if (id == 23 || id == 24) expected = CSpiritRegistry::Enemy;
        EXPECT_EQ(CSpiritRegistry::GetTargetKind(id), expected) << "spirit " << id;
    }

    // Ids just outside 0..32 leave the damage of 500 alone, are refused even at cost 0, give value
    // 0 and have no object.
    for (int id : {-1, SpiritCount}) {
        FakeUnit unit = MakeUnit();
        unit.status.consumption.hp = 500;
        registry.Apply(unit.status, 0, id);
        EXPECT_EQ(unit.status.consumption.hp, 500);
        EXPECT_FALSE(UserCheck(unit, 0, id));
        EXPECT_EQ(registry.GetValue(id, 1), 0);
        EXPECT_EQ(registry.Find(id), nullptr);
    }
    // Value index 3 is 0 for every id.
    for (int id = 0; id < SpiritCount; ++id) EXPECT_EQ(registry.GetValue(id, 3), 0) << "spirit " << id;
}

TEST_F(SpiritRegistry, ClearEmptiesTheRegistry)
{
    // Clear leaves no object, and Build after it restores them up to the last id, 32.
    registry.Clear();
    EXPECT_EQ(registry.Find(0), nullptr);
    registry.Build();
    EXPECT_NE(registry.Find(32), nullptr);
}

TEST(SpiritNames, EveryIdHasItsNameAndMinusOneTheEmptySlot)
{
    const char* const names[] = {
        "熱血", "魂", "ひらめき", "不屈", "鉄壁", "集中", "必中", "感応", "加速", "跳躍", "覚醒",
        "再動", "根性", "ド根性", "信頼", "友情", "補給", "期待", "気合", "激励", "狙撃", "直撃",
        "突撃", "偵察", "脱力", "てかげん", "奇跡", "幸運", "祝福", "努力", "応援", "信念", "祈り",
    };
    // 34 slots: 33 names plus the empty slot at -1.
    ASSERT_EQ(SpiritNameTable.size(), 34u);
    EXPECT_EQ(SpiritNameTable.at(-1), "--------");
    for (int id = 0; id < SpiritCount; ++id) EXPECT_EQ(ToUtf8(SpiritNameTable.at(id)), names[id]) << "spirit " << id;
}

TEST(ChargedSpiritCost, ConcentChargesFourFifths)
{
    struct Case {
        int concentLevel; // -1: the unit lacks the ability
        int slotCost;
        int charged;
    };
    // With CONCENT at any level, the charge is four fifths truncated: 40 gives 32, 7 gives 5 (from
    // 5.6), and 0 stays 0. Without the ability the full slot cost is charged.
    const Case cases[] = {{-1, 40, 40}, {0, 40, 32}, {2, 40, 32}, {0, 7, 5}, {0, 0, 0}};
    for (const Case& c : cases) {
        CUnitStatus user;
        if (c.concentLevel >= 0) user.SetTalentLevel(Ability::CONCENT, c.concentLevel);
        EXPECT_EQ(ChargedSpiritCost(user, c.slotCost), c.charged) << "level " << c.concentLevel << ", cost " << c.slotCost;
    }
}

} // namespace
