/*
 * Copies a weapon record's display facts field by field into the framework's WeaponFacts.
 * Animation, BGM, upgrade class, participants and condition stay behind.
 */
#include "database/weapon_facts.h"

namespace QLN {

WeaponFacts ToWeaponFacts(const CWeapon& weapon)
{
    WeaponFacts facts;
    facts.name = weapon.name;
    facts.kind = weapon.kind;
    facts.usableAfterMove = weapon.usableAfterMove;
    facts.magic = weapon.magic;
    facts.arrow = weapon.arrow;
    facts.attack = weapon.attack;
    facts.minRange = weapon.minRange;
    facts.maxRange = weapon.maxRange;
    facts.height = weapon.height;
    facts.hitCorrection = weapon.hitCorrection;
    facts.criticalCorrection = weapon.criticalCorrection;
    facts.enCost = weapon.enCost;
    facts.ammunition = weapon.ammunition;
    facts.moraleNeeded = weapon.moraleNeeded;
    const CFundStats& boosts = weapon.supportBoosts;
    // Seven values in this order, SP included, although the status support effect applies only the
    // first six.
    facts.supportBoosts = {boosts.strength, boosts.magic, boosts.hit, boosts.avoid,
                           boosts.defence,  boosts.skill, boosts.sp};
    facts.moraleBonus = weapon.moraleBonus;
    return facts;
}

} // namespace QLN
