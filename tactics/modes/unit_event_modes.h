// The script-driven modes that create, delete and equip units for a stage
// function: 49 spawns a unit, 50 deletes one, 53 makes a unit's weapon
// objects. Each does its work in one update and returns.
#pragma once

#include <memory>

#include "framework/node.h"

namespace QLN {
class CCharaProgress;
class CGameDatabase;
class CWeapon;
class CWeaponAction;
} // namespace QLN

namespace QLN::SLG {

class CWorld;
class CUnit;

// How a spawned unit is made from the progress record it is built on: the
// character's status with the record's level, training and growth applied,
// and its map symbols loaded. False for a character the game does not know.
bool SetUpUnitFromRecord(CUnit& unit, int character, const CCharaProgress& record, CGameDatabase& database);

// Mode 49's operands in the order pushed (a value tuple). A negative unit
// id takes the next automatic id.
struct SpawnUnitValues {
    int unitId = -1;
    int trainingSet = -1;
    int character = -1;
    int side = 0;
    int aiType = -1;
    int aiParameter = 0;
};

class CSpawnUnitMode : public CCompositeNode {
public:
    static constexpr int FirstAutomaticId = 1000;

    void Update(CSceneContext& context) override;

private:
    // Skips every id in use, which a resumed battle may hold already.
    int TakeAutomaticId(const CWorld& world);
    // False for a character the game does not know.
    bool SetUp(CUnit& unit, int character, int trainingSet, CWorld& world);

    int nextAutomaticId_ = FirstAutomaticId;
};

// Deletes the target unit.
class CDeleteUnitMode : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;
};

// Turns the target unit's weapon ids into weapon objects numbered from the
// next weapon-object id; the list then holds the object ids.
class CEquipWeaponsMode : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;

    // One weapon object of the weapon record, with the unit's upgrade (the
    // own training set's level when given); a STATUS weapon only gets its
    // ammunition.
    static std::unique_ptr<CWeaponAction> MakeWeaponObject(int weaponId, const CWeapon& record, const CUnit& unit,
                                                           CGameDatabase& database, const CCharaProgress* ownProgress);

private:
    static void Equip(CUnit& unit, CWorld& world);
};

} // namespace QLN::SLG
