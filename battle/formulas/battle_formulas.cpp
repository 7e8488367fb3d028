// The strike formulas, step by step in their fixed order.
#include "battle/formulas/battle_formulas.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "database/ability_effects.h"
#include "database/battle_tables.h"
#include "database/game_database.h"
#include "tactics/map/map_cell.h"

namespace QLN::Battle {
namespace {

constexpr int DeathBonus = 10;
constexpr int ArrowBlessBonus = 50;
constexpr int BreakLineModifier = 10;
constexpr int FocusModifier = 30;

// Saturates a 64-bit value to the int range instead of wrapping; for example 3,000,000,000 becomes
// 2,147,483,647 and any value below the int minimum becomes that minimum.
int ClampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A unit off the map stands on flat ground without corrections.
const SLG::Map::CTerrainInfo& TerrainOf(const SLG::CUnit& unit, SLG::CWorld& world)
{
    // Static, so the reference returned for a unit whose cell lookup gives null stays valid after
    // the call.
    static const SLG::Map::CTerrainInfo flat;
    const SLG::Map::CMapCell* cell = world.GetCell(unit.position.cell);
    return cell != nullptr ? cell->terrain : flat;
}

bool HasFlag(const SLG::CUnit& unit, int flag) { return unit.status.spiritFlags.flags[flag]; }

// The level when it is at least `minimum` and the ability is active; -1 otherwise.
int ActiveLevel(const SLG::CUnit& unit, SLG::CWorld& world, int abilityId, int minimum)
{
    // Callers pass minimum 1 when they index a level table with level - 1 (level 3 reads entry 2),
    // and minimum 0 when they index it with the level itself.
    const int level = unit.status.GetTalentLevel(abilityId);
    return level >= minimum && IsAbilityActive(unit, level, world, abilityId) ? level : -1;
}

bool LearnedAndActive(const SLG::CUnit& unit, SLG::CWorld& world, int abilityId)
{
    // The ability must be learned, and its activity is asked at level 0.
    return unit.status.HasAbility(abilityId) && IsAbilityActive(unit, 0, world, abilityId);
}

int AttackStat(const SLG::CUnit& attacker, int weaponKind)
{
    // Fight kinds read strength and magic kinds read magic; any other kind gives -1.
    switch (weaponKind) {
    case WeaponKind::FIGHT:
    case WeaponKind::FIGHT_COLLAB:
    case WeaponKind::FIGHT_MAP: return attacker.status.GetStrength();
    case WeaponKind::MAGIC:
    case WeaponKind::MAGIC_COLLAB:
    case WeaponKind::MAGIC_MAP: return attacker.status.GetMagic();
    default: return -1;
    }
}

// Weapon power times the factor (attack stat + morale) / 200, divided first.
int AttackPart(const SLG::CUnit& attacker, const CWeaponAction& weapon, SLG::CWorld& world)
{
    // Specter adds its table power, entry specter - 1, before the factor is applied.
    int power = weapon.weapon.attack;
    const int specter = ActiveLevel(attacker, world, Ability::SPECTER, 1);
    if (specter > 0) power = ClampToInt(int64_t{power} + CSpecterTable::GetPower(specter - 1));
    // The division comes before the multiply, so a stat plus morale below 200 gives factor 0 and
    // an attack part of 0; strength 150 and morale 100 give 250 / 200 = 1, so power 1000 stays
    // 1000.
    const int factor = ClampToInt((int64_t{AttackStat(attacker, weapon.weapon.kind)} + attacker.status.morale) / 200);
    return ClampToInt(int64_t{power} * factor);
}

int DefencePart(const SLG::CUnit& defender, SLG::CWorld& world)
{
    int armour = defender.status.GetTough();
    const int vampire = ActiveLevel(defender, world, Ability::VAMPIRE, 1);
    // Vampire raises toughness by its table percentage; an entry of 20 gives armour x 120 / 100.
    if (vampire > 0) armour = Scale(armour, CVampireTable::GetToughness(vampire - 1) + 100, 100);
    if (defender.status.statusCounters.counters[StatusArmourBreak] > 0) armour /= 2;
    // Unlike AttackPart, the product comes first here: armour 100 with defence 150 and morale 100
    // gives 100 x 250 / 200 = 125.
    return ClampToInt(int64_t{armour} * (int64_t{defender.status.GetDefence()} + defender.status.morale) / 200);
}

// ATTACKER, REVENGE and GUARD are asked at level 0, whatever the unit's level.
bool HasActiveTalent(const SLG::CUnit& unit, SLG::CWorld& world, int abilityId)
{
    // Any talent level of 0 or more counts as learned.
    return unit.status.GetTalentLevel(abilityId) >= 0 && IsAbilityActive(unit, 0, world, abilityId);
}

} // namespace

int Scale(int value, int numerator, int denominator)
{
    // For example, Scale(101, 6, 5) forms 606, then 606 / 5 = 121.
    return ClampToInt(int64_t{value} * numerator / denominator);
}

bool IsAbilityActive(const SLG::CUnit& unit, int level, SLG::CWorld& world, int abilityId)
{
    return world.GetDatabase().abilities.CanUse(unit, level, world, abilityId, true);
}

int GetSkillHitBonus(const SLG::CUnit& unit, SLG::CWorld& world)
{
    int bonus = 0;
    // Hit bonuses read each table at the level itself, from level 0 up. Evade and critical bonuses
    // read from level 1 as level - 1. The unit's HP bucket picks the FundPower column.
    const int fundPower = ActiveLevel(unit, world, Ability::FUNDPOWER, 0);
    if (fundPower >= 0) bonus = CFundPowerTable::GetHit(fundPower, CFundPowerTable::GetHpBucket(unit.status));
    const int vampire = ActiveLevel(unit, world, Ability::VAMPIRE, 0);
    if (vampire >= 0) bonus += CVampireTable::GetHit(vampire);
    const int magician = ActiveLevel(unit, world, Ability::MAGICIAN, 0);
    if (magician >= 0) bonus += CMagicianTable::GetHit(magician);
    const int specter = ActiveLevel(unit, world, Ability::SPECTER, 0);
    if (specter >= 0) bonus += CSpecterTable::GetHit(specter);
    if (LearnedAndActive(unit, world, Ability::DEATH)) bonus += DeathBonus;
    return bonus;
}

int GetSkillEvadeBonus(const SLG::CUnit& unit, SLG::CWorld& world, bool arrowWeapon)
{
    int bonus = 0;
    const int fundPower = ActiveLevel(unit, world, Ability::FUNDPOWER, 1);
    if (fundPower > 0) bonus = CFundPowerTable::GetEvasion(fundPower - 1, CFundPowerTable::GetHpBucket(unit.status));
    const int vampire = ActiveLevel(unit, world, Ability::VAMPIRE, 1);
    if (vampire > 0) bonus += CVampireTable::GetEvasion(vampire - 1);
    const int magician = ActiveLevel(unit, world, Ability::MAGICIAN, 1);
    if (magician > 0) bonus += CMagicianTable::GetEvasion(magician - 1);
    const int specter = ActiveLevel(unit, world, Ability::SPECTER, 1);
    if (specter > 0) bonus += CSpecterTable::GetEvasion(specter - 1);
    if (LearnedAndActive(unit, world, Ability::DEATH)) bonus += DeathBonus;
    // ArrowBless adds only against an arrow weapon.
    if (arrowWeapon && LearnedAndActive(unit, world, Ability::ARROWBLESS)) bonus += ArrowBlessBonus;
    return bonus;
}

int GetSkillCriticalBonus(const SLG::CUnit& unit, SLG::CWorld& world)
{
    int bonus = 0;
    const int fundPower = ActiveLevel(unit, world, Ability::FUNDPOWER, 1);
    if (fundPower > 0) bonus = CFundPowerTable::GetCritical(fundPower - 1, CFundPowerTable::GetHpBucket(unit.status));
    const int vampire = ActiveLevel(unit, world, Ability::VAMPIRE, 1);
    if (vampire > 0) bonus += CVampireTable::GetCritical(vampire - 1);
    // No activity test for this one.
    if (unit.status.HasAbility(Ability::DEATH)) bonus += DeathBonus;
    return bonus;
}

int CalcHitRate(const SLG::CUnit& attacker, const CWeaponAction& weapon, const SLG::CUnit& defender, int distance,
                SLG::CWorld& world, bool ignoreAfterimage)
{
    // The order decides which rule wins. A stunned defender is always hit. Afterimage comes next,
    // unless the caller ignores it, so it beats the attacker's own sure hit.
    if (defender.status.statusCounters.counters[StatusStun] > 0) return HitRateSureHit;
    if (!ignoreAfterimage && HasFlag(defender, SpiritAfterimage)) return HitRateCannotHit;
    if (HasFlag(attacker, SpiritSureHit)) return HitRateSureHit;
    const SLG::Map::CTerrainInfo& attackerCell = TerrainOf(attacker, world);
    const SLG::Map::CTerrainInfo& defenderCell = TerrainOf(defender, world);
    // Height difference and distance enter as 3 x (difference - distance + 3). On level ground at
    // distance 1 that is 6, so 146 before any stats. Hit and avoid are each halved with
    // truncation.
    const int64_t rate = 3 * (int64_t{attackerCell.height} - defenderCell.height - distance + 3) + 140 +
                         attacker.status.GetHit() / 2 + weapon.weapon.hitCorrection +
                         GetSkillHitBonus(attacker, world) - defenderCell.hitCorrection -
                         defender.status.GetAvoid() / 2 - defender.status.GetQuick() -
                         GetSkillEvadeBonus(defender, world, weapon.weapon.arrow);
    // Negative rates become 0, so a computed rate never equals one of the special answers -1 or
    // -2.
    return ClampToInt(std::max<int64_t>(rate, 0));
}

int GetHitModifier(const SLG::CUnit& attacker, const SLG::CUnit& defender, SLG::CWorld& world)
{
    int modifier = 0;
    // Each side's BreakLine and Focus cancel the other's, so if both sides have Focus the net
    // change is 0.
    if (ActiveLevel(attacker, world, Ability::BREAKLINE, 0) >= 0) modifier += BreakLineModifier;
    if (ActiveLevel(defender, world, Ability::BREAKLINE, 0) >= 0) modifier -= BreakLineModifier;
    if (HasFlag(attacker, SpiritFocus)) modifier += FocusModifier;
    if (HasFlag(defender, SpiritFocus)) modifier -= FocusModifier;
    return modifier;
}

int CalcDamage(SLG::CUnit& attacker, const CWeaponAction& weapon, const SLG::CUnit& defender, int strikeKind,
               SLG::CWorld& world)
{
    const int attack = AttackPart(attacker, weapon, world);
    const int defence = DefencePart(defender, world);
    // The defender's terrain correction is a percentage taken off the difference; with a
    // correction of 20, the difference is scaled by 80 / 100. When defence exceeds attack, the
    // damage is negative.
    int damage = ClampToInt((100 - int64_t{TerrainOf(defender, world).defenceCorrection}) *
                            (int64_t{attack} - defence) / 100);
    // The talent multipliers apply in this order, each truncating: 100 becomes 120 with ATTACKER,
    // then 96 with GUARD.
    if (HasActiveTalent(attacker, world, Ability::ATTACKER)) damage = Scale(damage, 6, 5);
    if (strikeKind == StrikeCounter && HasActiveTalent(attacker, world, Ability::REVENGE)) damage = Scale(damage, 6, 5);
    if (HasActiveTalent(defender, world, Ability::GUARD)) damage = Scale(damage, 4, 5);
    // Iron wall divides by 4, truncating toward zero.
    if (HasFlag(defender, SpiritIronWall)) damage /= 4;
    // Support strikes return before the spirit flags, so they never use up 魂 or 熱.
    if (strikeKind == StrikeSupportAttack || strikeKind == StrikeOnSupportDefender) return damage;
    std::array<bool, CSpiritFlags::Count>& flags = attacker.status.spiritFlags.flags;
    // 魂 is tested first; if both flags are set, only 魂 is cleared and 熱 stays for a later strike.
    // Damage 100 becomes 250.
    if (flags[SpiritSoul]) {
        flags[SpiritSoul] = false;
        return Scale(damage, 5, 2);
    }
    if (flags[SpiritDouble]) {
        flags[SpiritDouble] = false;
        return Scale(damage, 2, 1);
    }
    return damage;
}

int CalcCriticalRate(const SLG::CUnit& attacker, const CWeaponAction& weapon, const SLG::CUnit& defender,
                     SLG::CWorld& world)
{
    int64_t rate = int64_t{weapon.weapon.criticalCorrection} + attacker.status.GetSkill() -
                   defender.status.GetSkill() + GetSkillCriticalBonus(attacker, world);
    // A non-player attacker's rate is quartered before the floor of 1: a rate of 10 gives 2, and a
    // rate of 3 gives 0, which is then raised to 1.
    if (attacker.side != SLG::SidePlayer) rate /= 4;
    return ClampToInt(std::max<int64_t>(rate, 1));
}

} // namespace QLN::Battle
