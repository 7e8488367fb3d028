// Units: the forwarding to the AI object, the weapon-list searches, the
// supply, and the unit record.
#include "tactics/world/unit.h"

#include <utility>

#include "database/item_registry.h"
#include "framework/name_table.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

// Field order: cell, state, facing, revealed, then one bool per element of commandFlags; loading
// reads them back in this same order.
void CUnitPosition::Serialize(CSerializerBase& serializer)
{
    serializer.SerializeInt(cell);
    serializer.SerializeInt(state);
    serializer.SerializeInt(facing);
    serializer.SerializeBool(revealed);
    for (bool& flag : commandFlags) serializer.SerializeBool(flag);
}

// Compares every field that Serialize writes, command flags included.
bool CUnitPosition::operator==(const CUnitPosition& other) const
{
    return cell == other.cell && state == other.state && facing == other.facing && revealed == other.revealed &&
           commandFlags == other.commandFlags;
}

void CUnit::NotifyMorale(int event)
{
    if (ai_) ai_->OnMoraleEvent(*this, event);
}

int CUnit::PickCounterWeapon(int distance, int heightDifference, CWorld& world)
{
    // Without an AI the answer is NoCounterWeapon.
    return ai_ ? ai_->PickCounterWeapon(*this, distance, heightDifference, world) : NoCounterWeapon;
}

void CUnit::RunTurnStart(CWorld& world, bool arriving)
{
    if (ai_) ai_->OnTurnStart(*this, world, arriving);
}

int CUnit::FindWeaponObject(int weaponId, CWorld& world) const
{
    // The predicate matches only an existing object made from the weapon id, and the object id is
    // returned, not its place in the list.
    const int* found = status.weaponCursor.Find(status.weaponIds, [&world, weaponId](int objectId) {
        const CWeaponAction* object = world.GetWeapon(objectId);
        return object != nullptr && object->weaponId == weaponId;
    });
    return found != nullptr ? *found : -1;
}

int CUnit::FindWeaponObjectByName(std::string_view weaponName, CWorld& world) const
{
    const int weaponId = WeaponIdNames.Find(weaponName);
    // An unknown name gives a negative id, so -1 is returned without searching the list.
    return weaponId < 0 ? -1 : FindWeaponObject(weaponId, world);
}

void CUnit::Resupply(CWorld& world, bool withCost)
{
    // Adds the EN missing from full to the used count: with GetEn 120 and battle EN 45, 75 is
    // added.
    status.AddEnUsed(status.GetEn() - status.battle.en);
    CListCursor& cursor = status.weaponCursor;
    // Every id of the weapon list is visited; ids with no world object are passed over.
    for (cursor.Begin(); const int* objectId = cursor.Current(status.weaponIds); cursor.Next())
        if (CWeaponAction* object = world.GetWeapon(*objectId)) object->RefillAmmo();
    // Only a resupply with cost lowers morale, by 10.
    if (withCost) status.AddMorale(-10);
}

bool CUnit::HasUsableItem() const
{
    // A value of -1 marks an empty slot, which never counts even if its id names a usable item.
    return status.itemCursor.Find(status.items, [](const CIdValue& item) {
        return item.value != -1 && CItemRegistry::GetItemKind(item.id) == CItemRegistry::Usable;
    }) != nullptr;
}

void CUnit::Serialize(CSerializerBase& serializer)
{
    if (serializer.IsStoring())
        Store(serializer);
    else
        Load(serializer);
}

void CUnit::Store(CSerializerBase& serializer)
{
    serializer.SerializeInt(id);
    serializer.SerializeInt(side);
    status.Serialize(serializer);
    serializer.SerializeInt(trainingSet);
    position.Serialize(serializer);
    serializer.SerializeInts(reserved);
    // An AI writes its own type and parameter; without one, AINone and 0 stand in their place, so
    // Load always finds two ints here.
    if (ai_) {
        ai_->Serialize(serializer);
        return;
    }
    int noType = AINone, noParameter = 0;
    serializer.SerializeInt(noType);
    serializer.SerializeInt(noParameter);
}

void CUnit::Load(CSerializerBase& serializer)
{
    int loadedId = -1, loadedSide = -1, loadedTrainingSet = -1;
    int aiType = AINone, aiParameter = 0;
    // Loading into copies leaves the unit untouched until the whole record has been read; the
    // status copy starts from the current status.
    CUnitStatus loadedStatus = status;
    CUnitPosition loadedPosition;
    std::vector<int> loadedReserved;
    serializer.SerializeInt(loadedId);
    serializer.SerializeInt(loadedSide);
    loadedStatus.Serialize(serializer);
    serializer.SerializeInt(loadedTrainingSet);
    loadedPosition.Serialize(serializer);
    serializer.SerializeInts(loadedReserved);
    serializer.SerializeInt(aiType);
    serializer.SerializeInt(aiParameter);
    // A type outside AINone..AIWall fails the load even when every read succeeded.
    if (aiType < AINone || aiType > AIWall) serializer.SetFailed();
    // On failure nothing is assigned, so the unit keeps every field it had before.
    if (serializer.Failed()) return;
    id = loadedId;
    side = loadedSide;
    status = std::move(loadedStatus);
    trainingSet = loadedTrainingSet;
    position = loadedPosition;
    reserved = std::move(loadedReserved);
    ai_ = CreateUnitAI(aiType, aiParameter);
}

bool IsUnitAlive(const CUnit& unit)
{
    // State 6, defeated and withdrawn, still counts as alive here.
    return unit.position.state != UnitDefeated && unit.position.state != UnitWithdrawn;
}

bool IsUnitOffTheBoard(const CUnit& unit)
{
    const int state = unit.position.state;
    // Unlike IsUnitAlive, state 6 counts as off the board.
    return state == UnitDefeated || state == UnitDefeatedWithdrawn || state == UnitWithdrawn;
}

} // namespace QLN::SLG
