// Listing the holders of an item and taking one copy from the chosen one.
#include "story/intermission/item_transfer_page.h"

#include "database/game_database.h"
#include "framework/input_node.h"
#include "framework/widgets/id_name_text.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/intermission_context.h"
#include "story/intermission/item_moves.h"
#include "story/intermission/item_screen.h"

namespace QLN {
namespace {

constexpr int HolderGraphic = 44;
constexpr RECT HolderHitRect{0, 0, 130, 15};
// Holder rows lie 20 apart, starting one pitch down, so row 0 sits at y 20 and row 2 at y 60.
constexpr int HolderPitch = 20;
// After the footer's heading, on its line.
constexpr int ChosenItemX = 145;
constexpr int ChosenItemY = 201;

// Null for any other kind of context.
CIntermissionContext* Party(CSceneContext& context) { return dynamic_cast<CIntermissionContext*>(&context); }

void SetLabel(CTextLabel& label, const std::string& text)
{
    label.GetFont().SetText(text);
    label.UpdateText();
}

} // namespace

void CHolderButton::OnClick(CSceneContext& context)
{
    CToggleButton::OnClick(context);
    // Click and release both set StateSelectHolder; SelectHolder tells them apart by the -1 that a
    // release writes.
    Report(context, CIntermissionContext::VariableHolder, GetKey(), CItemTransferPage::StateSelectHolder);
}

void CHolderButton::OnClickSelected(CSceneContext& context)
{
    CToggleButton::OnClickSelected(context);
    Report(context, CIntermissionContext::VariableHolder, -1, CItemTransferPage::StateSelectHolder);
}

void CItemTransferPage::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(0, 86, 0, 0);
    build.Sprite(1, 159, 6, 0);
    // Each holder's key is KeyFirstHolder plus its row, which ChosenHolder maps back to the
    // button.
    for (int row = 0; row < HolderRows; ++row) {
        auto holder = std::make_unique<CHolderButton>();
        holder->SetHitRect(HolderHitRect);
        build.Layout().AttachButtonSprites(*holder, HolderGraphic, 22, HolderPitch * (row + 1));
        build.Add(std::move(holder), KeyFirstHolder + row).PlaceLabel(2, 2);
    }
    build.Sprite(11, 87, 0, 189);
    build.Sprite(12, 25, 7, 198);
    build.Sprite(13, 160, 22, 196);
    build.Label(KeyChosenItem, ChosenItemX, ChosenItemY);
    build.Number(KeyTotal, 209, 289, 210);
    build.Sprite(15, 88, 350, 0);
    build.Sprite(16, 161, 356, 0);
    build.Label(KeyItemName, 360, 20);
    build.Sprite(18, 94, 366, 41);
    build.Label(KeySlotItemName, 378, 38);
    auto& compare = build.Add(std::make_unique<CStatCompareWindow>(), KeyCompare);
    compare.SetPosition(350, 78);
    compare.OnInit(context);
    build.ResultButton(KeyConfirm, 30, 513, 194, RECT{0, 0, 37, 23}).SetClickCode(StateConfirm);
}

CHolderButton& CItemTransferPage::GetHolder(int row) { return BuiltChild<CHolderButton>(*this, KeyFirstHolder + row); }

CStatCompareWindow& CItemTransferPage::GetCompare() { return BuiltChild<CStatCompareWindow>(*this, KeyCompare); }

void CItemTransferPage::Reset(CSceneContext& context)
{
    // The equip page locked the input when it opened this page. The reset unlocks it, forgets the
    // holder and hides every row before listing.
    context.input->SetLocked(false);
    selectedHolder_ = -1;
    context.GetVariable(CIntermissionContext::VariableHolder) = -1;
    for (int row = 0; row < HolderRows; ++row) ShowListButton(GetHolder(row), false);
    // With no holder to take from, the page asks the screen to switch back at once, and the screen
    // sees that request still set after the reset.
    if (ListHolders(context) == 0) {
        HandBack(context);
        SetState(StateIdle);
        return;
    }
    // The first holder is clicked on the user's behalf, so a holder is chosen whenever the page
    // shows; its report is handled on the page's next update.
    GetHolder(0).OnClick(context);
    ShowNames(context);
}

int CItemTransferPage::ListHolders(CSceneContext& context)
{
    CIntermissionContext* party = Party(context);
    const CItemStock* stock = party ? party->FindItemEntry(party->itemSelection.id) : nullptr;
    if (!stock) return 0;
    // The member whose slot is being filled is skipped, as is any id that repeats the one listed
    // before it.
    const int current = context.GetVariable(CIntermissionContext::VariableSelected);
    const CFaceMap& faces = GetGameDatabase(context).faces;
    int rows = 0;
    int previous = -1;
    for (int holderId : stock->holders) {
        // Only neighbouring repeats are dropped. Holders 3, 3, 5 with member 5 choosing give one
        // row, while holders 3, 7, 3 give three rows.
        if (holderId == current || holderId == previous) continue;
        previous = holderId;
        // The row count is checked after the skips, so the loop stops only at a further holder
        // once all rows are filled.
        if (rows == HolderRows) break;
        const CPartyMember* member = party->FindMember(holderId);
        const CFace* face = member ? faces.GetFace(member->status.faceId) : nullptr;
        CHolderButton& row = GetHolder(rows++);
        row.characterId = holderId;
        // A holder with no member or no face gets an empty name.
        SetLabel(row.GetLabel(), face ? face->name : std::string());
        ShowListButton(row, true);
    }
    return rows;
}

