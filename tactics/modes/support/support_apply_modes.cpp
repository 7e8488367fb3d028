/*
 * Each apply step runs its Apply on the world once in Update and then returns to the mode that
 * opened it, so the work never spans frames. The spirit step reads the acting unit, the target
 * from VarTargetUnit and the slot from VarListSlot. The item step reads only the slot and acts on
 * the user, and the supply step resupplies the target.
 */
#include "tactics/modes/support/support_apply_modes.h"

#include <algorithm>

#include "database/game_database.h"
#include "database/spirit_registry.h"
#include "framework/scene_manager.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

void CSupportApplyMode::Update(CSceneContext& context)
{
    Apply(dynamic_cast<CWorld&>(context));
    GetManager()->Return();
}

void CSpiritApplyMode::Apply(CWorld& world)
{
    CUnit* user = world.GetActingUnit();
    CUnit* target = world.GetUnit(world.ReadVariable(VarTargetUnit));
    const int slot = world.ReadVariable(VarListSlot);
    // A missing user or target, or a slot outside 0 to SpiritSlotCount - 1, leaves the world
    // untouched and spends no SP.
    if (user == nullptr || target == nullptr || slot < 0 || slot >= SpiritSlotCount) return;
    const CIdValue& command = user->status.spiritSlots[static_cast<std::size_t>(slot)];
    if (command.id < 0) return;
    int& usedSp = user->status.boost.sp;
    // Used SP grows by the charged cost and is held between 0 and base SP; for example, used 30
    // plus cost 20 with base 40 gives 50, clamped to 40.
    usedSp = std::clamp(usedSp + ChargedSpiritCost(user->status, command.value), 0, user->status.fund.sp);
    world.GetDatabase().spirits.Apply(target->status, command.value, command.id);
}

void CItemApplyMode::Apply(CWorld& world)
{
    CUnit* user = world.GetActingUnit();
    if (user == nullptr) return;
    const int slot = world.ReadVariable(VarListSlot);
    const int itemId = user->status.GetItemInSlot(slot);
    // The item id is read before RemoveItem, and it is used afterwards for both the campaign stock
    // and the effect; nothing happens unless the removal succeeds.
    if (itemId < 0 || !user->status.RemoveItem(slot)) return;
    CGameDatabase& database = world.GetDatabase();
    database.campaign.DecrementItem(itemId);
    database.items.Apply(user->status, slot, itemId);
}

void CSupplyApplyMode::Apply(CWorld& world)
{
    if (CUnit* target = world.GetUnit(world.ReadVariable(VarTargetUnit))) target->Resupply(world, true);
}

} // namespace QLN::SLG
