// A demo battle for the benchmarks, without a map: the demo's database
// loaded from the tree beside the executable, and a world in its third turn
// with 20 units of the demo cast, each with two weapon objects made from its
// own weapons and some damage taken.
#pragma once

#include <memory>
#include <vector>

#include "database/game_database.h"
#include "framework/file/file_accessor.h"
#include "platform/folders.h"
#include "tactics/world/world.h"
#include "tests/support/database_start.h"

namespace QLN::Bench {

inline constexpr int UnitCount = 20;
inline constexpr int WeaponsPerUnit = 2;

inline void LoadDemoDatabase(CGameDatabase& database)
{
    CFileAccessor::SetBaseFolder(ExecutableFolder() + "../demo");
    Testing::PrepareDatabaseLoad();
    database.Load();
}

inline void FillDemoBattle(CGameDatabase& database, SLG::CWorld& world)
{
    using namespace SLG;
    std::vector<int> characters;
    for (const auto& [id, chara] : database.charas.charas) characters.push_back(id);
    int nextObject = 0;
    for (int id = 0; id < UnitCount; ++id) {
        auto unit = std::make_unique<CUnit>();
        const int character = characters[static_cast<size_t>(id) % characters.size()];
        unit->id = id;
        unit->side = id % 3;
        unit->position.cell = id * 4;
        database.charas.SetupUnit(unit->status, character, *database.campaign.GetProgress(character, true), 0);
        unit->status.consumption.hp = id * 10;
        unit->status.items = {{0, 0}};
        std::vector<int> objects;
        for (int weapon = 0; weapon < WeaponsPerUnit; ++weapon) {
            const int weaponId = unit->status.weaponIds[static_cast<size_t>(weapon) % unit->status.weaponIds.size()];
            std::unique_ptr<CWeaponAction> object = CreateWeaponAction(database.weapons.Find(weaponId)->kind);
            object->weaponId = weaponId;
            object->weapon.CopyFrom(*database.weapons.Find(weaponId));
            objects.push_back(nextObject);
            world.AddWeapon(nextObject++, std::move(object));
        }
        unit->status.weaponIds = objects;
        unit->SetAI(CreateUnitAI(unit->side == SidePlayer ? AIPlayer : AINormal, 0));
        world.AddUnit(id, std::move(unit));
    }
    world.GetVariable(VarTurn) = 3;
    world.GetVariable(VarNextWeaponId) = nextObject;
}

} // namespace QLN::Bench
