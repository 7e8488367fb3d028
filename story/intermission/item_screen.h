// The character menu's item screen (アイテム): the equip page, and the
// transfer page it hands over to when no copy of the chosen item is free.
// Items only move between the stock and the members; the campaign's counts
// never change here.
#pragma once

#include "framework/node.h"
#include "framework/widgets/page_switch.h"

namespace QLN {

class CItemEquipPage;
class CItemTransferPage;

class CItemScreen : public CNodeList {
public:
    enum State { StateIdle = 0, StateRightClick = 1, StateSwitchPage = 2 };
    enum Key { KeyRightClick = 0, KeyPages = 3 };
    enum Page { PageEquip = 0, PageTransfer = 1 };
    // The character menu's state that closes it.
    static constexpr int MenuClose = 1;

    void OnInit(CSceneContext& context) override;
    // Back to the equip page, re-read.
    void Reset(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    // A page asks for the other page, shown in the screen's next update; the
    // transfer page asking while it is being reset (nobody holds the item)
    // sends the screen straight back to the equip page.
    void AskSwitchPage() { SetState(StateSwitchPage); }

    CPageSwitch& GetPages() { return *pages_; }
    CItemEquipPage& GetEquipPage();
    CItemTransferPage& GetTransferPage();

private:
    void OnRightClick();
    void SwitchPage(CSceneContext& context);
    void Show(int page, CSceneContext& context);

    CPageSwitch* pages_ = nullptr;   // owned as the child under KeyPages
};

} // namespace QLN
