// CWorld: the whole state of one battle. It is the context every mode,
// panel and command of the battle receives, the battle view the database's
// effects read, and the world half of the suspend file. It owns the units
// and weapon objects; the map, the mode stack and the message panel belong
// to the map scene and are only linked here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "database/battle_view.h"
#include "database/chara_progress.h"
#include "database/weapon_action.h"
#include "framework/file/serializer.h"
#include "framework/movie/embedded_symbol_library.h"
#include "framework/scene_context.h"
#include "framework/scene_manager.h"
#include "tactics/stage/stage_program.h"
#include "tactics/world/battle_owner.h"
#include "tactics/world/system_variables.h"
#include "tactics/world/unit.h"

namespace QLN {
class CGameDatabase;
}

namespace QLN::SLG {

namespace Map {
class CMap;
class CMapCell;
class CMapCellMarker;
} // namespace Map

class CModeStack;
class CMapMessagePanel;

enum Side : int { SidePlayer = 0, SideEnemy = 1, SideNeutral = 2 };
inline constexpr int SideCount = 3;

// Reads the stage file of a stage into the program. The map scene sets the
// stage-file reader; tests fill the program by code.
using StageProgramLoader = std::function<void(CStageProgram& program, int stage)>;
// Where the battle's draws come from; the game's generator unless a test
// scripts them.
using RandomSource = std::function<uint32_t()>;

class CWorld : public CSceneContext, public CBattleView, public CSerializable {
public:
    using SideList = std::vector<int>;

    // The system variables reset, no units, no weapon objects.
    CWorld();
    ~CWorld() override;

    // Writes -18 to -6 and -4 to -2 in the battle's order; -1, -5, -19 and
    // the stage flags keep their values.
    void ResetSystemVariables();

    // Null for an index outside the map or a cell the map file left out.
    Map::CMapCell* GetCell(int index) const;
    CUnit* GetUnit(int id) const;
    CWeaponAction* GetWeapon(int id) const;
    CUnit* GetActingUnit() const { return GetUnit(ReadVariable(VarActingUnit)); }
    void SetActingUnit(int id) { GetVariable(VarActingUnit) = id; }
    int GetTargetUnitId() const { return ReadVariable(VarTargetUnit); }
    CUnit* GetTargetUnit() const { return GetUnit(GetTargetUnitId()); }
    void SetTargetUnit(int id) { GetVariable(VarTargetUnit) = id; }
    // The unit under the name in the stage's unit-name table; null when the
    // name or its unit is unknown.
    CUnit* GetUnitByName(std::string_view name);
    int GetWeaponId() const { return ReadVariable(VarWeapon); }
    void SetWeaponId(int id) { GetVariable(VarWeapon) = id; }
    int GetCursorCellIndex() const { return ReadVariable(VarCursorCell); }
    void SetCursorCellIndex(int index) { GetVariable(VarCursorCell) = index; }
    Map::CMapCell* GetCursorCell() const { return GetCell(GetCursorCellIndex()); }
    // The cursor cell's marker drawn as not pointed at; a cell of a map cut
    // short has no marker to draw.
    void ClearCursorCellHover();
    // 0, 1 or 2 for the first list (player, enemy, neutral) holding the id;
    // -1 when none does.
    int GetUnitSide(int id) const;

    // Takes the unit under the id and appends the id to its side's list. An
    // id already in the unit map is refused (the unit is freed, false) and
    // not listed again, so the unit under it never takes two turns a phase;
    // an id the side's list holds already is not appended twice.
    bool AddUnit(int id, std::unique_ptr<CUnit> unit);
    // A weapon object under an id already taken is refused.
    bool AddWeapon(int id, std::unique_ptr<CWeaponAction> object);
    // Erases the first entry of the id from the side's list (looked up when
    // negative; 0 player, 1 enemy, anything else neutral); answers the
    // position after it, the list's end when there was none.
    SideList::iterator RemoveFromSide(int id, int side);
    // The unit, its weapon objects, its fallen mark and its figures on the
    // map; the side lists stay.
    void DeleteUnit(int id);
    // Whether the unit's weapon list already holds weapon-object ids: making
    // the objects twice would read those as weapon ids. Not stored; after a
    // load every unit with weapons counts as equipped.
    bool IsUnitEquipped(int id) const { return equippedUnits_.contains(id); }
    void MarkUnitEquipped(int id) { equippedUnits_.insert(id); }
    // Takes defeated and withdrawn units (and ids of missing ones) out of
    // the side's list, deleting those of the enemy and neutral sides; every
    // other unit is ready again.
    void PurgeSide(int side);
    void PurgeAllSides();
    void RunSideTurnStart(int side);
    void NotifySideMorale(int side, int event, int excludedId);
    // The first unit (player, enemy, neutral lists in turn) of the character
    // id; -1 when none.
    int FindUnitIdByCharaId(int characterId) const;
    // The same on the first record id (the speaker of map messages).
    int FindUnitIdByChara(int speakerId) const;

