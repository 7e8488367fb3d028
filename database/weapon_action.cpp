// The weapon actions by kind: the use tests, the costs of firing, the
// support effects and the upgrade bonus.
#include "database/weapon_action.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "database/ability_effects.h"
#include "database/battle_tables.h"
#include "database/effect_registry.h"

namespace QLN {
namespace {

// One condition kind per status counter; a kind outside 0..Count-1 starts nothing.
constexpr int ConditionKindCount = CStatusCounters::Count;

// boost + gain, held so that base + boost stays at or below 400 and the
// boost at or above 0.
int BoostWithin(int boost, int gain, int base)
{
    int result = SaturatedSum(boost, gain);
    // The room is what StatCap leaves above this base, computed in 64 bits. Base 380, boost 10 and
    // gain 30 give 40, which is cut to 20; a base above the cap gives negative room, and the
    // result then becomes 0.
    const int64_t room = int64_t{StatCap} - base;
    if (result > room) result = static_cast<int>(room);
    // A negative gain cannot take the boost below 0: boost 5 with gain -10 gives 0.
    return std::max(result, 0);
}

} // namespace

void CWeaponAction::Serialize(CSerializerBase& serializer)
{
    // Loading must read the two values in this same order.
    serializer.SerializeInt(weaponId);
    serializer.SerializeInt(ammunitionLeft);
}

bool CWeaponAction::CanFire(const CUnitStatus& unit, bool moved, int distance, int heightDifference) const
{
    if (moved && !weapon.usableAfterMove) return false;
    // Distance 0 fails every weapon whose minRange is 1 or more.
    if (distance >= 0 && (distance < weapon.minRange || distance > weapon.maxRange)) return false;
    if (heightDifference >= 0 && heightDifference > weapon.height) return false;
    if (weapon.ammunition > 0 && ammunitionLeft <= 0) return false;
    // An EN cost equal to the EN left still passes.
    if (weapon.enCost > unit.GetEn()) return false;
    return weapon.moraleNeeded <= unit.morale;
}

WeaponRange CWeaponAction::GetRange(const CBattleUnitView& holder, CBattleView& battle,
                                    const CEffectRegistry& abilities) const
{
    // heightReach starts from the record's height, and minRange is never widened.
    WeaponRange range{weapon.minRange, weapon.maxRange, weapon.height};
    const CUnitStatus& status = holder.GetStatus();
    const bool mapWeapon = weapon.kind == WeaponKind::FIGHT_MAP || weapon.kind == WeaponKind::MAGIC_MAP;
    // maxRange 1 marks a melee weapon. A 1..3 weapon of height 1 becomes 1..5 with height 2.
    if (range.maxRange != 1 && !mapWeapon && status.spiritFlags.flags[SpiritRangeBonus]) {
        range.maxRange += 2;
        range.heightReach += 1;
    }
    const int magicianLevel = status.GetTalentLevel(Ability::MAGICIAN);
    // CONCENT and MAGICSAVE count level 0, but MAGICIAN needs level 1 or more before the registry
    // is asked.
    if (weapon.magic && magicianLevel >= 1 && abilities.CanUse(holder, magicianLevel, battle, Ability::MAGICIAN, true)) {
        // The row below the level, as the game reads it.
        range.maxRange += CMagicianTable::GetRange(magicianLevel - 1);
    }
    return range;
}

int CWeaponAction::Fire(CUnitStatus& unit)
{
    if (weapon.ammunition > 0) --ammunitionLeft;
    int64_t cost = weapon.enCost;
    // MAGICSAVE at any level from 0 cuts the cost: 25 gives 20, and 7 gives 5.
    if (unit.GetTalentLevel(Ability::MAGICSAVE) >= 0) cost = cost * 8 / 10;
    // Consumption 90, cost 20 and battle EN 100: 110 is capped at 100 and returned. Only the
    // stored value is held at or above 0.
    const int used = std::min(SaturatedSum(unit.consumption.en, cost), unit.battle.en);
    unit.consumption.en = std::max(used, 0);
    return used;
}

void CStatusWeaponAction::OnSupport(CUnitStatus& target, int, const CBattleView&) const
{
    const CFundStats& gain = weapon.supportBoosts;
    CFundStats& boost = target.boost;
    const CFundStats& base = target.fund;
    // supportBoosts.sp is not applied here.
    boost.strength = BoostWithin(boost.strength, gain.strength, base.strength);
    boost.magic = BoostWithin(boost.magic, gain.magic, base.magic);
    boost.hit = BoostWithin(boost.hit, gain.hit, base.hit);
    boost.avoid = BoostWithin(boost.avoid, gain.avoid, base.avoid);
    boost.defence = BoostWithin(boost.defence, gain.defence, base.defence);
    boost.skill = BoostWithin(boost.skill, gain.skill, base.skill);
    target.AddMorale(weapon.moraleBonus);
}

// The file's condition value is not used: the duration is the kind's number.
void CConditionWeaponAction::OnSupport(CUnitStatus& target, int targetSide, const CBattleView& battle) const
{
    const int kind = weapon.conditionKind;
    if (kind < 0 || kind >= ConditionKindCount) return;
    int& counter = target.statusCounters.counters[kind];
    // A running condition is neither prolonged nor restarted.
    if (counter > 0) return;
    // Kind 3 lasts 3 on the side in turn and 4 on the other side.
    counter = targetSide == battle.GetSideInTurn() ? kind : kind + 1;
}

std::unique_ptr<CWeaponAction> CreateWeaponAction(int kind)
{
    switch (kind) {
    case WeaponKind::FIGHT_COLLAB:
    case WeaponKind::MAGIC_COLLAB: return std::make_unique<CCollabWeaponAction>();
    case WeaponKind::STATUS: return std::make_unique<CStatusWeaponAction>();
    case WeaponKind::CONDITION: return std::make_unique<CConditionWeaponAction>();
    // FIGHT, MAGIC, both map kinds, CURE, REFILL and unknown kinds get the plain action.
    default: return std::make_unique<CWeaponAction>();
    }
}

int WeaponUpgradeBonus(int upgradeClass, int level)
{
    if (upgradeClass < 0 || upgradeClass >= static_cast<int>(WeaponUpgradeBonusTable.size())) return 0;
    const auto& steps = WeaponUpgradeBonusTable[static_cast<size_t>(upgradeClass)];
    // Class 2 at level 5 gives 100+100+100+150+150 = 600. Level 12 counts as MaxUpgradeLevel, and
    // a negative level counts as 0.
    return std::accumulate(steps.begin() + 1, steps.begin() + 1 + std::clamp(level, 0, MaxUpgradeLevel), 0);
}

void ApplyWeaponUpgrade(CWeaponAction& action, const CUnitStatus& unit, CCampaign& campaign,
                        const CCharaProgress* ownProgress, bool keepAmmunition)
{
    if (!keepAmmunition && action.weapon.ammunition > 0) action.ammunitionLeft = action.weapon.ammunition;
    const CCharaProgress* progress = ownProgress != nullptr ? ownProgress : campaign.GetProgress(unit.characterId, true);
    const int bonus = WeaponUpgradeBonus(action.weapon.upgradeClass, progress->weaponUpgradeLevel);
    // The bonus adds to the attack the action holds now, so the action must hold a fresh copy of
    // the record or the bonus counts twice.
    action.weapon.attack = SaturatedSum(action.weapon.attack, bonus);
}

} // namespace QLN
