// Mode 4: the command menu of the acting unit. It offers what the unit's
// state and command flags allow, opens the chosen command's mode and leaves
// 2 when an action was done, -1 when cancelled, else 0.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "tactics/modes/menu_mode.h"

namespace QLN::SLG {

class CUnit;
class CWorld;

class CUnitMenuMode : public CMenuMode {
public:
    enum State {
        StateNoUnit = 2,
        StateRightClick = 3,
        StateActionDone = 4,
        StateMove = 5,
        StateAttack = 6,
        StateHeal = 7,
        StateSupply = 8,
        StateSpirit = 9,
        StateItem = 10,
        StateAbility = 11,
        StatePersuade = 12,
        StateWait = 13,
        StateCancelled = 14,
    };
    // The item map's keys: the right-click node, then one item per command.
    enum Item { ItemRightClick = 0, ItemMove = 1, ItemAttack, ItemHeal, ItemSupply, ItemSpirit, ItemItem,
                ItemAbility, ItemPersuade, ItemWait };
    // The shown rows stand under this key and the ones after it, in row order.
    static constexpr int FirstRowKey = 4;

    CUnitMenuMode();

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

    // The items shown at this opening, in row order (the right-click node
    // first when it is shown).
    std::vector<int> GetShownItems() const;

private:
    void RebuildRows(const CUnit& unit, CWorld& world);
    void TakeBackShownItems();
    void Show(int item);
    void GlideBackToUnit(CWorld& world);
    void Finish(CSceneContext& context, int result);

    // Owns the items that are not shown; a shown item is the menu's child
    // until the next opening takes it back.
    std::map<int, std::unique_ptr<CNode>> items_;
    // (child key, item) of the items shown.
    std::vector<std::pair<int, int>> shown_;
    int rows_ = 0;
};

} // namespace QLN::SLG
