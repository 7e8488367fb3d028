// Unit set-up from the fixture characters and growth tables: the values at
// a level, a level-up that applies only what lies above the old level, the
// weapon list kept for negative levels, the progress's training, and unknown
// ids that leave the status alone.
#include <gtest/gtest.h>

#include "database/chara_registry.h"
#include "test_names.h"

namespace {

using namespace QLN;
using namespace QLN::Test;

enum Spirit { Fireball = 0, Hit = 6, Acc = 8, Guts = 12 };
enum Ability { FundPower = 3, Counter = 4, GuardAbility = 10, SpUp = 18, MagicBarrierC = 24 };

class CharaRegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterFixtureNames();
        LoadCharaFile(registry, "chara.xml");
        LoadGrowthFile(registry, "growth.xml");
    }

    // A fresh unit of the hero at the level, built the way a battle spawns it.
    CUnitStatus HeroAt(int level) const
    {
        CUnitStatus status;
        status.level = level;
        CCharaProgress progress;
        progress.level = level;
        EXPECT_TRUE(registry.SetupUnit(status, Hero, progress, 0));
        return status;
    }

    CCharaRegistry registry;
};

TEST_F(CharaRegistryTest, FreshUnitGrowsUpToItsLevel)
{
    // The hero's table gives +1 to everything at level 1, then strength +10,
    // sp +5 per level from 2 to 8; base strength 140, sp 80.
    struct Case {
        int level;
        int strength;
        int sp;
    };
    const Case cases[] = {{1, 141, 81}, {2, 151, 86}, {5, 181, 101}, {8, 211, 116}, {10, 211, 116}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const CUnitStatus status = HeroAt(c.level);
        EXPECT_EQ(status.fund.strength, c.strength);
        EXPECT_EQ(status.fund.sp, c.sp);
        EXPECT_EQ(status.level, c.level) << "the level comes from the progress record";
    }
}

TEST_F(CharaRegistryTest, LevelOneTakesLevelOneEntriesOnly)
{
    const CUnitStatus status = HeroAt(1);
    EXPECT_EQ(status.fund.magic, 61);
    EXPECT_EQ(status.spiritSlots[0], CIdValue(Hit, 15));
    EXPECT_EQ(status.spiritSlots[1], CIdValue()) << "the level-3 slot is not learned";
    EXPECT_EQ(status.GetTalentLevel(GuardAbility), 0);
    EXPECT_EQ(status.GetTalentLevel(SpUp), -1);
}

TEST_F(CharaRegistryTest, FreshUnitTakesTheRecord)
{
    const CUnitStatus status = HeroAt(1);
    EXPECT_EQ(status.characterId, Hero);
    EXPECT_EQ(status.mapSymbolId, SymHero);
    EXPECT_EQ(status.bgmId, 1);
    EXPECT_EQ(status.nature, 3);
    EXPECT_EQ(status.penalty, -1);
    EXPECT_EQ(status.fp, 30);
    EXPECT_EQ(status.battle.hp, 3200);
    EXPECT_EQ(status.weaponIds, (std::vector<int>{Sword, Bow}));
    EXPECT_EQ(status.weaponCost, 1);
    EXPECT_EQ(status.itemCount, 2);
    EXPECT_EQ(status.skillLevels[0], 9);
    EXPECT_TRUE(status.HasAbility(MagicBarrierC));
    EXPECT_EQ(status.GetTalentLevel(MagicBarrierC), -1) << "a talent is only in the innate list";
}

TEST_F(CharaRegistryTest, LevelUpAppliesOnlyTheNewLevels)
{
    CUnitStatus status = HeroAt(5);
    ASSERT_EQ(status.fund.strength, 181);
    EXPECT_EQ(status.GetTalentLevel(Counter), 2);
    EXPECT_EQ(status.GetTalentLevel(FundPower), 1);
    status.spiritSlots[0] = CIdValue(); // a level-1 slot must not come back
    status.weaponIds = {Staff};         // nor the record's weapons

    status.level = 7;
    ASSERT_TRUE(registry.SetupUnit(status, Hero, CCharaProgress(), 5));
    EXPECT_EQ(status.fund.strength, 201) << "levels 6 and 7, once each";
    EXPECT_EQ(status.fund.sp, 111);
    EXPECT_EQ(status.spiritSlots[0], CIdValue());
    EXPECT_EQ(status.spiritSlots[2], CIdValue(Acc, 15));
    EXPECT_EQ(status.spiritSlots[3], CIdValue(Guts, 30));
    EXPECT_EQ(status.spiritSlots[4], CIdValue()) << "learned at 12";
    EXPECT_EQ(status.GetTalentLevel(Counter), 4) << "the level-6 entry replaces the level";
    EXPECT_EQ(status.abilities.size(), 4u) << "one entry per ability";
    EXPECT_EQ(status.weaponIds, (std::vector<int>{Staff}));
    EXPECT_EQ(status.level, 7) << "a level-up does not take the progress's level";
}

