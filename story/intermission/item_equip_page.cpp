// Putting items into the member's slots and taking them out.
#include "story/intermission/item_equip_page.h"

#include <string>

#include "database/item_registry.h"
#include "framework/input_node.h"
#include "framework/log.h"
#include "framework/widgets/id_name_text.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/intermission_context.h"
#include "story/intermission/item_moves.h"
#include "story/intermission/item_screen.h"

namespace QLN {
namespace {

constexpr int SlotGraphic = 44;
constexpr RECT SlotHitRect{0, 0, 130, 15};
constexpr RECT ActionHitRect{0, 0, 37, 23};
// The four slot buttons sit 133 apart at y 20, so their 130-wide hit rects leave 3 pixels between
// neighbours: slot 1 spans x 135 to 265.
constexpr int SlotX[CItemEquipPage::SlotCount] = {2, 135, 268, 401};
// Over the stock list's count column, whose totals end at x 314 of the
// page, on the line of the list's heading.
constexpr int CountCaptionRight = 314;
constexpr int CountCaptionY = 47;
constexpr int CaptionSize = 12;
// After the footer's heading, on its line.
constexpr int ChosenItemX = 145;
constexpr int ChosenItemY = 196;
constexpr COLORREF CaptionColour = 0x36393F;

// Null when the context is not the intermission's, so every caller below checks the member before
// using it.
CPartyMember* SelectedMember(CSceneContext& context)
{
    auto* party = dynamic_cast<CIntermissionContext*>(&context);
    return party ? party->GetSelectedMember() : nullptr;
}

} // namespace

void CItemEquipPage::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(0, 82, 0, 0);
    build.Sprite(1, 157, 6, 0);
    // Each slot's key is KeyFirstSlot plus its index (2 to 5), and its argument is the index
    // itself. Clicks report the key, while PutIn and TakeOut read the argument as the slot of the
    // member's status.
    for (int index = 0; index < SlotCount; ++index) {
        auto slot = std::make_unique<CItemSlotButton>();
        slot->SetHitRect(SlotHitRect);
        build.Layout().AttachButtonSprites(*slot, SlotGraphic, SlotX[index], 20);
        slot->argument = index;
        build.Add(std::move(slot), KeyFirstSlot + index).PlaceLabel(5, 1);
    }
    build.Sprite(6, 86, 0, 44);
    build.Sprite(7, 99, 6, 44);
    CTextLabel& count = build.ColouredLabel(KeyCountCaption, "残り／所持数", 0, CountCaptionY, CaptionSize, CaptionColour);
    int width = 0;
    int height = 0;
    // The caption ends at CountCaptionRight because its measured width is taken from that x: a
    // caption 72 wide starts at x 242.
    count.GetFont().GetSize(width, height);
    count.SetPosition(CountCaptionRight - width, CountCaptionY);
    // The stock list is child 0 of the switch under KeyStock. Its OnInit runs after AddChild
    // because the list needs its parent before it builds its rows.
    auto& lists = build.Add(std::make_unique<CStateSwitch>(), KeyStock);
    stock_ = &dynamic_cast<CItemStockList&>(lists.AddChild(std::make_unique<CItemStockList>(), 0));
    stock_->SetPosition(10, 64);
    stock_->OnInit(context);
    build.Sprite(9, 87, 0, 184);
    auto& compare = build.Add(std::make_unique<CStatCompareWindow>(), KeyCompare);
    compare.SetPosition(350, 78);
    compare.OnInit(context);
    build.Sprite(13, 25, 7, 193);
    build.Label(KeyChosenItem, ChosenItemX, ChosenItemY);
    // The click codes are the page's own states, which Update dispatches to TakeOut and PutIn.
    build.ResultButton(KeyTakeOut, 67, 461, 194, ActionHitRect).SetClickCode(StateTakeOut);
    build.ResultButton(KeyPutIn, 30, 513, 194, ActionHitRect).SetClickCode(StatePutIn);
}

CItemSlotButton& CItemEquipPage::GetSlot(int index) { return BuiltChild<CItemSlotButton>(*this, KeyFirstSlot + index); }

