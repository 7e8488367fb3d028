// CItemRegistry: the game's one item, its display name and its kind.
#pragma once

#include <map>
#include <string>

#include "database/effect_registry.h"

namespace QLN {

// Display names by item id (Shift-JIS); -1 is the empty slot's text.
extern const std::map<int, std::string> ItemNameTable;

class CItemRegistry : public CEffectRegistry {
public:
    // 0 is an item used on a unit; -1 answers an id that is no item.
    enum ItemKind { Unknown = -1, Usable = 0 };

    void Build() override;
    static int GetItemKind(int itemId);
    // The kind as the screens ask it, so another registry can bring other
    // kinds.
    virtual int KindOf(int itemId) const { return GetItemKind(itemId); }
};

} // namespace QLN
