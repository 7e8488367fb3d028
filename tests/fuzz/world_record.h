// A battle in progress built by hand, without data files: units of every
// side and AI type with battle damage, effects, items and positions, weapon
// objects of several kinds, variables and a fallen unit. The world-record
// fuzz target, its seed and the damaged-record tests start from it.
#pragma once

#include <memory>
#include <vector>

#include "framework/file/serializer.h"
#include "tactics/world/world.h"

namespace QLN::Fuzz {

inline void FillPlayedWorld(SLG::CWorld& world)
{
    using namespace SLG;
    struct UnitRow {
        int id, side, aiType, aiParameter, trainingSet, cell, state;
        std::vector<int> weapons;
    };
    const UnitRow rows[] = {
        {0, SidePlayer, AIPlayer, 0, -1, 78, UnitReady, {0, 1}},
        {1, SidePlayer, AIPlayer, 0, -1, 79, UnitDone, {2}},
        {4, SideEnemy, AINormal, 0, 0, 20, UnitReady, {3}},
        {5, SideEnemy, AIWait, 2, 0, 21, UnitMoved, {4, 5}},
        {7, SideNeutral, AIWall, 0, 1, 40, UnitReady, {}},
        {9, SidePlayer, AINone, 0, -1, -1, UnitDefeated, {}},
    };
    for (const UnitRow& row : rows) {
        auto unit = std::make_unique<CUnit>();
        unit->id = row.id;
        unit->side = row.side;
        unit->trainingSet = row.trainingSet;
        unit->position.cell = row.cell;
        unit->position.state = row.state;
        unit->position.facing = row.id % 4;
        unit->position.revealed = row.side == SidePlayer;
        unit->status.characterId = row.id + 1;
        unit->status.level = 3 + row.id;
        unit->status.morale = 90 + row.id;
        unit->status.consumption.hp = 10 * row.id;
        unit->status.boost.sp = row.id;
        unit->status.spiritFlags.flags[row.id] = true;
        unit->status.statusCounters.counters[row.id % 5] = 2;
        unit->status.items = {{0, row.id}};
        unit->status.weaponIds = row.weapons;
        unit->SetAI(CreateUnitAI(row.aiType, row.aiParameter));
        world.AddUnit(row.id, std::move(unit));
    }
    const int kinds[] = {WeaponKind::FIGHT, WeaponKind::MAGIC, WeaponKind::FIGHT_COLLAB, WeaponKind::STATUS,
                         WeaponKind::CONDITION, WeaponKind::REFILL};
    for (int id = 0; id < 6; ++id) {
        std::unique_ptr<CWeaponAction> object = CreateWeaponAction(kinds[id]);
        object->weapon.kind = kinds[id];
        object->weaponId = id * 3;
        object->ammunitionLeft = id;
        world.AddWeapon(id, std::move(object));
    }
    world.GetFallenSet().insert(9);
    world.GetVariable(VarSide) = SideEnemy;
    world.GetVariable(VarTurn) = 4;
    world.GetVariable(VarNextWeaponId) = 6;
    world.GetVariable(3) = 1;
    world.SetMusicNumber(2);
}

inline std::vector<uint8_t> StoreWorld(SLG::CWorld& world)
{
    CSerializer serializer;
    serializer.SerializeObject(world);
    return serializer.GetBuffer();
}

// Whether the bytes loaded without a failure.
inline bool LoadWorld(const std::vector<uint8_t>& bytes, SLG::CWorld& world)
{
    CSerializer serializer;
    serializer.GetBuffer() = bytes;
    serializer.SetStoring(false);
    serializer.SerializeObject(world);
    return !serializer.Failed();
}

} // namespace QLN::Fuzz
