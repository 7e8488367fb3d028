/*
 * Builds and runs the spirit and item lists. Each list's Reset lays out the frame, the title and
 * the right-click catcher through BuildFrame, then adds one row per slot, and OnInit fills the
 * rows from the acting unit and unlocks input. A row's hover or click writes its slot into
 * VarListSlot and sets the list's state. The shared Update turns that state into a pushed 0 or -1
 * and a Return, or back into choosing. Spirit rows also show the charged cost, with a warning face
 * when the unit cannot use the command.
 */
#include "tactics/modes/support/support_lists.h"

#include "database/game_database.h"
#include "database/item_registry.h"
#include "database/spirit_registry.h"
#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/widgets/id_name_text.h"
#include "framework/windows/window_builder.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr int FrameGraphic = 263;
constexpr int SpiritTitleGraphic = 169;
constexpr int ItemTitleGraphic = 170;
constexpr int SpiritRowGraphic = 43;
constexpr int ItemRowGraphic = 44;
constexpr int DigitsGraphic = 225;
constexpr int WarningDigitsGraphic = 231;
constexpr int SeparatorGraphic = 227;
constexpr int SpIconGraphic = 6;
constexpr int LabelX = 5;
constexpr int NamedLabelY = 0;
constexpr int EmptyLabelY = 5;

// Activity and visibility are switched together, so a row is either fully shown and active or
// neither.
void ShowRow(CNode& row, bool shown)
{
    row.SetActive(shown);
    row.SetVisible(shown);
}

// The acting unit's spirit slot of the row; null when there is no such
// unit or slot.
const CIdValue* SpiritSlotOf(const CWorld& world, int slot)
{
    const CUnit* unit = world.GetActingUnit();
    if (unit == nullptr || slot < 0 || slot >= SpiritSlotCount) return nullptr;
    return &unit->status.spiritSlots[static_cast<std::size_t>(slot)];
}

void RenderName(CTextLabel& label, int kind, int id)
{
    // A negative id is passed on as it is; the callers use -1 for an empty slot or a missing unit.
    SetIdNameText(label, kind, id, 0);
    label.UpdateText();
}

} // namespace

void CSupportListMode::BuildFrame(CSceneContext& context, int titleGraphic)
{
    SetPosition(X, Y);
    CWindowBuilder build(*this, context);
    // The right click sits at key 0 and sets StateCancelled, which Update turns into a pushed -1.
    AddChild(std::make_unique<CRightClickNode>(StateCancelled), 0);
    build.Sprite(1, FrameGraphic, 0, 0);
    build.Sprite(2, titleGraphic, 5, -6);
}

void CSupportListMode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateCancelled:
    case StateChosen:
        // Only 0 or -1 is pushed; the chosen slot itself travels in VarListSlot, written by the
        // row before the state changed.
        context.PushValue(GetState() == StateChosen ? 0 : -1);
        SetState(StateChoosing);
        // Input is locked on the way out; each list's OnInit unlocks it again when the list next
        // opens.
        if (context.input != nullptr) context.input->SetLocked(true);
        GetManager()->Return();
        break;
    // A hover has already written its slot, so the state only drops back to choosing.
    case StateHovered:
        SetState(StateChoosing);
        break;
    default:
        break;
    }
}

CSlotRow::CSlotRow()
{
    // The label is parented to the row and drawn by the row's own Draw, so its position (5, 0)
    // follows the row.
    label_.SetParent(CSmartPointer<CNode>::Link(this));
    label_.SetPosition(LabelX, NamedLabelY);
}

void CSlotRow::ReportSlot(CSceneContext& context, int listState)
{
    // The slot is stored before the state changes, so the list's Update finds the slot in place
    // when it acts on that state.
    context.GetVariable(VarListSlot) = slot_;
    GetParent()->SetState(listState);
}

void CSlotRow::OnEnter(CSceneContext& context)
{
    CButton::OnEnter(context);
    ReportSlot(context, CSupportListMode::StateHovered);
}

void CSlotRow::OnClick(CSceneContext& context)
{
    CButton::OnClick(context);
    ReportSlot(context, CSupportListMode::StateChosen);
}

void CSlotRow::Draw(CSceneContext& context)
{
    CButton::Draw(context);
    label_.Dispatch(context);
}

CSpiritButton::CSpiritButton()
{
    cost_.SetParent(CSmartPointer<CNode>::Link(this));
}

void CSpiritButton::Reset(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    const CIdValue* slot = SpiritSlotOf(world, GetSlot());
    // A missing unit or slot counts as empty, with id -1.
    const int spiritId = slot != nullptr ? slot->id : -1;
    RenderName(GetLabel(), IdNameSpirit, spiritId);
    // An empty slot moves its blank name to y 5 instead of 0, hides the cost and is made inactive.
    if (spiritId < 0) {
        GetLabel().SetPosition(LabelX, EmptyLabelY);
        SetActive(false);
        cost_.SetVisible(false);
        return;
    }
    // A non-negative id means SpiritSlotOf found the acting unit, so the pointer is not null here.
    const CUnit& unit = *world.GetActingUnit();
    // This is the charged cost, the same figure CSpiritApplyMode adds to the used SP.
    const int cost = ChargedSpiritCost(unit.status, slot->value);
    // CanUse only picks the cost face; the row stays active either way, and OnClick checks the
    // face.
    const bool payable = world.GetDatabase().spirits.CanUse(unit, cost, world, spiritId, true);
    GetLabel().SetPosition(LabelX, NamedLabelY);
    cost_.SetValue(cost);
    cost_.SetState(payable ? CostNormal : CostWarning);
    cost_.SetVisible(true);
    SetActive(true);
}

