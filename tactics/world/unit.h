// CUnit: one piece on the battle map: a character of one side with its
// battle status, its place on the map, its weapon objects (by id, held by
// the world), its AI object and its own symbols. The world owns the units
// and hands them out by id.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "database/battle_view.h"
#include "database/chara_status.h"
#include "framework/file/serializer.h"
#include "tactics/world/unit_ai.h"
#include "tactics/world/unit_position.h"
#include "tactics/world/unit_symbol_library.h"

namespace QLN {
class CSceneContext;
}

namespace QLN::SLG {

class CWorld;

class CUnit : public CSerializable, public CBattleUnitView {
public:
    // The unit record of the suspend file. Loading reads the whole record
    // first and takes it over only when it was complete and its AI type is
    // known; otherwise the unit stays as it was and the serializer fails.
    void Serialize(CSerializerBase& serializer) override;

    const CUnitStatus& GetStatus() const override { return status; }
    int GetSide() const override { return side; }
    int GetState() const override { return position.state; }

    // Null for a unit without AI (type -1).
    CUnitAI* GetAI() const { return ai_.get(); }
    void SetAI(std::unique_ptr<CUnitAI> ai) { ai_ = std::move(ai); }
    CUnitSymbolLibrary& GetSymbols() { return symbols_; }

    // These forward to the AI object and do nothing (or answer -3) without
    // one.
    void NotifyMorale(int event);
    int PickCounterWeapon(int distance, int heightDifference, CWorld& world);
    void RunTurnStart(CWorld& world, bool arriving);

    // The first object of the weapon list made from the weapon id; -1 when
    // none. Ids without an object are skipped.
    int FindWeaponObject(int weaponId, CWorld& world) const;
    // The same through the weapon-id name table; -1 for an unknown name.
    int FindWeaponObjectByName(std::string_view weaponName, CWorld& world) const;
    // EN back to full and every weapon's ammunition refilled; with cost, 10
    // morale less.
    void Resupply(CWorld& world, bool withCost);
    // Whether an item slot in use holds an item that can be used on a unit.
    bool HasUsableItem() const;

    int id = -1;
    int side = -1;
    CUnitStatus status;
    // The stage program's training set the unit is built from; -1: the
    // campaign's record of its character.
    int trainingSet = -1;
    CUnitPosition position;
    std::vector<int> reserved;   // kept and saved; nothing fills it

private:
    void Store(CSerializerBase& serializer);
    void Load(CSerializerBase& serializer);

    std::unique_ptr<CUnitAI> ai_;
    CUnitSymbolLibrary symbols_;
};

// False once the unit is defeated (5) or withdrawn (7); a unit defeated and
// withdrawn (6) counts until the next side change removes it.
bool IsUnitAlive(const CUnit& unit);

// True once the unit is defeated or withdrawn in any way: it takes no more
// turns and the next side change removes it, figure and all.
bool IsUnitOffTheBoard(const CUnit& unit);

} // namespace QLN::SLG
