// The item screen's second page, opened when no copy of the chosen item is
// free: the other members who hold one, and a confirm that moves one copy
// from the chosen holder into the member's chosen slot.
#pragma once

#include "framework/node.h"
#include "story/intermission/item_list_buttons.h"
#include "story/intermission/stat_compare_window.h"

namespace QLN {

class CPartyMember;

// A holder's row: the character and its face's name.
class CHolderButton : public CLabelledToggleButton {
public:
    void OnClick(CSceneContext& context) override;
    void OnClickSelected(CSceneContext& context) override;

    int characterId = -1;
};

class CItemTransferPage : public CNodeList {
public:
    enum State { StateIdle = 0, StateConfirm = 1, StateSelectHolder = 2 };
    enum Key {
        KeyFirstHolder = 2,
        KeyLastHolder = 10,
        KeyTotal = 14,
        KeyItemName = 17,
        KeySlotItemName = 19,
        KeyCompare = 20,
        KeyConfirm = 21,
        // Beside the footer's 選んだアイテム: the item to take.
        KeyChosenItem = 22,
    };
    static constexpr int HolderRows = KeyLastHolder - KeyFirstHolder + 1;

    void OnInit(CSceneContext& context) override;
    // Lists the holders and chooses the first; with nobody to list it hands
    // back to the equip page at once.
    void Reset(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    CHolderButton& GetHolder(int row);
    CStatCompareWindow& GetCompare();

private:
    // The rows filled, in ascending id, the member and repeats skipped.
    int ListHolders(CSceneContext& context);
    void ShowNames(CSceneContext& context);
    void SelectHolder(CSceneContext& context);
    void Transfer(CSceneContext& context);
    void HandBack(CSceneContext& context);
    CPartyMember* ChosenHolder(CSceneContext& context);

    int selectedHolder_ = -1;   // a row's key
};

} // namespace QLN