void CItemTransferPage::ShowNames(CSceneContext& context)
{
    CIntermissionContext& party = *Party(context);
    const int itemId = party.itemSelection.id;
    // The stock entry is read without a check because Reset calls this only after ListHolders
    // found holders, which needs the entry.
    BuiltChild<CNumberNode>(*this, KeyTotal).SetValue(party.FindItemEntry(itemId)->total);
    for (int key : {KeyItemName, KeyChosenItem}) {
        auto& itemName = BuiltChild<CTextLabel>(*this, key);
        SetIdNameText(itemName, IdNameItem, itemId, 0);
        itemName.UpdateText();
    }
    const CPartyMember* member = party.GetSelectedMember();
    // itemSelection's value is the slot being filled. The label names what that slot holds now,
    // and is empty when it holds nothing.
    const int slotItem = member ? member->status.GetItemInSlot(party.itemSelection.value) : -1;
    auto& slotName = BuiltChild<CTextLabel>(*this, KeySlotItemName);
    if (slotItem < 0) SetLabel(slotName, std::string());
    else {
        SetIdNameText(slotName, IdNameItem, slotItem, 0);
        slotName.UpdateText();
    }
}

void CItemTransferPage::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateConfirm:
        Transfer(context);
        HandBack(context);
        // After the transfer, the screen is asked to go back, and the input stays locked until a
        // page's Reset unlocks it.
        context.input->SetLocked(true);
        break;
    case StateSelectHolder: SelectHolder(context); break;
    default: break;
    }
    SetState(StateIdle);
}

void CItemTransferPage::HandBack(CSceneContext&)
{
    if (auto* screen = dynamic_cast<CItemScreen*>(GetParent().get())) screen->AskSwitchPage();
}

CPartyMember* CItemTransferPage::ChosenHolder(CSceneContext& context)
{
    const int key = context.GetVariable(CIntermissionContext::VariableHolder);
    if (key < KeyFirstHolder || key > KeyLastHolder) return nullptr;
    CIntermissionContext* party = Party(context);
    // The button's characterId, set by ListHolders, picks the member.
    return party ? party->FindMember(BuiltChild<CHolderButton>(*this, key).characterId) : nullptr;
}

void CItemTransferPage::SelectHolder(CSceneContext& context)
{
    const int chosen = context.GetVariable(CIntermissionContext::VariableHolder);
    // A release clears the selection and leaves the comparison as it was.
    if (chosen < 0) {
        selectedHolder_ = -1;
        return;
    }
    if (chosen != selectedHolder_ && selectedHolder_ >= 0) FindChild(selectedHolder_)->SetState(CButton::StateNormal);
    if (CPartyMember* holder = ChosenHolder(context)) {
        CStatCompareWindow& compare = GetCompare();
        // Both sides show the holder's status before equipment is previewed in the slot being
        // filled.
        compare.ShowInBoth(holder->status);
        const CItemRegistry& registry = ItemRegistryOf(context);
        const CIdValue& transfer = Party(context)->itemSelection;
        if (registry.KindOf(transfer.id) == ItemKindEquipment)
            compare.PreviewEquip(holder->status, transfer.value, transfer.id, registry);
    }
    selectedHolder_ = chosen;
}

void CItemTransferPage::Transfer(CSceneContext& context)
{
    CPartyMember* holder = ChosenHolder(context);
    CIntermissionContext* party = Party(context);
    CPartyMember* member = party ? party->GetSelectedMember() : nullptr;
    if (!holder || !member) return;
    const int itemId = party->itemSelection.id;
    const int slot = party->itemSelection.value;
    CPartyStatus& from = holder->status;
    // The copy leaves the holder by id, whichever slot held it, and the holder's record is written
    // before the receiver changes.
    from.RemoveItemById(itemId);
    ApplyItemEffect(from, itemId, 0, context, true);
    RemoveStockHolder(itemId, from.characterId, context);
    StoreMemberItems(from, context);

    CPartyStatus& to = member->status;
    const int oldId = to.GetItemInSlot(slot);
    int oldKind = -1;
    // The receiver's old item goes back to the stock as a free copy, as in a put-in.
    if (oldId >= 0) {
        to.RemoveItem(slot);
        RemoveStockHolder(oldId, to.characterId, context);
        oldKind = ApplyItemEffect(to, oldId, slot, context, true);
    }
    to.AddItem(itemId, slot);
    AddStockHolder(itemId, to.characterId, context);
    const int newKind = ApplyItemEffect(to, itemId, slot, context, false);
    StoreMemberItems(to, context);
    // The sheet lists the member's items, as after a put-in.
    ResetLinked(party->statusSheet.get(), context);
    RefreshAfterItemChange(newKind, context);
    // A differing old kind is refreshed as well, so each changed kind is refreshed once.
    if (oldKind >= 0 && oldKind != newKind) RefreshAfterItemChange(oldKind, context);
}

} // namespace QLN