CStatCompareWindow& CItemEquipPage::GetCompare() { return BuiltChild<CStatCompareWindow>(*this, KeyCompare); }

void CItemEquipPage::Reset(CSceneContext& context)
{
    context.input->SetLocked(false);
    SetState(StateIdle);
    // Both context variables go back to -1 so ChosenSlot and ChosenRow answer null until the next
    // click. PutIn and TakeOut end here, so after a move nothing stays chosen.
    selectedSlot_ = -1;
    context.GetVariable(CIntermissionContext::VariableSlot) = -1;
    context.GetVariable(CIntermissionContext::VariableStockRow) = -1;
    ShowSlots(SelectedMember(context));
    ShowStock(context);
    ShowChosenItem(context);
    GetCompare().Reset(context);
}

void CItemEquipPage::ShowChosenItem(CSceneContext& context)
{
    auto& label = BuiltChild<CTextLabel>(*this, KeyChosenItem);
    // With no row chosen, the footer's label is emptied rather than left naming the last item.
    if (const CItemStockEntry* row = ChosenRow(context)) SetIdNameText(label, IdNameItem, row->itemId, 0);
    else label.GetFont().SetText("");
    label.UpdateText();
}

// An entry whose slot lies beyond the member's slots is not shown and stays
// in the list: the screen never drops what it cannot show.
void CItemEquipPage::ShowSlots(const CPartyMember* member)
{
    const int slots = member ? member->status.itemCount : 0;
    for (int index = 0; index < SlotCount; ++index) {
        CItemSlotButton& slot = GetSlot(index);
        // With two slots, buttons 0 and 1 show their items and 2 and 3 are hidden; a null member
        // hides all four.
        const bool shown = index < slots;
        ShowListButton(slot, shown);
        if (shown) slot.ShowItem(member->status.GetItemInSlot(index));
    }
}

void CItemEquipPage::ShowStock(CSceneContext& context)
{
    // The list's reset hides every row first, so rows beyond the party's item kinds stay hidden.
    stock_->Reset(context);
    const auto* party = dynamic_cast<CIntermissionContext*>(&context);
    if (!party) return;
    int row = 0;
    for (const auto& [itemId, stock] : party->GetItemEntries()) {
        // Rows follow the order of the party's entries. The seventh kind is logged, and it and any
        // after it are left out.
        if (row == CItemStockList::RowCount) {
            LogLine("item screen: more item kinds than rows; the first " + std::to_string(row) + " are shown");
            break;
        }
        CItemStockEntry& entry = stock_->GetRow(row++);
        entry.ShowItem(itemId);
        entry.ShowCopies(stock->CountFree(), stock->total);
        ShowListButton(entry, true);
    }
}

void CItemEquipPage::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StatePutIn: PutIn(context); break;
    case StateTakeOut: TakeOut(context); break;
    case StateSelectSlot: SelectSlot(context); break;
    case StatePreview: Preview(context); break;
    default: break;
    }
    // Going back to idle after each request makes every click act once, even when its handler
    // returned early.
    SetState(StateIdle);
}

CItemSlotButton* CItemEquipPage::ChosenSlot(CSceneContext& context)
{
    // The variable holds a slot's key, not its index, so anything outside 2 to 5, including -1,
    // means no slot.
    const int key = context.GetVariable(CIntermissionContext::VariableSlot);
    if (key < KeyFirstSlot || key > KeyLastSlot) return nullptr;
    return &BuiltChild<CItemSlotButton>(*this, key);
}

CItemStockEntry* CItemEquipPage::ChosenRow(CSceneContext& context)
{
    // Here the variable holds the row index, which is also the row's key.
    const int row = context.GetVariable(CIntermissionContext::VariableStockRow);
    if (row < 0 || row >= CItemStockList::RowCount) return nullptr;
    return &stock_->GetRow(row);
}

void CItemEquipPage::SelectSlot(CSceneContext& context)
{
    const int chosen = context.GetVariable(CIntermissionContext::VariableSlot);
    if (chosen == selectedSlot_) return;
    // The previous slot's toggle is set back to normal so that only one slot looks pressed. A
    // release reports -1, which then becomes the selection.
    if (selectedSlot_ >= 0) FindChild(selectedSlot_)->SetState(CButton::StateNormal);
    selectedSlot_ = chosen;
}

