// Opening the battle's unit detail window (mode 31) on a demo unit: every
// panel refilled, some forty labels rendered. The reference is
// BM_MemcpyFrame of the same run; the window should open within a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/demo_bench_game.h"
#include "database/ability_effects.h"
#include "database/item_registry.h"
#include "database/spirit_registry.h"
#include "framework/widgets/id_name_text.h"
#include "tactics/modes/dialogs/ability_list_mode.h"
#include "tactics/world/world.h"

namespace {

using namespace QLN;
using namespace QLN::SLG;

constexpr int UnitId = 0;

class CUnitDetailBench : public Bench::CDemoBenchGame {
public:
    CUnitDetailBench()
    {
        SetIdNameTable(IdNameAbility, &AbilityNameTable);
        SetIdNameTable(IdNameSpirit, &SpiritNameTable);
        SetIdNameTable(IdNameItem, &ItemNameTable);
        Link(world);
        AddUnit("PLAYER_LIMERA");
        world.GetVariable(VarTargetUnit) = UnitId;
        window.Reset(world);
    }

    CWorld world;
    CAbilityListMode window;

private:
    // The unit as the spawn mode makes it, with its weapon objects.
    void AddUnit(const char* character)
    {
        CGameDatabase& database = world.GetDatabase();
        auto unit = std::make_unique<CUnit>();
        unit->id = UnitId;
        unit->side = SidePlayer;
        const int characterId = CharaIdNames.Find(character);
        database.charas.SetupUnit(unit->status, characterId, *database.campaign.GetProgress(characterId, true), 0);
        unit->status.items = {{0, 0}};
        for (int& weaponId : unit->status.weaponIds) {
            const CWeapon* record = database.weapons.Find(weaponId);
            if (record == nullptr) continue;
            std::unique_ptr<CWeaponAction> object = CreateWeaponAction(record->kind);
            object->weapon.CopyFrom(*record);
            weaponId = world.GetVariable(VarNextWeaponId)++;
            world.AddWeapon(weaponId, std::move(object));
        }
        world.AddUnit(UnitId, std::move(unit));
    }
};

void BM_UnitDetailOpen(benchmark::State& state)
{
    static CUnitDetailBench bench;
    for (auto _ : state) bench.window.OnInit(bench.world);
}
BENCHMARK(BM_UnitDetailOpen)->Unit(benchmark::kMicrosecond);

} // namespace
