/*
 * Checks that ToWeaponFacts carries a weapon record's kind, name and support boosts over into its
 * facts.
 */
#include "database/weapon_facts.h"

#include <gtest/gtest.h>

namespace QLN {
namespace {

TEST(WeaponFacts, CarryTheSupportBoostsInTheRecordsOrder)
{
    CWeapon weapon;
    weapon.name = "BLADE";
    weapon.kind = WeaponKind::STATUS;
    weapon.supportBoosts.strength = 1;
    weapon.supportBoosts.magic = 2;
    weapon.supportBoosts.hit = 3;
    weapon.supportBoosts.avoid = 4;
    weapon.supportBoosts.defence = 5;
    weapon.supportBoosts.skill = 6;
    weapon.supportBoosts.sp = 7;
    const WeaponFacts facts = ToWeaponFacts(weapon);
    EXPECT_EQ(facts.kind, WeaponFacts::KindStatus);
    EXPECT_EQ(facts.name, "BLADE");
    // The seven boosts are set to the distinct values 1 through 7, so any field landing in the
    // wrong slot of the array breaks this comparison.
    EXPECT_EQ(facts.supportBoosts, (std::array<int, WeaponFacts::BoostCount>{1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
} // namespace QLN