void CItemEquipPage::PutIn(CSceneContext& context)
{
    const CItemSlotButton* slot = ChosenSlot(context);
    const CItemStockEntry* row = ChosenRow(context);
    CPartyMember* member = SelectedMember(context);
    if (!slot || !row || !member) return;
    const int itemId = row->itemId;
    const int slotIndex = slot->argument;
    const CItemStock* stock = dynamic_cast<CIntermissionContext&>(context).FindItemEntry(itemId);
    // With no free copy left, the item must come from another member, so the transfer page takes
    // over; a missing stock entry does not stop the move here.
    if (stock && stock->CountFree() < 1) {
        OpenTransfer(itemId, slotIndex, context);
        return;
    }
    CPartyStatus& status = member->status;
    // Whatever the slot held comes out first: its effect is taken off and its holder removed from
    // that item's stock, which frees that copy.
    const int oldId = status.GetItemInSlot(slotIndex);
    int oldKind = CItemRegistry::Unknown;
    if (oldId >= 0) {
        status.RemoveItem(slotIndex);
        oldKind = ApplyItemEffect(status, oldId, slotIndex, context, true);
        RemoveStockHolder(oldId, status.characterId, context);
    }
    status.AddItem(itemId, slotIndex);
    const int newKind = ApplyItemEffect(status, itemId, row->argument, context, false);
    AddStockHolder(itemId, status.characterId, context);
    auto& party = dynamic_cast<CIntermissionContext&>(context);
    ResetLinked(party.statusSheet.get(), context);
    RefreshAfterItemChange(newKind, context);
    // The old item's kind is refreshed only when it differs from the new one. Swapping a weapon
    // item for equipment refreshes the weapon page once and the summary and battle status once.
    if (oldId >= 0 && oldKind >= 0 && oldKind != newKind) RefreshAfterItemChange(oldKind, context);
    // The member's items are written back before Reset re-reads the slots and the stock's counts.
    StoreMemberItems(status, context);
    Reset(context);
}

void CItemEquipPage::OpenTransfer(int itemId, int slot, CSceneContext& context)
{
    // The transfer page reads the item id and slot from itemSelection. The input stays locked
    // until that page's Reset unlocks it, and the screen shows the page on its next update.
    dynamic_cast<CIntermissionContext&>(context).itemSelection = CIdValue(itemId, slot);
    context.input->SetLocked(true);
    if (auto* screen = dynamic_cast<CItemScreen*>(GetParent().get())) screen->AskSwitchPage();
}

void CItemEquipPage::TakeOut(CSceneContext& context)
{
    const CItemSlotButton* slot = ChosenSlot(context);
    CPartyMember* member = SelectedMember(context);
    if (!slot || !member) return;
    CPartyStatus& status = member->status;
    const int slotIndex = slot->argument;
    const int itemId = status.GetItemInSlot(slotIndex);
    // A negative id means the slot holds nothing to take out.
    if (itemId < 0) return;
    status.RemoveItem(slotIndex);
    RemoveStockHolder(itemId, status.characterId, context);
    const int kind = ApplyItemEffect(status, itemId, slotIndex, context, true);
    ResetLinked(dynamic_cast<CIntermissionContext&>(context).statusSheet.get(), context);
    RefreshAfterItemChange(kind, context);
    StoreMemberItems(status, context);
    Reset(context);
}

void CItemEquipPage::Preview(CSceneContext& context)
{
    // The footer follows the chosen row even when the row was let go. Only equipment goes on to
    // the comparison; other kinds leave it as it was.
    ShowChosenItem(context);
    const CItemStockEntry* row = ChosenRow(context);
    CPartyMember* member = SelectedMember(context);
    if (!row || !member) return;
    const CItemRegistry& registry = ItemRegistryOf(context);
    if (registry.KindOf(row->itemId) != ItemKindEquipment) return;
    GetCompare().PreviewEquip(member->status, row->argument, row->itemId, registry);
}

} // namespace QLN
