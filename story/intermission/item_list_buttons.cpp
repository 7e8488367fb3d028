/*
 * Each button reports a click by writing its key, or -1 on release, into a context variable and
 * then setting its parent's state, so the parent reads the variable in its own update. Slot
 * buttons set the equip page's state directly. Stock rows set the stock list's state, and the
 * list's Update then passes PagePreview on to its parent. The list owns its six rows and
 * dispatches them itself, before its own update.
 */
#include "story/intermission/item_list_buttons.h"

#include "framework/widgets/id_name_text.h"
#include "framework/draw/gui_library.h"
#include "framework/game_main.h"
#include "story/intermission/intermission_context.h"

namespace QLN {
namespace {

// Rows lie 18 apart, at y 0 to 90, and their 15-high hit rect leaves 3 pixels between rows.
constexpr int RowPitch = 18;
constexpr int ItemLabelX = 5;
constexpr int ItemLabelY = 1;
constexpr int RowGraphic = 44;
constexpr RECT RowHitRect{0, 0, 130, 15};
constexpr int CopiesDigits = 209;
constexpr int NoCopiesDigits = 215;
// The equip page's state for a slot click, as its update numbers it.
constexpr int PageSelectSlot = 3;
// The equip page's state once a stock row was chosen or let go.
constexpr int PagePreview = 4;

} // namespace

void ShowListButton(CNode& button, bool shown)
{
    // Set back to normal so that a row shown again does not still look pressed from before.
    button.SetState(CButton::StateNormal);
    button.SetActive(shown);
    button.SetVisible(shown);
}

void CLabelledToggleButton::Draw(CSceneContext& context)
{
    CToggleButton::Draw(context);
    label_.Dispatch(context);
}

void CLabelledToggleButton::PlaceLabel(int x, int y)
{
    label_.SetParent(CSmartPointer<CNode>::Link(this));
    label_.SetPosition(x, y);
}

// The variable is written before the parent's state is set, so the parent finds the choice when it
// handles that state.
void CLabelledToggleButton::Report(CSceneContext& context, int variable, int selected, int parentState)
{
    context.GetVariable(variable) = selected;
    if (CNode* parent = GetParent().get()) parent->SetState(parentState);
}

void CItemListButton::ShowItem(int id)
{
    // The id is kept so that the page's moves can read which item the button names.
    itemId = id;
    SetIdNameText(label_, IdNameItem, id, 0);
    label_.UpdateText();
}


void CItemSlotButton::OnClick(CSceneContext& context)
{
    CToggleButton::OnClick(context);
    // The report carries the key, 2 to 5, which ChosenSlot maps back to the button. PageSelectSlot
    // must stay equal to the equip page's StateSelectSlot.
    Report(context, CIntermissionContext::VariableSlot, GetKey(), PageSelectSlot);
}

void CItemSlotButton::OnClickSelected(CSceneContext& context)
{
    CToggleButton::OnClickSelected(context);
    Report(context, CIntermissionContext::VariableSlot, -1, PageSelectSlot);
}

void CItemStockEntry::Build(GUI::CGuiLibrary& layout, int y)
{
    SetHitRect(RowHitRect);
    layout.AttachButtonSprites(*this, RowGraphic, 0, y);
    PlaceLabel(ItemLabelX, ItemLabelY);
    copies_.SetParent(CSmartPointer<CNode>::Link(this));
    CNumberSwitch& free = copies_.GetValueSwitch();
    // The free count gets one number node per face, keyed by that face, each with its own digit
    // set. The total always uses the normal digits.
    for (const auto& [face, digits] :
         {std::pair{CValueMaxPanel::FaceNormal, CopiesDigits}, std::pair{CValueMaxPanel::FaceWarning, NoCopiesDigits}}) {
        auto number = std::make_unique<CNumberNode>();
        layout.AttachNumberSprites(*number, digits, 267, 14);
        free.AddChild(std::move(number), face);
    }
    layout.AttachSprite(copies_.GetSeparator(), 210, 286, 14);
    layout.AttachNumberSprites(copies_.GetMaximum(), CopiesDigits, 304, 14);
}

void CItemStockEntry::Draw(CSceneContext& context)
{
    CItemListButton::Draw(context);
    copies_.Dispatch(context);
}

void CItemStockEntry::ShowCopies(int free, int total)
{
    copies_.SetValue(free);
    copies_.GetMaximum().SetValue(total);
}

void CItemStockEntry::OnClick(CSceneContext& context)
{
    CToggleButton::OnClick(context);
    Report(context, CIntermissionContext::VariableStockRow, GetKey(), CItemStockList::StateRowChosen);
}

void CItemStockEntry::OnClickSelected(CSceneContext& context)
{
    CToggleButton::OnClickSelected(context);
    Report(context, CIntermissionContext::VariableStockRow, -1, CItemStockList::StateRowReleased);
}

void CItemStockList::OnInit(CSceneContext& context)
{
    GUI::CGuiLibrary& layout = context.game->GetSystemLayout();
    for (int row = 0; row < RowCount; ++row) {
        rows_[row] = std::make_unique<CItemStockEntry>();
        // The row's key is its index, which is the value written into VariableStockRow and read
        // back by ChosenRow.
        rows_[row]->SetKey(row);
        rows_[row]->SetParent(CSmartPointer<CNode>::Link(this));
        rows_[row]->Build(layout, RowPitch * row);
    }
}

void CItemStockList::Dispatch(CSceneContext& context)
{
    // On the update pass, an inactive list skips its rows and itself; on the draw pass, only
    // visibility counts. Rows go first so that a click made this frame is handled by Update in the
    // same frame.
    if (context.pass) {
        if (!IsActive()) return;
        for (auto& row : rows_) row->Dispatch(context);
        Update(context);
    } else if (IsVisible()) {
        for (auto& row : rows_) row->Dispatch(context);
    }
}

void CItemStockList::Update(CSceneContext& context)
{
    const int chosen = context.GetVariable(CIntermissionContext::VariableStockRow);
    const int state = GetState();
    // The state is cleared before acting so that each state is handled once. Idle returns without
    // telling the parent.
    SetState(StateIdle);
    switch (state) {
    case StateRowChosen:
        // Only a different row is set back to normal; clicking the chosen row arrives as a release
        // instead.
        if (chosen != selectedRow_ && selectedRow_ >= 0) rows_[selectedRow_]->SetState(CButton::StateNormal);
        selectedRow_ = chosen;
        break;
    case StateRowReleased:
        selectedRow_ = -1;
        break;
    default:
        return;
    }
    if (CNode* page = GetParent().get()) page->SetState(PagePreview);
}

void CItemStockList::Reset(CSceneContext&)
{
    selectedRow_ = -1;
    for (auto& row : rows_) ShowListButton(*row, false);
}

} // namespace QLN
