// The world half of the suspend file: music, variables, side lists, fallen
// set, units and weapon objects. The file may have been damaged, so loading
// checks every count and value and changes the world only once the whole
// record was read.
#include <utility>

#include "framework/sound/bgm_manager.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr size_t IntSize = 4;
// Id, kind, weapon number and ammunition.
constexpr size_t SmallestWeaponRecord = 4 * IntSize;

// The serializer reads into what it writes from; a stored value needs a copy.
void StoreInt(CSerializerBase& serializer, int value)
{
    serializer.SerializeInt(value);
}

bool IsWeaponKind(int kind) { return kind >= WeaponKind::FIGHT && kind <= WeaponKind::REFILL; }

void StoreIds(CSerializerBase& serializer, const std::set<int>& ids)
{
    StoreInt(serializer, static_cast<int>(ids.size()));
    for (int id : ids) StoreInt(serializer, id);
}

std::set<int> LoadIds(CSerializerBase& serializer)
{
    std::set<int> ids;
    int count = 0;
    serializer.SerializeInt(count);
    if (!serializer.CountFits(count, IntSize)) return ids;
    for (int entry = 0; entry < count; ++entry) {
        int id = 0;
        serializer.SerializeInt(id);
        ids.insert(id);
    }
    return ids;
}

// The smallest unit record: a new unit's, whose lists are empty.
size_t SmallestUnitRecord()
{
    CSerializer serializer;
    CUnit unit;
    unit.Serialize(serializer);
    return serializer.GetBuffer().size();
}

} // namespace

// Everything a load reads before it is taken over.
struct CWorld::LoadedRecord {
    int musicNumber = -1;
    std::vector<std::pair<int, int>> variables;
    std::array<SideList, SideCount> sideLists;
    std::set<int> fallenSet;
    std::map<int, std::unique_ptr<CUnit>> units;
    std::map<int, std::unique_ptr<CWeaponAction>> weapons;
};

void CWorld::Serialize(CSerializerBase& serializer)
{
    if (serializer.IsStoring())
        Store(serializer);
    else
        Load(serializer);
}

void CWorld::Store(CSerializerBase& serializer)
{
    if (music != nullptr) musicNumber_ = music->GetNumber();
    serializer.SerializeInt(musicNumber_);
    StoreInt(serializer, static_cast<int>(GetVariables().size()));
    for (const auto& [key, value] : GetVariables()) {
        StoreInt(serializer, key);
        StoreInt(serializer, value);
    }
    for (SideList& list : sideLists_) serializer.SerializeInts(list);
    StoreIds(serializer, fallenSet_);
    StoreInt(serializer, static_cast<int>(units_.size()));
    for (auto& [id, unit] : units_) unit->Serialize(serializer);
    StoreInt(serializer, static_cast<int>(weapons_.size()));
    for (auto& [id, object] : weapons_) {
        StoreInt(serializer, id);
        StoreInt(serializer, object->weapon.kind);
        object->Serialize(serializer);
    }
}

void CWorld::Load(CSerializerBase& serializer)
{
    LoadedRecord record;
    serializer.SerializeInt(record.musicNumber);

    int count = 0;
    serializer.SerializeInt(count);
    if (!serializer.CountFits(count, 2 * IntSize)) return;
    record.variables.resize(static_cast<size_t>(count));
    for (auto& [key, value] : record.variables) {
        serializer.SerializeInt(key);
        serializer.SerializeInt(value);
    }

    for (SideList& list : record.sideLists) serializer.SerializeInts(list);
    record.fallenSet = LoadIds(serializer);

    serializer.SerializeInt(count);
    if (!serializer.CountFits(count, SmallestUnitRecord())) return;
    for (int entry = 0; entry < count && !serializer.Failed(); ++entry) {
        auto unit = std::make_unique<CUnit>();
        unit->Serialize(serializer);
        // A second record under one id is dropped, as saves have it.
        if (!serializer.Failed()) record.units.try_emplace(unit->id, std::move(unit));
    }

    serializer.SerializeInt(count);
    if (!serializer.CountFits(count, SmallestWeaponRecord)) return;
    for (int entry = 0; entry < count && !serializer.Failed(); ++entry) {
        int id = -1, kind = -1;
        serializer.SerializeInt(id);
        serializer.SerializeInt(kind);
        if (!serializer.Failed() && !IsWeaponKind(kind)) serializer.SetFailed();
        if (serializer.Failed()) return;
        std::unique_ptr<CWeaponAction> object = CreateWeaponAction(kind);
        object->weapon.kind = kind;
        object->Serialize(serializer);
        if (!serializer.Failed()) record.weapons.try_emplace(id, std::move(object));
    }
    if (!serializer.Failed()) TakeOver(record);
}

void CWorld::TakeOver(LoadedRecord& record)
{
    musicNumber_ = record.musicNumber;
    ResetSystemVariables();
    for (auto [key, value] : record.variables) GetVariable(key) = value;
    sideLists_ = std::move(record.sideLists);
    fallenSet_ = std::move(record.fallenSet);
    ClearUnits();
    ClearWeapons();
    units_ = std::move(record.units);
    weapons_ = std::move(record.weapons);
    for (const auto& [id, unit] : units_)
        if (!unit->status.weaponIds.empty()) equippedUnits_.insert(id);
}

} // namespace QLN::SLG