void CSpiritButton::OnClick(CSceneContext& context)
{
    // On the warning face only the plain button click runs: no slot is reported, and the list
    // stays open.
    if (cost_.GetState() == CostWarning) {
        CButton::OnClick(context);
        return;
    }
    CSlotRow::OnClick(context);
}

void CSpiritButton::Draw(CSceneContext& context)
{
    CSlotRow::Draw(context);
    cost_.Dispatch(context);
}

void CItemButton::Reset(CSceneContext& context)
{
    const CUnit* unit = dynamic_cast<CWorld&>(context).GetActingUnit();
    // With no acting unit the row gets id -1 and shows an empty name.
    RenderName(GetLabel(), IdNameItem, unit != nullptr ? unit->status.GetItemInSlot(GetSlot()) : -1);
}

void CSpiritListMode::Reset(CSceneContext& context)
{
    BuildFrame(context, SpiritTitleGraphic);
    CWindowBuilder build(*this, context);
    // Six rows stand in two lines of three; slot 4, for example, sits at x (4 % 3) * 90 + 10 = 100
    // and y 38.
    for (int slot = 0; slot < RowCount; ++slot) {
        auto row = std::make_unique<CSpiritButton>();
        row->SetSlot(slot);
        // Down to the next row, 19 below: all of the row's plate answers.
        row->SetHitRect(RECT{0, 0, 90, 19});
        build.Layout().AttachButtonSprites(*row, SpiritRowGraphic, (slot % 3) * 90 + 10, slot < 3 ? 19 : 38);
        build.AddFaces(row->GetCost(), 80, 16,
                       {{CSpiritButton::CostNormal, DigitsGraphic}, {CSpiritButton::CostWarning, WarningDigitsGraphic}});
        // Rows live under keys FirstRowKey + slot, 3 to 8, just below SpKey 9; rows_ keeps
        // pointers for GetRow.
        rows_[static_cast<std::size_t>(slot)] = &build.Add(std::move(row), FirstRowKey + slot);
    }
    auto sp = std::make_unique<CValueMaxPanel>();
    // Both faces of the value use the plain digits, so the panel's warning face looks the same as
    // its normal face.
    build.AddFaces(sp->GetValueSwitch(), 237, 78,
                   {{CValueMaxPanel::FaceNormal, DigitsGraphic}, {CValueMaxPanel::FaceWarning, DigitsGraphic}});
    build.Layout().AttachSprite(sp->GetSeparator(), SeparatorGraphic, 250, 78);
    build.Layout().AttachNumberSprites(sp->GetMaximum(), DigitsGraphic, 280, 78);
    sp_ = &build.Add(std::move(sp), SpKey);
    // The icon ends left of the widest value the panel shows, on its line.
    build.Sprite(SpLabelKey, SpIconGraphic, 205, 78);
}

void CSpiritListMode::OnInit(CSceneContext& context)
{
    // ResetChildren lets each spirit row recompute its name, cost and face for the current acting
    // unit before the panel is filled.
    ResetChildren(context);
    const CUnit* unit = dynamic_cast<CWorld&>(context).GetActingUnit();
    // The maximum is the base SP and the value is GetSp(); with no acting unit both show 0.
    sp_->GetMaximum().SetValue(unit != nullptr ? unit->status.fund.sp : 0);
    sp_->SetValue(unit != nullptr ? unit->status.GetSp() : 0);
    SetState(StateChoosing);
    if (context.input != nullptr) context.input->SetLocked(false);
}

void CItemListMode::Reset(CSceneContext& context)
{
    BuildFrame(context, ItemTitleGraphic);
    CWindowBuilder build(*this, context);
    for (int row = 0; row < RowCount; ++row) {
        auto button = std::make_unique<CItemButton>();
        button->SetHitRect(RECT{0, 0, 130, 15});
        // Rows stand 18 apart from y 17; row 3, for example, sits at 17 + 54 = 71.
        build.Layout().AttachButtonSprites(*button, ItemRowGraphic, 17, 17 + 18 * row);
        rows_[static_cast<std::size_t>(row)] = &build.Add(std::move(button), FirstRowKey + row);
    }
}

void CItemListMode::OnInit(CSceneContext& context)
{
    if (context.input != nullptr) context.input->SetLocked(false);
    // Every row is hidden first, so rows beyond the usable items stay hidden and cannot be
    // clicked.
    for (CItemButton* row : rows_) ShowRow(*row, false);
    FillRows(dynamic_cast<CWorld&>(context));
    SetState(StateChoosing);
}

void CItemListMode::FillRows(CWorld& world)
{
    const CUnit* unit = world.GetActingUnit();
    if (unit == nullptr) return;
    std::size_t filled = 0;
    // Slots are walked in order until the four rows run out; empty and non-usable slots are
    // skipped, so row 1 can stand for slot 3.
    for (int slot = 0; slot < unit->status.itemCount && filled < rows_.size(); ++slot) {
        const int itemId = unit->status.GetItemInSlot(slot);
        if (itemId < 0 || CItemRegistry::GetItemKind(itemId) != CItemRegistry::Usable) continue;
        CItemButton& row = *rows_[filled++];
        row.SetSlot(slot);
        // Reset comes after SetSlot because it reads the item in the row's slot.
        row.Reset(world);
        ShowRow(row, true);
    }
}

} // namespace QLN::SLG
