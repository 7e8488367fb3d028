// The numbers of one strike: hit rate, hit modifier, damage and critical
// rate, and the bonuses of the levelled abilities they add. Every division
// truncates toward zero where the formula puts it; products of values from
// data files are formed in 64 bits and held to the int range.
#pragma once

#include "database/weapon_action.h"
#include "tactics/world/unit.h"
#include "tactics/world/world.h"

namespace QLN::Battle {

// The spirit effects a strike reads, by their place in the flag block.
enum SpiritEffect : int {
    SpiritDouble = 0,        // 熱: the next attack or counter x2
    SpiritSoul = 1,          // 魂: the next attack or counter x5/2
    SpiritAfterimage = 2,    // 閃: the next strike against the unit misses
    SpiritEndure = 3,        // 不: the next hit takes 10
    SpiritIronWall = 4,      // 鉄: damage taken /4
    SpiritFocus = 5,         // 集: hit modifier +-30
    SpiritSureHit = 6,       // 必: own strikes hit
    SpiritHoldBack = 10,     // て: a lethal strike leaves 10 HP
    SpiritDirectHit = 12,    // 直: no barrier, at least 10
    SpiritTrust = 16,        // 信: no condition
};

enum StrikeKind : int { StrikeAttack = 0, StrikeCounter = 1, StrikeSupportAttack = 2, StrikeOnSupportDefender = 3 };

// CalcHitRate's two special answers.
inline constexpr int HitRateCannotHit = -1;
inline constexpr int HitRateSureHit = -2;

// value x numerator / denominator with the product formed first, in 64
// bits, and the result held to the int range.
int Scale(int value, int numerator, int denominator);

// The ability registry's activity test of the unit at the level.
bool IsAbilityActive(const SLG::CUnit& unit, int level, SLG::CWorld& world, int abilityId);

int GetSkillHitBonus(const SLG::CUnit& unit, SLG::CWorld& world);
int GetSkillEvadeBonus(const SLG::CUnit& unit, SLG::CWorld& world, bool arrowWeapon);
int GetSkillCriticalBonus(const SLG::CUnit& unit, SLG::CWorld& world);

// A rate of 0 or more, or one of the two special answers.
int CalcHitRate(const SLG::CUnit& attacker, const CWeaponAction& weapon, const SLG::CUnit& defender, int distance,
                SLG::CWorld& world, bool ignoreAfterimage);
int GetHitModifier(const SLG::CUnit& attacker, const SLG::CUnit& defender, SLG::CWorld& world);
// May be negative. An attack or a counter uses up the striker's 魂 or 熱.
int CalcDamage(SLG::CUnit& attacker, const CWeaponAction& weapon, const SLG::CUnit& defender, int strikeKind,
               SLG::CWorld& world);
// At least 1.
int CalcCriticalRate(const SLG::CUnit& attacker, const CWeaponAction& weapon, const SLG::CUnit& defender,
                     SLG::CWorld& world);

} // namespace QLN::Battle
