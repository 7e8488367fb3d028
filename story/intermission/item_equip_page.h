// The item screen's first page: the member's slots, the party's stock of
// each item with its free copies, a comparison of values, and the buttons
// that put a free copy into the chosen slot or take the slot's item out.
#pragma once

#include "framework/node.h"
#include "story/intermission/item_list_buttons.h"
#include "story/intermission/stat_compare_window.h"

namespace QLN {

class CPartyMember;

class CItemEquipPage : public CNodeList {
public:
    enum State { StateIdle = 0, StatePutIn = 1, StateTakeOut = 2, StateSelectSlot = 3, StatePreview = 4 };
    enum Key {
        KeyFirstSlot = 2,
        KeyLastSlot = 5,
        KeyStock = 8,
        // Beside the footer's 選んだアイテム: the chosen stock row's item.
        KeyChosenItem = 10,
        KeyCompare = 12,
        KeyTakeOut = 15,
        KeyPutIn = 16,
        // Names the stock rows' count: the free copies over the party's.
        KeyCountCaption = 17,
    };
    static constexpr int SlotCount = KeyLastSlot - KeyFirstSlot + 1;

    void OnInit(CSceneContext& context) override;
    // Unlocks the input, chooses nothing and shows the member's slots and
    // the stock.
    void Reset(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    CItemSlotButton& GetSlot(int index);
    CItemStockList& GetStockList() { return *stock_; }
    CStatCompareWindow& GetCompare();
    int GetSelectedSlot() const { return selectedSlot_; }

private:
    void ShowSlots(const CPartyMember* member);
    void ShowStock(CSceneContext& context);
    void PutIn(CSceneContext& context);
    void TakeOut(CSceneContext& context);
    void SelectSlot(CSceneContext& context);
    // A stock row was chosen or let go: the footer names its item, and
    // equipment is compared.
    void Preview(CSceneContext& context);
    void ShowChosenItem(CSceneContext& context);
    // Hands the chosen item and slot to the transfer page.
    void OpenTransfer(int itemId, int slot, CSceneContext& context);
    // The chosen slot button and stock row; null when none is chosen.
    CItemSlotButton* ChosenSlot(CSceneContext& context);
    CItemStockEntry* ChosenRow(CSceneContext& context);

    CItemStockList* stock_ = nullptr;   // owned by the switch under KeyStock
    int selectedSlot_ = -1;             // a slot's key
};

} // namespace QLN
