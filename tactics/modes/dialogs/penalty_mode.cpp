/*
 * Builds and runs the window that lists the fallen units with their penalties and takes the total
 * off the money. Reset lays out the sprites, a CPenaltyList of 12 rows and a total number. OnInit
 * refills the list from the world's fallen set, and Update deducts the shown total after a click,
 * then returns. The list keeps pointers to each row's node, label and number, so rows are refilled
 * without being rebuilt; Build must run before Clear or AddRow use them. A defeat verdict on the
 * stack, or an empty fallen set, skips the window and Update returns without deducting.
 */
#include "tactics/modes/dialogs/penalty_mode.h"

#include <algorithm>

#include "database/fund_stats.h"
#include "database/game_database.h"
#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr int DigitsGraphic = 209;
constexpr int RowSpacing = 20;

} // namespace

void CPenaltyList::Build(CSceneContext& context)
{
    // Each row is its own node list, RowSpacing pixels below the last, so row 3 sits at y=60; its
    // label goes under key 0 and its number under key 1.
    for (int row = 0; row < RowCount; ++row) {
        auto line = std::make_unique<CNodeList>();
        line->SetPosition(0, RowSpacing * row);
        CWindowBuilder build(*line, context);
        names_[static_cast<std::size_t>(row)] = &build.Label(0, 0, 0);
        values_[static_cast<std::size_t>(row)] = &build.Number(1, DigitsGraphic, 161, 10);
        // line.get() is read before the move below empties line.
        rows_[static_cast<std::size_t>(row)] = line.get();
        AddChild(std::move(line), row);
    }
}

void CPenaltyList::Clear()
{
    // Rows are only hidden here; AddRow overwrites their text and number when it shows them again.
    for (CNode* row : rows_) row->SetVisible(false);
    filled_ = 0;
}

bool CPenaltyList::AddRow(const std::string& name, int value)
{
    // Once all 12 rows are filled, later entries get no row, but FillList still adds their penalty
    // to the total.
    if (filled_ == RowCount) return false;
    CTextLabel& label = GetName(filled_);
    label.GetFont().SetText(name);
    label.UpdateText();
    GetValue(filled_).SetValue(value);
    // filled_ advances after indexing, so the first call fills and shows row 0.
    rows_[static_cast<std::size_t>(filled_++)]->SetVisible(true);
    return true;
}

void CPenaltyMode::Reset(CSceneContext& context)
{
    SetPosition(210, 55);
    CWindowBuilder build(*this, context);
    // The full-window click node carries StateClicked, the state Update acts on to deduct the
    // total.
    AddChild(std::make_unique<CLeftClickNode>(StateClicked), 0);
    build.Sprite(1, 274, 0, 0);
    build.Sprite(2, 191, 20, -8);
    build.Sprite(3, 90, 20, 20);
    build.Sprite(4, 192, 29, 20);
    build.Sprite(5, 137, 170, 20);
    auto list = std::make_unique<CPenaltyList>();
    list->SetPosition(29, 56);
    list_ = &build.Add(std::move(list), 6);
    list_->Build(context);
    build.Sprite(7, 91, 20, 311);
    build.FixedLabel(8, "ペナルティ", 29, 314);
    total_ = &build.Number(9, DigitsGraphic, 190, 327);
}

void CPenaltyMode::OnInit(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // The verdict stays on the stack for the commit.
    if (world.TopValue() == VerdictDefeat || world.GetFallenSet().empty()) {
        // Update sees this state and returns on its next call without touching the money.
        SetState(StateNothingToShow);
        return;
    }
    // The total shown here is what a click deducts, since Update reads it back through GetTotal.
    total_->SetValue(FillList(world));
    SetState(StateShown);
    if (context.input != nullptr) context.input->SetLocked(false);
}

int CPenaltyMode::FillList(CWorld& world)
{
    list_->Clear();
    int total = 0;
    for (int unitId : world.GetFallenSet()) {
        const CUnit* unit = world.GetUnit(unitId);
        // A fallen id whose unit no longer exists adds neither a row nor a penalty.
        if (unit == nullptr) continue;
        const CFace* face = world.GetDatabase().faces.GetFace(unit->status.faceId);
        // A unit without a face entry still gets a row, with an empty name.
        list_->AddRow(face != nullptr ? face->name : std::string(), unit->status.penalty);
        total = SaturatedSum(total, unit->status.penalty);
    }
    return total;
}

void CPenaltyMode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateClicked: {
        int& money = context.GetVariable(VarMoney);
        // The total is widened to 64 bits before it is negated, and the result is floored at 0: a
        // total of 500 against money of 300 leaves 0.
        money = std::max(0, SaturatedSum(money, -int64_t{GetTotal()}));
        [[fallthrough]];
    }
    case StateNothingToShow:
        SetState(StateShown);
        GetManager()->Return();
        break;
    default:
        break;
    }
}

} // namespace QLN::SLG
