// Any bytes as a weapon file, with a few names known to every table it
// looks names up in; then a weapon action of each weapon's kind.
#include <cstdint>

#include "database/weapon.h"
#include "database/weapon_action.h"
#include "framework/config_table.h"
#include "framework/name_table.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace QLN;
    static const bool named = [] {
        WeaponIdNames.Add("W", 0);
        CharaIdNames.Add("C", 0);
        BgmNames.Add("B", 0);
        ConfigTable.keywords.Add("K", 0);
        return true;
    }();
    (void)named;
    Fuzz::Folder().Put("weapon.xml", data, size);

    CWeaponTable table;
    LoadWeaponFile(table, "weapon.xml");
    for (const auto& [id, weapon] : table.weapons) {
        const auto action = CreateWeaponAction(weapon.kind);
        action->weapon.CopyFrom(weapon);
        action->RefillAmmo();
        CUnitStatus unit;
        action->CanFire(unit, true, 1, 1);
        action->Fire(unit);
        action->weapon.attack += WeaponUpgradeBonus(weapon.upgradeClass, 10);
    }
    return 0;
}