TEST_F(CharaRegistryTest, NegativeFromLevelKeepsTheWeaponList)
{
    CUnitStatus status;
    status.weaponIds = {Staff};
    ASSERT_TRUE(registry.SetupUnit(status, Hero, CCharaProgress(), -1));
    EXPECT_EQ(status.weaponIds, (std::vector<int>{Staff}));
    EXPECT_EQ(status.battle.hp, 3200) << "everything else is copied";
}

TEST_F(CharaRegistryTest, SetupAppliesTheProgressTraining)
{
    CCharaProgress progress;
    progress.level = 2;
    progress.trainedGains.strength = 300;
    progress.trainedGains.magic = 4;
    progress.upgradeLevels.hp = 2;
    progress.trainedAbilities = {{Counter, 7}};
    progress.items = {{0, 1}};
    CUnitStatus status;
    ASSERT_TRUE(registry.SetupUnit(status, Hero, progress, 0));
    EXPECT_EQ(status.fund.strength, 400) << "140 + 300 capped, growth stays capped";
    EXPECT_EQ(status.fund.magic, 60 + 4 + 1 + 5);
    EXPECT_EQ(status.battle.hp, 3520) << "3200 + 10 %";
    EXPECT_EQ(status.GetTalentLevel(Counter), 7);
    EXPECT_EQ(status.items, progress.items);
}

// A level bought in training stands against the growth: the unit has the
// higher of the level learned and the level trained, built at its level or
// risen to it (the hero learns COUNTER 2 at level 5 and 4 at level 6).
TEST_F(CharaRegistryTest, ATrainedLevelIsNotLoweredByTheGrowth)
{
    struct Case {
        int level;
        int trained;
        int risenTo;   // a level-up after the set-up; the level itself when none
        int expected;
    };
    const Case cases[] = {{5, 3, 5, 3}, {7, 3, 7, 4}, {7, 7, 7, 7}, {5, 3, 6, 4}, {5, 7, 7, 7}};
    for (const Case& c : cases) {
        CCharaProgress progress;
        progress.level = c.level;
        progress.trainedAbilities = {{Counter, c.trained}};
        CUnitStatus status;
        ASSERT_TRUE(registry.SetupUnit(status, Hero, progress, 0));
        status.level = c.risenTo;
        if (c.risenTo > c.level) ASSERT_TRUE(registry.SetupUnit(status, Hero, progress, c.level));
        EXPECT_EQ(status.GetTalentLevel(Counter), c.expected) << "level " << c.level << " trained " << c.trained
                                                               << " risen to " << c.risenTo;
    }
}

TEST_F(CharaRegistryTest, SetupFromProgressKeepsTrainingAside)
{
    CCharaProgress progress;
    progress.level = 3;
    progress.trainedGains.strength = 12;
    progress.upgradeLevels.hp = 4;
    progress.weaponUpgradeLevel = 6;
    progress.trainedAbilities = {{Counter, 3}};
    CUnitStatus status;
    ASSERT_TRUE(registry.SetupUnitFromProgress(status, Hero, progress));
    EXPECT_EQ(status.fund.strength, 161) << "record and growth only";
    EXPECT_EQ(status.battle.hp, 3200);
    EXPECT_EQ(status.fund.sp, 91) << "sp grows as with a fresh unit while no SP is used";
    EXPECT_EQ(status.spiritSlots[1], CIdValue(Fireball, 40));
    EXPECT_EQ(status.trainedGains.strength, 12);
    EXPECT_EQ(status.upgradeLevels.hp, 4);
    EXPECT_EQ(status.weaponUpgradeLevel, 6);
    EXPECT_EQ(status.trainedTalents, progress.trainedAbilities);
    EXPECT_EQ(status.GetTalentLevel(Counter), -1) << "trained abilities stay in their own list";
    EXPECT_EQ(status.GetStrength(), status.fund.strength) << "boost untouched";
}

TEST_F(CharaRegistryTest, UnknownCharacterLeavesTheStatusAlone)
{
    for (int unknownId : {-2, 99}) {
        CUnitStatus status;
        status.level = 4;
        status.weaponIds = {Staff};
        EXPECT_FALSE(registry.SetupUnit(status, unknownId, CCharaProgress(), 0));
        EXPECT_FALSE(registry.SetupUnitFromProgress(status, unknownId, CCharaProgress()));
        EXPECT_EQ(status.characterId, -1);
        EXPECT_EQ(status.level, 4);
        EXPECT_EQ(status.weaponIds, (std::vector<int>{Staff}));
        EXPECT_EQ(status.fund.strength, 0);
    }
    EXPECT_EQ(registry.FindGrowthTable(15), nullptr);
    EXPECT_EQ(registry.FindGrowthTable(-1), nullptr);
}

} // namespace
