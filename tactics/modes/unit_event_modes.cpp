/*
 * Carries out script requests on units, each in a single update. Spawning takes its values from
 * the context, builds a unit from a character and an optional training set, gives it an id and an
 * AI, and adds it to the world. Deleting and equipping act on the unit in VarTargetUnit. Equipping
 * turns each weapon record into a weapon object with a fresh id and records the unit's heal and
 * supply object ids, once per unit.
 */
#include "tactics/modes/unit_event_modes.h"

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/scene_manager.h"
#include "framework/script/value_tuple.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

void CSpawnUnitMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    const auto spawn = TakeValues<SpawnUnitValues>(context);
    // Return is requested right after the values are taken, so a failed set-up still ends the mode
    // and the unit is dropped.
    GetManager()->Return();

    auto unit = std::make_unique<CUnit>();
    unit->side = spawn.side;
    if (!SetUp(*unit, spawn.character, spawn.trainingSet, world)) return;
    // A non-negative script id is used as given; otherwise the next free automatic id is taken.
    unit->id = spawn.unitId >= 0 ? spawn.unitId : TakeAutomaticId(world);
    unit->SetAI(CreateUnitAI(spawn.aiType, spawn.aiParameter));
    // The id is read before the unit is moved into the world.
    const int id = unit->id;
    world.AddUnit(id, std::move(unit));
}

int CSpawnUnitMode::TakeAutomaticId(const CWorld& world)
{
    while (world.GetUnit(nextAutomaticId_) != nullptr) ++nextAutomaticId_;
    return nextAutomaticId_++;
}

bool CSpawnUnitMode::SetUp(CUnit& unit, int character, int trainingSet, CWorld& world)
{
    CGameDatabase& database = world.GetDatabase();
    // A negative or unknown character fails, and no unit is added.
    if (character < 0 || database.charas.Find(character) == nullptr) return false;
    const CCharaProgress* set = trainingSet >= 0 ? world.GetStageProgram().FindTrainingSet(trainingSet) : nullptr;
    // A non-player unit whose set is found is built straight from the set and keeps the set's
    // number, which Equip reads later.
    if (set != nullptr && unit.side != SidePlayer) {
        unit.trainingSet = trainingSet;
        return SetUpUnitFromRecord(unit, character, *set, database);
    }
    if (set != nullptr) {
        // A player unit from a training set makes the set its character's record.
        CCharaProgress& record = *database.campaign.GetProgress(character, true);
        record = *set;
        record.characterId = character;
    }
    // An enemy whose set is missing must not gain a campaign record, which
    // would travel in the saves.
    const bool fresh = trainingSet >= 0 && set == nullptr && unit.side != SidePlayer;
    CCharaProgress freshRecord;
    freshRecord.characterId = character;
    // In every other case the character's campaign record is used; for a player unit with a set,
    // that record now holds the set's copy.
    const CCharaProgress& record = fresh ? freshRecord : *database.campaign.GetProgress(character, true);
    return SetUpUnitFromRecord(unit, character, record, database);
}

bool SetUpUnitFromRecord(CUnit& unit, int character, const CCharaProgress& record, CGameDatabase& database)
{
    if (!database.charas.SetupUnit(unit.status, character, record, 0)) return false;
    // A negative symbol id loads no symbols.
    if (unit.status.mapSymbolId >= 0)
        LoadSymbolFile(unit.GetSymbols(), ConfigTable.GetFileNameById(unit.status.mapSymbolId));
    return true;
}

void CDeleteUnitMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    world.DeleteUnit(world.ReadVariable(VarTargetUnit));
    GetManager()->Return();
}

void CEquipWeaponsMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    CUnit* unit = world.GetUnit(world.ReadVariable(VarTargetUnit));
    // A unit already marked as equipped is skipped, because its weapon ids have already been
    // replaced by object ids.
    if (unit != nullptr && !world.IsUnitEquipped(unit->id)) Equip(*unit, world);
    GetManager()->Return();
}

void CEquipWeaponsMode::Equip(CUnit& unit, CWorld& world)
{
    CGameDatabase& database = world.GetDatabase();
    // Only units built from a training set pass that set's progress to the upgrades.
    const CCharaProgress* ownProgress =
        unit.trainingSet >= 0 ? world.GetStageProgram().FindTrainingSet(unit.trainingSet) : nullptr;
    std::vector<int> objectIds;
    for (int weaponId : unit.status.weaponIds) {
        const CWeapon* record = database.weapons.Find(weaponId);
        if (record == nullptr) continue;
        // Each found record takes the next id from VarNextWeaponId, collaboration weapons
        // included; unknown weapon ids are dropped from the list.
        const int objectId = world.GetVariable(VarNextWeaponId)++;
        objectIds.push_back(objectId);
        // Collaboration weapons take a number and no object.
        if (record->kind == WeaponKind::FIGHT_COLLAB || record->kind == WeaponKind::MAGIC_COLLAB) continue;
        // If a unit holds two CURE or two REFILL weapons, the later one's object id is the one
        // kept.
        if (record->kind == WeaponKind::CURE) unit.status.healWeaponId = objectId;
        if (record->kind == WeaponKind::REFILL) unit.status.supplyWeaponId = objectId;
        world.AddWeapon(objectId, MakeWeaponObject(weaponId, *record, unit, database, ownProgress));
    }
    // Record ids are replaced by object ids here, and MarkUnitEquipped prevents a second pass over
    // them.
    unit.status.weaponIds = std::move(objectIds);
    world.MarkUnitEquipped(unit.id);
}

std::unique_ptr<CWeaponAction> CEquipWeaponsMode::MakeWeaponObject(int weaponId, const CWeapon& record,
                                                                   const CUnit& unit, CGameDatabase& database,
                                                                   const CCharaProgress* ownProgress)
{
    std::unique_ptr<CWeaponAction> object = CreateWeaponAction(record.kind);
    object->weaponId = weaponId;
    object->weapon.CopyFrom(record);
    // Status weapons get no upgrade; they start with their ammunition only when it is positive.
    if (record.kind != WeaponKind::STATUS) {
        ApplyWeaponUpgrade(*object, unit.status, database.campaign, ownProgress, false);
    } else if (record.ammunition > 0) {
        object->ammunitionLeft = record.ammunition;
    }
    return object;
}

} // namespace QLN::SLG