    void ClearMoveRange();
    void ClearAttackRange();
    void ClearRouteCost();
    // Every link of the exchange to them is emptied first.
    void ClearUnits();
    void ClearWeapons();

    // The unit's base record: its training set, else the campaign's record of
    // its character (a fresh one when there is none), with level, experience
    // and kills from the unit and no items. False when the training set is
    // not in the program.
    bool MakeCharaRecord(CCharaProgress& out, const CUnit& unit);
    // The unit's status rebuilt from its character, record and growth, and
    // its symbols reloaded. False when any of them is missing.
    bool RefreshUnit(CUnit& unit);
    // After a load: the stage program read again, every unit refreshed and
    // every weapon object given its record and upgrade again. False when
    // the data no longer fit the record (no program, an unknown character,
    // training set or weapon).
    bool RebuildAfterLoad();

    // The world record. Loading reads everything into temporaries and takes
    // it over only when the whole record was read and every value is in
    // range; otherwise the world stays as it was and the serializer fails.
    void Serialize(CSerializerBase& serializer) override;

    // The battle as the database's effects read it.
    int GetSideInTurn() const override { return ReadVariable(VarSide); }
    int GetActingUnitId() const override { return ReadVariable(VarActingUnit); }
    const CBattleUnitView* FindUnit(int unitId) const override { return GetUnit(unitId); }
    uint32_t DrawRandom() override;

    CGameDatabase& GetDatabase();
    CStageProgram& GetStageProgram() { return stageProgram_; }
    std::set<int>& GetHighlightSet() { return highlightSet_; }
    // 0 player, 1 enemy, any other value neutral.
    SideList& GetSideList(int side);
    const SideList& GetSideList(int side) const;
    std::set<int>& GetFallenSet() { return fallenSet_; }
    CSymbolLibrary& GetEffects() { return effects_; }
    const std::map<int, std::unique_ptr<CUnit>>& GetUnits() const { return units_; }
    const std::map<int, std::unique_ptr<CWeaponAction>>& GetWeapons() const { return weapons_; }
    int GetMusicNumber() const { return musicNumber_; }
    void SetMusicNumber(int number) { musicNumber_ = number; }

    const CSmartPointer<CBattleOwner>& GetOwnerScene() const { return ownerScene_; }
    void SetOwnerScene(CSmartPointer<CBattleOwner> scene) { ownerScene_ = std::move(scene); }
    const CSmartPointer<Map::CMap>& GetMap() const { return map_; }
    void SetMap(CSmartPointer<Map::CMap> map) { map_ = std::move(map); }
    const CSmartPointer<CMapMessagePanel>& GetMessagePanel() const { return messagePanel_; }
    void SetMessagePanel(CSmartPointer<CMapMessagePanel> panel) { messagePanel_ = std::move(panel); }
    const CSmartPointer<CModeStack>& GetModeStack() const { return modeStack_; }
    void SetModeStack(CSmartPointer<CModeStack> stack) { modeStack_ = std::move(stack); }
    void SetStageProgramLoader(StageProgramLoader loader) { stageLoader_ = std::move(loader); }
    // An empty source draws from the game's generator again.
    void SetRandomSource(RandomSource source) { randomSource_ = std::move(source); }

private:
    struct LoadedRecord;

    void Store(CSerializerBase& serializer);
    void Load(CSerializerBase& serializer);
    void TakeOver(LoadedRecord& record);
    // Sets one marker value of every highlighted cell to -1 and empties the set.
    void ClearMarkers(int Map::CMapCellMarker::*value);
    bool RebuildWeapons(const CUnit& unit);
    // Empty the exchange's links to what is about to be deleted.
    void UnlinkUnit(const CUnit* unit);
    void UnlinkWeapon(int objectId);

    CStageProgram stageProgram_;
    std::set<int> highlightSet_;
    std::array<SideList, SideCount> sideLists_;
    std::set<int> fallenSet_;
    CEmbeddedSymbolLibrary effects_;
    std::map<int, std::unique_ptr<CUnit>> units_;
    std::set<int> equippedUnits_;
    std::map<int, std::unique_ptr<CWeaponAction>> weapons_;
    int musicNumber_ = -1;
    CSmartPointer<CBattleOwner> ownerScene_;
    CSmartPointer<Map::CMap> map_;
    CSmartPointer<CMapMessagePanel> messagePanel_;
    CSmartPointer<CModeStack> modeStack_;
    StageProgramLoader stageLoader_;
    RandomSource randomSource_;
};

} // namespace QLN::SLG
