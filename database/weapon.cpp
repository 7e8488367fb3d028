/*
 * Looks up a weapon record by number; a negative or absent number gives null.
 */
#include "database/weapon.h"

namespace QLN {

const CWeapon* CWeaponTable::Find(int weaponId) const
{
    if (weaponId < 0) return nullptr;
    const auto found = weapons.find(weaponId);
    return found == weapons.end() ? nullptr : &found->second;
}

} // namespace QLN
