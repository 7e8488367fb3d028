/*
 * These helpers are shared by the equip and transfer pages' moves, and each finds the intermission
 * context by dynamic_cast. With another kind of context, the refresh does nothing and the stock
 * helpers only log. A move takes the old item's effect off, updates the stock's holders, refreshes
 * what the kinds change and writes the member's items back.
 */
#include "story/intermission/item_moves.h"

#include <string>

#include "database/game_database.h"
#include "framework/log.h"
#include "framework/windows/battle_status_window.h"
#include "framework/windows/unit_summary_window.h"
#include "story/intermission/intermission_context.h"

namespace QLN {

const CItemRegistry& ItemRegistryOf(CSceneContext& context)
{
    const auto* party = dynamic_cast<CIntermissionContext*>(&context);
    if (party && party->itemRegistry) return *party->itemRegistry;
    return GetGameDatabase(context).items;
}

int ApplyItemEffect(CUnitStatus& status, int itemId, int argument, CSceneContext& context, bool removing)
{
    const CItemRegistry& registry = ItemRegistryOf(context);
    if (removing) registry.Unequip(status, argument, itemId);
    else registry.Equip(status, argument, itemId);
    // The kind is answered whether the effect was taken on or off, so callers can refresh for a
    // removed item too.
    return registry.KindOf(itemId);
}

void ResetLinked(CNode* node, CSceneContext& context)
{
    if (node) node->Reset(context);
}

void RefreshAfterItemChange(int kind, CSceneContext& context)
{
    auto* party = dynamic_cast<CIntermissionContext*>(&context);
    if (!party) return;
    if (kind == ItemKindEquipment) {
        ResetLinked(party->summary.get(), context);
        ResetLinked(party->battleStatus.get(), context);
    } else if (kind == ItemKindWeapon) {
        ResetLinked(party->weaponPage.get(), context);
    }
}

namespace {

CItemStock* FindStock(int itemId, CSceneContext& context)
{
    auto* party = dynamic_cast<CIntermissionContext*>(&context);
    CItemStock* stock = party ? party->FindItemEntry(itemId) : nullptr;
    // This also logs when the context is not the intermission's, since no entry can be found then.
    if (!stock) LogLine("item screen: no stock entry for item " + std::to_string(itemId));
    return stock;
}

} // namespace

void AddStockHolder(int itemId, int characterId, CSceneContext& context)
{
    if (CItemStock* stock = FindStock(itemId, context)) stock->AddHolder(characterId);
}

void RemoveStockHolder(int itemId, int characterId, CSceneContext& context)
{
    if (CItemStock* stock = FindStock(itemId, context)) stock->RemoveHolder(characterId);
}

void StoreMemberItems(const CUnitStatus& status, CSceneContext& context)
{
    CCharaProgress* progress = GetGameDatabase(context).campaign.GetProgress(status.characterId, false);
    // Without a record nothing is written, and the change stays only in the member's status.
    if (!progress) {
        LogLine("item screen: no progress record for character " + std::to_string(status.characterId));
        return;
    }
    progress->TakeTrainingFromUnit(status);
}

} // namespace QLN
