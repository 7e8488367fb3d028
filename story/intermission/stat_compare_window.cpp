/*
 * Fills two CStatColumn children with the same six status values, and for an equip preview marks
 * how each value on the right differs from the left. Each column row is a number switch whose
 * state picks one of three digit graphics, one per mark. Reset shows the selected member in both
 * columns. PreviewEquip reads the values, equips the item on the given status, reads them again,
 * and then unequips it.
 */
#include "story/intermission/stat_compare_window.h"

#include <array>

#include "database/item_registry.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/intermission_context.h"

namespace QLN {
namespace {

constexpr int RowPitch = 20;

// The six values in row order. Both the columns and PreviewEquip's comparison index this array, so
// its order fixes which row is which.
std::array<int, CStatColumn::RowCount> ColumnValues(const CCharaStatus& status)
{
    return {status.GetHp(), status.GetEn(), status.GetQuick(), status.GetTough(), status.GetMove(), status.GetJump()};
}

} // namespace

void CStatColumn::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    for (int row = 0; row < RowCount; ++row)
        build.NumberSwitch(row, 0, RowPitch * row, {{MarkSame, 225}, {MarkRose, 236}, {MarkFell, 231}});
}

CNumberSwitch& CStatColumn::GetRow(int row) { return BuiltChild<CNumberSwitch>(*this, row); }

void CStatColumn::SetValues(const CCharaStatus& status)
{
    const auto values = ColumnValues(status);
    for (int row = 0; row < RowCount; ++row) {
        GetRow(row).SetValue(values[row]);
        // Values are set before marking, and every row goes back to MarkSame, so marks from an
        // earlier preview disappear.
        SetMark(row, MarkSame);
    }
}

void CStatColumn::SetMark(int row, int mark) { GetRow(row).SetState(mark); }

void CStatCompareWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    // The left column goes at x 105 and the right at x 180.
    for (const auto& [key, x] : {std::pair{LeftKey, 105}, std::pair{RightKey, 180}}) {
        auto column = std::make_unique<CStatColumn>();
        column->SetPosition(x, 0);
        build.Add(std::move(column), key).OnInit(context);
    }
}

CStatColumn& CStatCompareWindow::GetColumn(int key) { return BuiltChild<CStatColumn>(*this, key); }

void CStatCompareWindow::Reset(CSceneContext& context)
{
    // In any other context, or with no member selected, the columns keep their last values.
    auto* party = dynamic_cast<CIntermissionContext*>(&context);
    if (const CPartyMember* member = party ? party->GetSelectedMember() : nullptr) ShowInBoth(member->status);
}

void CStatCompareWindow::ShowInBoth(const CCharaStatus& status)
{
    GetColumn(LeftKey).SetValues(status);
    GetColumn(RightKey).SetValues(status);
}

void CStatCompareWindow::PreviewEquip(CUnitStatus& status, int argument, int itemId, const CItemRegistry& registry)
{
    // Read before Equip, so the comparison uses the unequipped values. Example: HP 100 before and
    // 120 after marks the HP row MarkRose.
    const auto before = ColumnValues(status);
    GetColumn(LeftKey).SetValues(status);
    registry.Equip(status, argument, itemId);
    CStatColumn& right = GetColumn(RightKey);
    right.SetValues(status);
    const auto after = ColumnValues(status);
    for (int row = 0; row < CStatColumn::RowCount; ++row) {
        const int mark = after[row] < before[row] ? CStatColumn::MarkFell
                         : after[row] > before[row] ? CStatColumn::MarkRose
                                                    : CStatColumn::MarkSame;
        right.SetMark(row, mark);
    }
    // Undoes the Equip above with the same argument and item.
    registry.Unequip(status, argument, itemId);
}

} // namespace QLN
