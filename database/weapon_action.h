// CWeaponAction: a weapon as a unit holds it, a copy of the record with the
// upgrade bonus added and the ammunition left, which decides whether the
// weapon can be used, pays for it and applies its support effect. The class
// depends on the weapon kind.
#pragma once

#include <array>
#include <memory>

#include "database/battle_view.h"
#include "database/campaign.h"
#include "database/chara_status.h"
#include "database/weapon.h"
#include "framework/file/serializer.h"

namespace QLN {

class CEffectRegistry;

// How far a weapon reaches as its holder fires it: the step distances it
// hits and the largest height difference.
struct WeaponRange {
    int minRange = 1;
    int maxRange = 1;
    int heightReach = 0;
};

class CWeaponAction : public CSerializable {
public:
    // The spirit effect that lengthens ranged weapons.
    static constexpr int SpiritRangeBonus = 11;

    // The weapon number, then the ammunition left. The record is not stored:
    // after loading, the battle copies it from the weapon table again.
    void Serialize(CSerializerBase& serializer) override;

    // A negative distance or height difference skips that test.
    virtual bool CanFire(const CUnitStatus& unit, bool moved, int distance, int heightDifference) const;
    // The record's range with the holder's bonuses: the range spirit effect
    // adds 2 to a ranged weapon that is no map weapon, and 1 to its height
    // reach; MAGICIAN, when the holder can use it, lengthens magic.
    WeaponRange GetRange(const CBattleUnitView& holder, CBattleView& battle, const CEffectRegistry& abilities) const;
    // Spends a round and the EN cost (4/5 with MAGICSAVE); answers the used
    // EN after adding the cost, before it is held at 0.
    virtual int Fire(CUnitStatus& unit);
    // The weapon's effect on an ally of side `targetSide`; none by default.
    virtual void OnSupport(CUnitStatus& target, int targetSide, const CBattleView& battle) const {}

    void RefillAmmo() { ammunitionLeft = weapon.ammunition; }

    int weaponId = -1;
    CWeapon weapon;
    int ammunitionLeft = 0;
};

// Combined attacks: the participants pay nothing through the weapon.
class CCollabWeaponAction : public CWeaponAction {
public:
    int Fire(CUnitStatus& unit) override { return unit.consumption.en; }
};

// Raises the ally's six fund values (never past 400) and its morale.
class CStatusWeaponAction : public CWeaponAction {
public:
    void OnSupport(CUnitStatus& target, int targetSide, const CBattleView& battle) const override;
};

// Starts the condition of the weapon's kind on the target unless it runs:
// for as many turns as the kind's number, one more off the side in turn.
class CConditionWeaponAction : public CWeaponAction {
public:
    void OnSupport(CUnitStatus& target, int targetSide, const CBattleView& battle) const override;
};

// A new action of the kind's class with a default record and no ammunition.
std::unique_ptr<CWeaponAction> CreateWeaponAction(int kind);

// The attack each weapon upgrade level adds, by upgrade class 0..5 (A..F):
// entry L is what level L adds; entry 0 is unused, and class F gains
// nothing.
inline constexpr std::array<std::array<int, MaxUpgradeLevel + 1>, WeaponUpgradeClassF + 1> WeaponUpgradeBonusTable{{
    {0, 100, 100, 100, 200, 200, 200, 300, 300, 300, 400},
    {0, 100, 100, 100, 200, 200, 200, 200, 200, 300, 300},
    {0, 100, 100, 100, 150, 150, 150, 200, 200, 200, 250},
    {0, 100, 100, 100, 100, 100, 150, 150, 150, 150, 200},
    {0, 50, 50, 50, 50, 100, 100, 100, 100, 100, 100},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};

// The attack an upgrade class (0..5 for A..F) gains at an upgrade level:
// the entries 1..level of its row, levels held within 0..10; 0 for a class
// outside the table.
int WeaponUpgradeBonus(int upgradeClass, int level);

// Loads the ammunition (unless kept) and adds the upgrade bonus of the
// unit's character to the attack. The level comes from `ownProgress` when
// the caller gives one (the training screens' preview), else from the
// campaign's record of the character, made when missing: a resumed battle
// rebuilds its units from those records.
void ApplyWeaponUpgrade(CWeaponAction& action, const CUnitStatus& unit, CCampaign& campaign,
                        const CCharaProgress* ownProgress, bool keepAmmunition);

} // namespace QLN
