// What every move of an item between the stock and a member goes through:
// the item's effect taken on or off, the windows its kind changes, and the
// member's list written back into its progress record.
#pragma once

#include "framework/scene_context.h"

namespace QLN {

class CItemRegistry;
class CNode;
class CUnitStatus;

enum ItemScreenKind { ItemKindEquipment = 2, ItemKindWeapon = 3 };

// The context's registry when it names one, else the game database's.
const CItemRegistry& ItemRegistryOf(CSceneContext& context);
// Equips (or unequips, when removing) the item's effect on the status and
// answers the item's kind, -1 for an id that is no item.
int ApplyItemEffect(CUnitStatus& status, int itemId, int argument, CSceneContext& context, bool removing);
// Equipment resets the character menu's summary and battle status, a weapon
// item the status screen's weapon page; other kinds change nothing shown.
void RefreshAfterItemChange(int kind, CSceneContext& context);
// The member's held items into its progress record (with its training); a
// missing record is logged.
void StoreMemberItems(const CUnitStatus& status, CSceneContext& context);
// Resets the linked node, if any.
void ResetLinked(CNode* node, CSceneContext& context);
// One copy of the item more (or less) for the holder in the item's stock; a
// missing stock entry is logged and the move goes on without it.
void AddStockHolder(int itemId, int characterId, CSceneContext& context);
void RemoveStockHolder(int itemId, int characterId, CSceneContext& context);

} // namespace QLN
