// The intermission's records built from a campaign: the party in id order
// with its positions, the item holders, the trained values, and the mends
// for records the registry or the item counts do not know.
#include <gtest/gtest.h>

#include "tests/story/intermission/party_world.h"

namespace QLN {
namespace {

using IntermissionTest::PartyWorld;

// Members added as 7, 3 and 12 are listed in id order with positions 1 to 3. Character 5, outside
// the party, gets position 0.
TEST(IntermissionContext, PartyIsListedInIdOrderWithItsPositions)
{
    PartyWorld world;
    world.AddParty({7, 3, 12});
    // False keeps character 5 out of the party list, while it still gets a member.
    world.AddCharacter(5, false);
    world.Build();
    EXPECT_EQ(world.party.partyList, (std::vector<int>{3, 7, 12}));
    for (auto [id, position] : {std::pair{3, 1}, std::pair{7, 2}, std::pair{12, 3}, std::pair{5, 0}}) {
        const CPartyMember* member = world.party.FindMember(id);
        ASSERT_NE(member, nullptr) << id;
        EXPECT_EQ(member->partyPosition, position) << id;
        EXPECT_EQ(member->button.characterId, id);
    }
    EXPECT_EQ(world.party.partyCursor, 3) << "a full walk leaves the cursor at the end";
}

// A member outside the party is still computed: HP 800 with one level gives 840.
TEST(IntermissionContext, MemberOutsideThePartyHasItsValuesComputed)
{
    PartyWorld world;
    world.AddParty({1});
    world.Database().charas.charas[2].battle.hp = 800;
    // The second argument is false, so character 2 is left out of the party list, as character 5
    // is above.
    world.AddCharacter(2, false).upgradeLevels.hp = 1;
    world.Build();
    ASSERT_NE(world.party.FindMember(2), nullptr);
    EXPECT_EQ(world.party.FindMember(2)->status.GetHp(), 840);
    EXPECT_EQ(world.party.partyList, std::vector<int>{1});
}

TEST(IntermissionContext, HoldersAreCountedPerCopy)
{
    PartyWorld world;
    // Character 1 holds two copies of item 4 and character 2 holds one.
    world.AddCharacter(1).items = {{4, 0}, {4, 1}};
    world.AddCharacter(2).items = {{4, 0}, {9, 1}};
    world.Campaign().itemCounts = {{4, 3}, {6, 2}};
    world.Build();
    const CItemStock* counted = world.party.FindItemEntry(4);
    ASSERT_NE(counted, nullptr);
    // The holders are a multiset with one id per copy: {1, 1, 2}. All 3 counted copies of item 4
    // are held, so none is free. Item 6 has a count of 2 and no holder, so both copies are free.
    EXPECT_EQ(counted->holders, (std::multiset<int>{1, 1, 2}));
    EXPECT_EQ(counted->CountFree(), 0);
    ASSERT_NE(world.party.FindItemEntry(6), nullptr);
    EXPECT_EQ(world.party.FindItemEntry(6)->CountFree(), 2);
    // Held but not counted: an entry of its holders, with no free copy.
    const CItemStock* uncounted = world.party.FindItemEntry(9);
    ASSERT_NE(uncounted, nullptr);
    // Item 9 is held but not counted, so its total is taken from its single holder.
    EXPECT_EQ(uncounted->total, 1);
    EXPECT_EQ(uncounted->CountFree(), 0);
}

// The spare values of the records are 0 in every record a build makes,
// whatever the records of the last build held.
TEST(IntermissionContext, SpareValuesAreZeroInEveryBuiltRecord)
{
    PartyWorld world;
    world.AddParty({1, 2});
    world.AddCharacter(1).items = {{4, 0}};
    world.Campaign().itemCounts = {{4, 1}, {6, 2}};
    world.Build();
    // The spare values are set to 5 in the records of the first build; the second build must bring
    // them back to 0.
    for (const auto& [id, member] : world.party.GetMembers()) member->status.spare = 5;
    for (const auto& [id, entry] : world.party.GetItemEntries()) entry->spare = 5;
    world.Build();
    // The rebuild leaves the same two members and the two items 4 and 6.
    ASSERT_EQ(world.party.GetMembers().size(), 2u);
    ASSERT_EQ(world.party.GetItemEntries().size(), 2u);
    for (const auto& [id, member] : world.party.GetMembers()) EXPECT_EQ(member->status.spare, 0) << "member " << id;
    for (const auto& [id, entry] : world.party.GetItemEntries()) EXPECT_EQ(entry->spare, 0) << "item " << id;
}

// Id 40 is in the campaign party and has a progress record. With no character record in the
// database, it gets no member and no place in the party list.
TEST(IntermissionContext, RecordOfAnUnknownCharacterGetsNoMember)
{
    PartyWorld world;
    world.AddParty({1});
    world.Campaign().party.insert(40);
    world.Campaign().GetProgress(40, true);
    world.Build();
    EXPECT_EQ(world.party.FindMember(40), nullptr);
    EXPECT_EQ(world.party.partyList, std::vector<int>{1});
}

// A lookup of an unknown id, and of the selected member while variable 0 is -1 or 99, returns
// null. The sizes at the end show that none of them added a record.
TEST(IntermissionContext, LookupsNeverInsert)
{
    PartyWorld world;
    world.AddParty({1});
    world.Build();
    EXPECT_EQ(world.party.FindMember(99), nullptr);
    EXPECT_EQ(world.party.FindItemEntry(99), nullptr);
    EXPECT_EQ(world.party.GetSelectedMember(), nullptr) << "variable 0 starts at -1";
    world.party.GetVariable(CIntermissionContext::VariableSelected) = 99;
    EXPECT_EQ(world.party.GetSelectedMember(), nullptr);
    world.party.GetVariable(CIntermissionContext::VariableSelected) = 1;
    EXPECT_EQ(world.party.GetSelectedMember(), world.party.FindMember(1));
    EXPECT_EQ(world.party.GetMembers().size(), 1u);
    EXPECT_EQ(world.party.GetItemEntries().size(), 0u);
}

// ResetVariables sets keys 0 to 5 to -1 and keys 6 and 7 to 0, and it clears the item selection to
// id -1.
TEST(IntermissionContext, ResetVariablesSetsTheScratchValues)
{
    CIntermissionContext context;
    for (int key = 0; key < 8; ++key) context.GetVariable(key) = 42;
    context.ResetVariables();
    for (int key = 0; key < 8; ++key) EXPECT_EQ(context.ReadVariable(key), key <= 5 ? -1 : 0) << key;
    EXPECT_EQ(context.itemSelection, (CIdValue{-1, 0}));
}

// Each case fills a default status through set and reads one value through a pointer to a const
// getter.
struct GetterCase {
    const char* name;
    void (*set)(CPartyStatus&);
    int (CPartyStatus::*getter)() const;
    int expected;
};

// Worked values: HP 1000 with 2 levels at 5 percent is 1100, plus a gain of 30, giving 1130. EN
// 150 with 3 levels at 10 percent is 195. Toughness 33 times 1.05 is 34.65, truncated to 34. Move
// ignores its levels. A 2,000,000,000 base plus 50 percent passes the int range and stops at
// 2147483647.
const GetterCase GetterCases[] = {
    {"HpAddsFivePercentPerLevelAndTheGain",
     [](CPartyStatus& s) { s.battle.hp = 1000, s.upgradeLevels.hp = 2, s.battleGains.hp = 30; }, &CPartyStatus::GetHp,
     1130},
    {"EnAddsTenPercentPerLevel", [](CPartyStatus& s) { s.battle.en = 150, s.upgradeLevels.en = 3; },
     &CPartyStatus::GetEn, 195},
    {"ToughnessTruncates", [](CPartyStatus& s) { s.battle.tough = 33, s.upgradeLevels.tough = 1; },
     &CPartyStatus::GetTough, 34},
    {"QuicknessAddsFivePercentPerLevel", [](CPartyStatus& s) { s.battle.quick = 200, s.upgradeLevels.quick = 10; },
     &CPartyStatus::GetQuick, 300},
    {"MoveIsBasePlusGain", [](CPartyStatus& s) { s.battle.move = 5, s.upgradeLevels.move = 4, s.battleGains.move = 1; },
     &CPartyStatus::GetMove, 6},
    {"StrengthAddsItsTrainedGain", [](CPartyStatus& s) { s.fund.strength = 120, s.trainedGains.strength = 15; },
     &CPartyStatus::GetStrength, 135},
    {"SkillAddsItsTrainedGain", [](CPartyStatus& s) { s.fund.skill = 80, s.trainedGains.skill = 4; },
     &CPartyStatus::GetSkill, 84},
    {"SpHasNoTrainedGain", [](CPartyStatus& s) { s.fund.sp = 60, s.trainedGains.sp = 9; }, &CPartyStatus::GetSp, 60},
    {"BattleDamageIsNotShown", [](CPartyStatus& s) { s.battle.hp = 500, s.consumption.hp = 200; },
     &CPartyStatus::GetHp, 500},
    {"HugeBaseSaturates", [](CPartyStatus& s) { s.battle.hp = 2000000000, s.upgradeLevels.hp = 10; },
     &CPartyStatus::GetHp, 2147483647},
};

// Every case starts from a default-constructed status, so only the fields its set function writes
// count.
TEST(IntermissionContext, GettersAddTheTraining)
{
    for (const GetterCase& test : GetterCases) {
        CPartyStatus status;
        test.set(status);
        EXPECT_EQ((status.*test.getter)(), test.expected) << test.name;
    }
}

// The record's two HP levels and strength gain must be counted once: HP 1100, not 1200, and
// strength 135, not 150.
TEST(IntermissionContext, TrainingFromTheRecordIsAddedOnce)
{
    PartyWorld world;
    CChara& chara = world.Database().charas.charas[1];
    chara.battle.hp = 1000;
    chara.fund.strength = 120;
    CCharaProgress& progress = world.AddCharacter(1);
    progress.upgradeLevels.hp = 2;
    progress.trainedGains.strength = 15;
    world.Build();
    const CPartyStatus& status = world.party.FindMember(1)->status;
    EXPECT_EQ(status.GetHp(), 1100);
    EXPECT_EQ(status.GetStrength(), 135);
}

} // namespace
} // namespace QLN
