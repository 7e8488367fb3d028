// The battle state's operations: lookups, the side lists, purges and turn
// starts, the marker clean-up and the rebuild of units after a load.
#include "tactics/world/world.h"

#include "tactics/world/battle_exchange.h"

#include <algorithm>

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/game_main.h"
#include "tactics/map/map.h"
#include "tactics/map/unit_figure.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/mode_stack.h"
#include "tactics/stage/map_message_panel.h"

namespace QLN::SLG {
// A new world starts with the system variables reset: stage -1 and turn 1.
CWorld::CWorld()
{
    ResetSystemVariables();
}

// Units go before weapons. Each one is first reported to the exchange, if there is one, so it can
// drop its pointers.
CWorld::~CWorld()
{
    ClearUnits();
    ClearWeapons();
}

// Every key from VarMoney through VarBonusState is zeroed as one range, so a key declared between
// them is reset too. The cursor cell, weapon, target and acting unit start at -1.
void CWorld::ResetSystemVariables()
{
    GetVariable(VarStage) = -1;
    GetVariable(VarTurn) = 1;
    for (int key = VarMoney; key <= VarBonusState; ++key) GetVariable(key) = 0;
    GetVariable(VarBattleAnimation) = 1;
    GetVariable(VarNextWeaponId) = 0;
    GetVariable(VarCursorCell) = -1;
    GetVariable(VarWeapon) = -1;
    GetVariable(VarTargetUnit) = -1;
    GetVariable(VarActingUnit) = -1;
}

// Null when no map is loaded.
Map::CMapCell* CWorld::GetCell(int index) const
{
    return map_ ? map_->GetCell(index) : nullptr;
}

CUnit* CWorld::GetUnit(int id) const
{
    const auto found = units_.find(id);
    return found == units_.end() ? nullptr : found->second.get();
}

CWeaponAction* CWorld::GetWeapon(int id) const
{
    const auto found = weapons_.find(id);
    return found == weapons_.end() ? nullptr : found->second.get();
}

// A linear search over the side lists. It returns -1 for a unit listed in none, such as one added
// with an out-of-range side.
int CWorld::GetUnitSide(int id) const
{
    for (int side = SidePlayer; side < SideCount; ++side) {
        const SideList& list = sideLists_[side];
        if (std::find(list.begin(), list.end(), id) != list.end()) return side;
    }
    return -1;
}

// Any side other than player or enemy maps to the neutral list, so side 7 or -1 reads neutral.
CWorld::SideList& CWorld::GetSideList(int side)
{
    return sideLists_[side == SidePlayer || side == SideEnemy ? side : SideNeutral];
}

const CWorld::SideList& CWorld::GetSideList(int side) const
{
    return sideLists_[side == SidePlayer || side == SideEnemy ? side : SideNeutral];
}

// A duplicate id returns false, and the passed unit is destroyed with the argument. A side outside
// the range stores the unit but lists it under no side.
bool CWorld::AddUnit(int id, std::unique_ptr<CUnit> unit)
{
    if (units_.contains(id)) return false;
    // Read before the move, which empties `unit`.
    const int side = unit->side;
    units_.emplace(id, std::move(unit));
    if (side < SidePlayer || side >= SideCount) return true;
    SideList& list = sideLists_[side];
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    return true;
}

// On a duplicate id the existing entry stays and the new object is not kept.
bool CWorld::AddWeapon(int id, std::unique_ptr<CWeaponAction> object)
{
    return weapons_.emplace(id, std::move(object)).second;
}

// A negative side looks the unit up first. A unit listed nowhere resolves to the neutral list,
// where find then fails and end is returned.
CWorld::SideList::iterator CWorld::RemoveFromSide(int id, int side)
{
    SideList& list = GetSideList(side < 0 ? GetUnitSide(id) : side);
    const auto found = std::find(list.begin(), list.end(), id);
    return found == list.end() ? list.end() : list.erase(found);
}

// Removes the unit's weapons, figure and map entry. Its side-list entry is left to the caller, as
// PurgeSide does.
void CWorld::DeleteUnit(int id)
{
    const auto found = units_.find(id);
    if (found == units_.end()) return;
    fallenSet_.erase(id);
    for (int objectId : found->second->status.weaponIds) {
        // Must come before the erase, since UnlinkWeapon finds the object by id.
        UnlinkWeapon(objectId);
        weapons_.erase(objectId);
    }
    UnlinkUnit(found->second.get());
    if (map_) Map::RemoveUnitFigure(*map_, id);
    units_.erase(found);
    equippedUnits_.erase(id);
}

// Each unit is reported to the exchange before the map frees it.
void CWorld::ClearUnits()
{
    for (const auto& [id, unit] : units_) UnlinkUnit(unit.get());
    units_.clear();
    equippedUnits_.clear();
}

void CWorld::ClearWeapons()
{
    for (const auto& [id, weapon] : weapons_) UnlinkWeapon(id);
    weapons_.clear();
}

void CWorld::UnlinkUnit(const CUnit* unit)
{
    if (exchange) exchange->ForgetUnit(unit);
}

void CWorld::UnlinkWeapon(int objectId)
{
    if (exchange) exchange->ForgetWeapon(GetWeapon(objectId));
}

// Units still on the board are reset to ready and kept. Missing or off-board units leave the list.
// Non-player units are also deleted, while player units stay in the unit map.
void CWorld::PurgeSide(int side)
{
    SideList& list = GetSideList(side);
    for (auto entry = list.begin(); entry != list.end();) {
        const int id = *entry;
        CUnit* unit = GetUnit(id);
        if (unit != nullptr && !IsUnitOffTheBoard(*unit)) {
            unit->position.state = UnitReady;
            ++entry;
            continue;
        }
        entry = list.erase(entry);
        if (side != SidePlayer) DeleteUnit(id);
    }
}

void CWorld::PurgeAllSides()
{
    for (int side = SidePlayer; side < SideCount; ++side) PurgeSide(side);
}

void CWorld::RunSideTurnStart(int side)
{
    if (side < SidePlayer || side >= SideCount) return;
    // A copy: a turn start must not see the list change under it.
    const SideList ids = sideLists_[side];
    for (int id : ids)
        if (CUnit* unit = GetUnit(id)) unit->RunTurnStart(*this, false);
}

// Skips the excluded id and any unit that is not alive.
void CWorld::NotifySideMorale(int side, int event, int excludedId)
{
    for (int id : GetSideList(side)) {
        CUnit* unit = id != excludedId ? GetUnit(id) : nullptr;
        if (unit != nullptr && IsUnitAlive(*unit)) unit->NotifyMorale(event);
    }
}

// The name resolves to an id through the stage program; -1 gives null.
CUnit* CWorld::GetUnitByName(std::string_view name)
{
    const int id = stageProgram_.FindUnitId(name);
    return id >= 0 ? GetUnit(id) : nullptr;
}

// The first match in side-list order wins. Units listed under no side are never found.
int CWorld::FindUnitIdByCharaId(int characterId) const
{
    for (const SideList& list : sideLists_)
        for (int id : list)
            if (const CUnit* unit = GetUnit(id); unit != nullptr && unit->status.characterId == characterId) return id;
    return -1;
}

int CWorld::FindUnitIdByChara(int speakerId) const
{
    for (const SideList& list : sideLists_)
        for (int id : list)
            if (const CUnit* unit = GetUnit(id); unit != nullptr && unit->status.faceId == speakerId) return id;
    return -1;
}

// Only cells in the highlight set are reset, and the set is then emptied. So after one Clear call,
// the next one in a row finds nothing to reset.
void CWorld::ClearMarkers(int Map::CMapCellMarker::*value)
{
    for (int index : highlightSet_) {
        const Map::CMapCell* cell = GetCell(index);
        if (cell != nullptr && cell->GetMarker() != nullptr) cell->GetMarker()->*value = -1;
    }
    highlightSet_.clear();
}

void CWorld::ClearMoveRange()
{
    ClearMarkers(&Map::CMapCellMarker::moveRange);
}

void CWorld::ClearAttackRange()
{
    ClearMarkers(&Map::CMapCellMarker::attackRange);
}

void CWorld::ClearRouteCost()
{
    ClearMarkers(&Map::CMapCellMarker::routeCost);
}

// Source priority: the unit's training set, then its campaign progress, then a fresh record with
// only the character id. A training-set id that is not found fails. Every record that is built
// takes its level from the unit.
bool CWorld::MakeCharaRecord(CCharaProgress& out, const CUnit& unit)
{
    if (unit.trainingSet >= 0) {
        const CCharaProgress* trainingSet = stageProgram_.FindTrainingSet(unit.trainingSet);
        if (trainingSet == nullptr) return false;
        out = *trainingSet;
    } else if (const CCharaProgress* campaign = GetDatabase().campaign.GetProgress(unit.status.characterId, false)) {
        out = *campaign;
    } else {
        out = CCharaProgress();
        out.characterId = unit.status.characterId;
    }
    out.TakeLevelFromUnit(unit.status);
    return true;
}

// Re-runs the character setup from the record, then reloads the unit's map symbols from scratch.
bool CWorld::RefreshUnit(CUnit& unit)
{
    CCharaProgress record;
    if (!MakeCharaRecord(record, unit)) return false;
    if (!GetDatabase().charas.SetupUnit(unit.status, unit.status.characterId, record, -1)) return false;
    CSymbolLibrary& symbols = unit.GetSymbols();
    symbols.Clear();
    LoadSymbolFile(symbols, ConfigTable.GetFileNameById(unit.status.mapSymbolId));
    return true;
}

// A missing weapon object is skipped, but a missing database record fails the whole unit. Each
// weapon is re-copied from the database before its upgrade is applied.
bool CWorld::RebuildWeapons(const CUnit& unit)
{
    CGameDatabase& database = GetDatabase();
    // A unit built from a training set takes its weapon level from the set.
    const CCharaProgress* ownProgress = unit.trainingSet >= 0 ? stageProgram_.FindTrainingSet(unit.trainingSet) : nullptr;
    for (int objectId : unit.status.weaponIds) {
        CWeaponAction* object = GetWeapon(objectId);
        if (object == nullptr) continue;
        const CWeapon* record = database.weapons.Find(object->weaponId);
        if (record == nullptr) return false;
        object->weapon.CopyFrom(*record);
        ApplyWeaponUpgrade(*object, unit.status, database.campaign, ownProgress, true);
    }
    return true;
}

// A map id of -1 after loading means the stage did not load. The loop stops at the first unit that
// fails, leaving earlier units already rebuilt.
bool CWorld::RebuildAfterLoad()
{
    stageProgram_.Clear();
    if (stageLoader_) stageLoader_(stageProgram_, ReadVariable(VarStage));
    if (stageProgram_.GetMapId() == -1) return false;
    for (const auto& [id, unit] : units_)
        if (!RefreshUnit(*unit) || !RebuildWeapons(*unit)) return false;
    return true;
}

void CWorld::ClearCursorCellHover()
{
    const Map::CMapCell* cell = GetCursorCell();
    // State 0 is set on the cursor cell's marker when there is a cell and a marker.
    if (cell != nullptr && cell->GetMarker() != nullptr) cell->GetMarker()->SetState(0);
}

// An installed random source takes precedence over the global generator.
uint32_t CWorld::DrawRandom()
{
    return randomSource_ ? randomSource_() : GameRandom.Get();
}

CGameDatabase& CWorld::GetDatabase()
{
    return GetGameDatabase(*this);
}

} // namespace QLN::SLG
