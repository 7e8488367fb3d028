// Transfers between a progress record and a unit status: the upgrade
// arithmetic, the capped trained gains, the round trip the intermission
// relies on, and the save record's layout and range checks.
#include <gtest/gtest.h>

#include "database/chara_progress.h"

namespace {

using namespace QLN;

TEST(CharaProgress, DefaultsAreANewCharacter)
{
    const CCharaProgress progress;
    EXPECT_EQ(progress.characterId, -1);
    EXPECT_EQ(progress.level, 1);
    EXPECT_EQ(progress.experience, 500);
    EXPECT_EQ(progress.kills, 0);
    EXPECT_EQ(progress.weaponUpgradeLevel, 0);
}

// Each upgrade level adds a share of the base value: 5 % for HP, toughness and quick, and 10 % for
// EN. The result is truncated toward zero. For example, 333 toughness at level 1 gains 16.65,
// truncated to 16, for 349. The sum is held within int range.
TEST(CharaProgress, UpgradeLevelsRaiseBattleValuesTruncating)
{
    struct Case {
        // upgradeLevels has the same type as the battle stats, so one pointer to member selects
        // the same stat in both.
        int CBattleStats::*value;
        int base;
        int level;
        int expected;
        const char* what;
    };
    const Case cases[] = {
        {&CBattleStats::hp, 1000, 3, 1150, "HP 5 % a level"},
        {&CBattleStats::en, 100, 3, 130, "EN 10 % a level"},
        {&CBattleStats::hp, 1001, 3, 1151, "150.15 truncated"},
        {&CBattleStats::tough, 333, 1, 349, "16.65 truncated"},
        {&CBattleStats::quick, 55, 10, 82, "27.5 truncated"},
        {&CBattleStats::hp, -1001, 3, -1151, "toward zero below zero too"},
        {&CBattleStats::move, 5, 10, 5, "move has no upgrade"},
        {&CBattleStats::hp, 2000000000, 10, 2147483647, "held within the int range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUnitStatus status;
        status.battle.*c.value = c.base;
        CCharaProgress progress;
        progress.upgradeLevels.*c.value = c.level;
        progress.ApplyTrainingTo(status);
        EXPECT_EQ(status.battle.*c.value, c.expected);
    }
}

// Trained gains are added up to a cap of 400, and a value already above 400 is pulled down to it.
// SP ignores its trained gain.
TEST(CharaProgress, TrainedGainsAreCappedAndSpIsNotTrained)
{
    CUnitStatus status;
    status.fund.strength = 395;
    status.fund.skill = 450;
    status.fund.sp = 60;
    CCharaProgress progress;
    progress.trainedGains.strength = 10;
    progress.trainedGains.skill = 1;
    progress.trainedGains.sp = 30;
    progress.ApplyTrainingTo(status);
    EXPECT_EQ(status.fund.strength, 400);
    EXPECT_EQ(status.fund.skill, 400) << "a value above the cap drops to it";
    EXPECT_EQ(status.fund.sp, 60);
}

// Ability 4 ends at the trained level 5, not at 1 and not as a second entry, and ability 18 is
// added after it.
TEST(CharaProgress, TrainedAbilitiesJoinTheAbilityLevelList)
{
    CUnitStatus status;
    status.SetTalentLevel(4, 1);
    CCharaProgress progress;
    progress.trainedAbilities = {{4, 5}, {18, 2}};
    progress.ApplyTrainingTo(status);
    EXPECT_EQ(status.abilities, (std::vector<CIdValue>{{4, 5}, {18, 2}}));
}

// ApplyLevelTo appends the record's items to the unit's items instead of replacing them.
TEST(CharaProgress, LevelTransfersMoveTheHeldItems)
{
    CCharaProgress progress;
    progress.level = 6;
    progress.experience = 120;
    progress.kills = 9;
    progress.items = {{0, 2}};
    CUnitStatus status;
    status.items = {{0, 0}};
    progress.ApplyLevelTo(status);
    EXPECT_EQ(status.level, 6);
    EXPECT_EQ(status.experience, 120);
    EXPECT_EQ(status.kills, 9);
    EXPECT_EQ(status.items, (std::vector<CIdValue>{{0, 0}, {0, 2}})) << "appended";

    status.level = 7;
    // The copy is taken so that the later call to TakeLevelFromUnit can be compared against the
    // same starting record.
    CCharaProgress taken = progress;
    taken.TakeFromUnit(status);
    EXPECT_EQ(taken.level, 7);
    EXPECT_EQ(taken.items, status.items);
    taken.TakeLevelFromUnit(status);
    EXPECT_TRUE(taken.items.empty()) << "TakeLevelFromUnit drops the held items";
}

// CopyToUnit stores the training alongside the statistics without applying it.
// TakeTrainingFromUnit must then give back every trained value unchanged.
TEST(CharaProgress, CopyToUnitThenTakeTrainingReturnsEveryTrainedValue)
{
    CCharaProgress progress;
    progress.characterId = 3;
    progress.trainedGains = [] {
        CFundStats gains;
        gains.strength = 1, gains.magic = 2, gains.hit = 3, gains.avoid = 4, gains.defence = 5, gains.skill = 6;
        gains.sp = 7;
        return gains;
    }();
    progress.upgradeLevels.hp = 10;
    progress.upgradeLevels.en = 9;
    progress.upgradeLevels.tough = 8;
    progress.upgradeLevels.quick = 7;
    progress.weaponUpgradeLevel = 5;
    progress.trainedAbilities = {{4, 3}, {18, 1}};
    progress.items = {{0, 1}, {0, 2}};

    CUnitStatus status;
    status.fund.strength = 100;
    progress.CopyToUnit(status);
    EXPECT_EQ(status.GetStrength(), 100) << "kept aside, not added to the statistics";
    EXPECT_EQ(status.GetSp(), 0) << "no SP used";

    CCharaProgress back;
    back.TakeTrainingFromUnit(status);
    EXPECT_EQ(back.trainedGains, progress.trainedGains);
    EXPECT_EQ(back.upgradeLevels, progress.upgradeLevels);
    EXPECT_EQ(back.weaponUpgradeLevel, progress.weaponUpgradeLevel);
    EXPECT_EQ(back.trainedAbilities, progress.trainedAbilities);
    EXPECT_EQ(back.items, progress.items);
}

TEST(CharaProgress, LevelsOutsideTheirRangeAreInvalid)
{
    struct Case {
        // A captureless lambda converts to a plain function pointer, so each case can carry its
        // own change to a default record.
        void (*spoil)(CCharaProgress&);
        bool valid;
        const char* what;
    };
    const Case cases[] = {
        {[](CCharaProgress&) {}, true, "defaults"},
        {[](CCharaProgress& p) { p.weaponUpgradeLevel = 10, p.upgradeLevels.hp = 10; }, true, "top of the range"},
        {[](CCharaProgress& p) { p.weaponUpgradeLevel = 11; }, false, "weapon upgrade 11"},
        {[](CCharaProgress& p) { p.weaponUpgradeLevel = -1; }, false, "weapon upgrade -1"},
        {[](CCharaProgress& p) { p.upgradeLevels.en = 11; }, false, "EN level 11"},
        {[](CCharaProgress& p) { p.upgradeLevels.jump = -1; }, false, "jump level -1"},
    };
    for (const Case& c : cases) {
        CCharaProgress progress;
        c.spoil(progress);
        // Weapon and upgrade levels are valid only within 0..10 at both ends.
        EXPECT_EQ(progress.HasValidLevels(), c.valid) << c.what;
    }
}

} // namespace
