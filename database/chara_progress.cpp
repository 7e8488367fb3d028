// A character's progress: the save record and the transfers with a unit.
#include "database/chara_progress.h"

#include "database/stat_level_cost.h"

namespace QLN {
namespace {

// The range includes MaxUpgradeLevel: 10 passes and 11 fails.
bool IsUpgradeLevel(int level) { return level >= 0 && level <= MaxUpgradeLevel; }

} // namespace

void CCharaProgress::Serialize(CSerializerBase& serializer)
{
    // This field order is the save layout: four ints, the gains, the upgrade levels, the weapon
    // level, then the two lists.
    for (int* field : {&characterId, &level, &experience, &kills}) serializer.SerializeInt(*field);
    trainedGains.Serialize(serializer);
    upgradeLevels.Serialize(serializer);
    serializer.SerializeInt(weaponUpgradeLevel);
    SerializeIdValues(serializer, trainedAbilities);
    SerializeIdValues(serializer, items);
    // The check runs only on load, after every field has been read; the failure makes
    // CCampaign::Serialize drop the campaign it was reading.
    if (!serializer.IsStoring() && !HasValidLevels()) serializer.SetFailed();
}

bool CCharaProgress::HasValidLevels() const
{
    const CBattleStats& up = upgradeLevels;
    // Move and jump are checked here, although ApplyTrainingTo converts only HP, EN, toughness and
    // quickness.
    for (int upgrade : {weaponUpgradeLevel, up.hp, up.en, up.tough, up.quick, up.move, up.jump})
        if (!IsUpgradeLevel(upgrade)) return false;
    return true;
}

void CCharaProgress::ApplyLevelTo(CUnitStatus& status) const
{
    status.level = level;
    status.experience = experience;
    status.kills = kills;
    // The items are appended after any items already in the status, not put in their place.
    status.items.insert(status.items.end(), items.begin(), items.end());
}

void CCharaProgress::ApplyTrainingTo(CUnitStatus& status) const
{
    ApplyLevelTo(status);
    CFundStats& fund = status.fund;
    // Each trained gain is combined with the base value through CappedStat.
    fund.strength = CappedStat(fund.strength, trainedGains.strength);
    fund.magic = CappedStat(fund.magic, trainedGains.magic);
    fund.hit = CappedStat(fund.hit, trainedGains.hit);
    fund.avoid = CappedStat(fund.avoid, trainedGains.avoid);
    fund.defence = CappedStat(fund.defence, trainedGains.defence);
    fund.skill = CappedStat(fund.skill, trainedGains.skill);
    CBattleStats& battle = status.battle;
    // StatLevelValue turns the base value and the upgrade level into the stat through that stat's
    // own table.
    battle.hp = StatLevelValue(battle.hp, upgradeLevels.hp, StatLevelHp);
    battle.en = StatLevelValue(battle.en, upgradeLevels.en, StatLevelEn);
    battle.tough = StatLevelValue(battle.tough, upgradeLevels.tough, StatLevelTough);
    battle.quick = StatLevelValue(battle.quick, upgradeLevels.quick, StatLevelQuick);
    // SetTalentLevel overwrites the first matching entry, so a trained level replaces a learned
    // level even when it is lower.
    for (const CIdValue& ability : trainedAbilities) status.SetTalentLevel(ability.id, ability.value);
}

void CCharaProgress::CopyToUnit(CUnitStatus& status) const
{
    ApplyLevelTo(status);
    status.trainedGains = trainedGains;
    status.upgradeLevels = upgradeLevels;
    status.weaponUpgradeLevel = weaponUpgradeLevel;
    // The abilities go to the trained list, not the ability list, so TakeTrainingFromUnit reads
    // them back unchanged.
    for (const CIdValue& ability : trainedAbilities) status.SetTrainedTalent(ability.id, ability.value);
}

void CCharaProgress::TakeLevelFromUnit(const CUnitStatus& status)
{
    level = status.level;
    experience = status.experience;
    kills = status.kills;
    // A record taken this way holds no items until TakeFromUnit or TakeTrainingFromUnit fills them
    // again.
    items.clear();
}

void CCharaProgress::TakeFromUnit(const CUnitStatus& status)
{
    TakeLevelFromUnit(status);
    items = status.items;
}

void CCharaProgress::TakeTrainingFromUnit(const CUnitStatus& status)
{
    // Level, experience and kills are left as they are.
    trainedGains = status.trainedGains;
    upgradeLevels = status.upgradeLevels;
    weaponUpgradeLevel = status.weaponUpgradeLevel;
    trainedAbilities = status.trainedTalents;
    items = status.items;
}

} // namespace QLN
