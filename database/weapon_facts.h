// The facts of a weapon record that the framework's weapon windows show.
#pragma once

#include "database/weapon.h"
#include "framework/windows/weapon_facts.h"

namespace QLN {

WeaponFacts ToWeaponFacts(const CWeapon& weapon);

} // namespace QLN
