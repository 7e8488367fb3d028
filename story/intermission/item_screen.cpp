/*
 * Holds a right-click catcher and a page switch with the equip and transfer pages, both placed at
 * (30, 49). The pages and the right click only set the screen's state; Update then switches pages
 * or closes the character menu. SwitchPage clears the state before showing a page, so a page that
 * asks again during its own reset can be seen.
 */
#include "story/intermission/item_screen.h"

#include "framework/widgets/click_node.h"
#include "framework/widgets/state_switch.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/item_equip_page.h"
#include "story/intermission/item_transfer_page.h"

namespace QLN {
namespace {

constexpr int PageX = 30;
constexpr int PageY = 49;

} // namespace

void CItemScreen::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CRightClickNode>(StateRightClick), KeyRightClick);
    build.Sprite(1, 156, 498, 10);
    build.Sprite(2, 162, 380, 105);
    pages_ = &build.Add(std::make_unique<CPageSwitch>(), KeyPages);
    AddPage<CItemEquipPage>(*pages_, PageEquip, PageX, PageY, context);
    AddPage<CItemTransferPage>(*pages_, PageTransfer, PageX, PageY, context);
    pages_->SetState(PageEquip);
}

CItemEquipPage& CItemScreen::GetEquipPage() { return dynamic_cast<CItemEquipPage&>(*pages_->GetChild(PageEquip)); }

CItemTransferPage& CItemScreen::GetTransferPage()
{
    return dynamic_cast<CItemTransferPage&>(*pages_->GetChild(PageTransfer));
}

void CItemScreen::Reset(CSceneContext& context)
{
    // The equip page is chosen before the children are reset, so the screen always reopens on it.
    pages_->SetState(PageEquip);
    ResetChildren(context);
    SetState(StateIdle);
}

void CItemScreen::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateRightClick: OnRightClick(); break;
    case StateSwitchPage: SwitchPage(context); break;
    default: break;
    }
}

// The equip page's right click closes the character menu; the transfer
// page's goes back to the equip page.
void CItemScreen::OnRightClick()
{
    if (pages_->GetState() == PageTransfer) {
        // The request stays in the state and is carried out on the next update.
        SetState(StateSwitchPage);
        return;
    }
    if (CNode* menu = GetParent().get()) menu->SetState(MenuClose);
    SetState(StateIdle);
}

void CItemScreen::SwitchPage(CSceneContext& context)
{
    SetState(StateIdle);
    if (pages_->GetState() == PageTransfer) {
        Show(PageEquip, context);
        return;
    }
    // The state was cleared above, so an AskSwitchPage made during the transfer page's Reset shows
    // up in the check below.
    Show(PageTransfer, context);
    // Nobody to take the item from: straight back.
    if (GetState() == StateSwitchPage) {
        Show(PageEquip, context);
        SetState(StateIdle);
    }
}

void CItemScreen::Show(int page, CSceneContext& context)
{
    // The page is chosen before the switch is reset.
    pages_->SetState(page);
    pages_->Reset(context);
}

} // namespace QLN
