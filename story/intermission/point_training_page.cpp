/*
 * Builds and runs the point-training page. The page holds six CFundTrainingRow children, one per
 * fund value, and each row keeps a prepared gain; below them sits the shared totals block from
 * CPurchasePage. A row's minus or plus button writes that row's own state. The row's Update turns
 * the state into Adjust, which clamps the gain, redraws the row and writes Training::StateRecalc
 * into the parent page, so the page's next Update recomputes the total and the remainder. On
 * confirm, the base class calls Apply to add every row's gain to the member's trained gains, pays
 * TotalCost from Purse, and then calls RefreshDisplays.
 */
#include "story/intermission/point_training_page.h"

#include <algorithm>

#include "framework/windows/window_builder.h"
#include "story/intermission/training_page.h"

namespace QLN {

// Indexed by row number, so row r's label, FundValue(status, r) and TrainedGain(status, r) must
// all name the same value; reordering only one of them breaks that match.
const char* const StatNames[6] = {"腕力", "魔力", "命中", "回避", "防御", "技量"};

namespace {

constexpr int ValueDigits = 225;
constexpr RECT RowButtonHitRect{0, 0, 27, 16};
constexpr int RowPitch = 20;

// The member's fund value of a row, in the getter order of the names.
int FundValue(const CPartyStatus& status, int row)
{
    switch (row) {
    case 0: return status.GetStrength();
    case 1: return status.GetMagic();
    case 2: return status.GetHit();
    case 3: return status.GetAvoid();
    case 4: return status.GetDefence();
    default: return status.GetSkill();
    }
}

// Returns a reference into the status so Apply can add to the stored gain in place; row must lie
// in 0..5, the range of the array below.
int& TrainedGain(CPartyStatus& status, int row)
{
    CFundStats& gains = status.trainedGains;
    int* const fields[] = {&gains.strength, &gains.magic, &gains.hit, &gains.avoid, &gains.defence, &gains.skill};
    return *fields[row];
}

} // namespace

// Lays out one row from left to right: label, current value, value after training, gain, the minus
// and plus buttons, and the cost. The buttons' click codes are this row's own states, which Update
// reads back.
void CFundTrainingRow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.FixedLabel(KeyLabel, StatNames[row_], 0, 0);
    build.Number(KeyCurrent, ValueDigits, 92, 13);
    build.Sprite(2, 94, 120, 2);
    build.Number(KeyAfter, ValueDigits, 185, 13);
    build.Sprite(4, 95, 194, 0);
    build.Sprite(5, 226, 202, 0);
    build.Number(KeyGain, ValueDigits, 247, 13);
    build.Sprite(7, 96, 251, 0);
    // Both buttons answer over the same 27 by 16 hit rectangle.
    build.ResultButton(KeyMinus, 20, 277, 0, RowButtonHitRect).SetClickCode(StateMinus);
    build.ResultButton(KeyPlus, 19, 305, 0, RowButtonHitRect).SetClickCode(StatePlus);
    build.Number(KeyCost, Training::RemainingDigits, 499, 13);
}

// Only a pressed button changes anything, and Adjust puts the state back to idle, so one press
// moves the gain by exactly one.
void CFundTrainingRow::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateMinus: Adjust(-1); break;
    case StatePlus: Adjust(+1); break;
    default: break;
    }
}

void CFundTrainingRow::Reset(CSceneContext& context)
{
    SetState(StateIdle);
    const CPartyMember* member = Training::SelectedMember(context);
    // With no member the current value shows 0, so the Adjust(0) below still derives consistent
    // after and cost figures.
    BuiltChild<CNumberNode>(*this, KeyCurrent).SetValue(member ? FundValue(member->status, row_) : 0);
    BuiltChild<CNumberNode>(*this, KeyGain).SetValue(0);
    // Re-derives after, cost and button visibility from the zeroed gain, and tells the page to
    // recalculate.
    Adjust(0);
    // Without a member both buttons end up hidden, overriding whatever Adjust just set.
    if (member) return;
    Training::ShowButton(*FindChild(KeyMinus), false);
    Training::ShowButton(*FindChild(KeyPlus), false);
}

// A value already past the ceiling (a base from the character file) gains
// nothing rather than a negative gain that would refund points.
void CFundTrainingRow::Adjust(int delta)
{
    SetState(StateIdle);
    const int current = BuiltChild<CNumberNode>(*this, KeyCurrent).GetValue();
    // Widened to 64 bits so that adding delta cannot overflow an int. Example: current 395, gain
    // 3, delta +1 gives wanted 4 and limit 400 - 395 = 5, so the gain becomes 4. With current 405
    // the limit is -5, and the gain is clamped to 0.
    const int64_t wanted = static_cast<int64_t>(GetGain()) + delta;
    const int gain = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(wanted, int64_t{Ceiling} - current)));
    BuiltChild<CNumberNode>(*this, KeyGain).SetValue(gain);
    Training::ShowButton(*FindChild(KeyMinus), gain > 0);
    // Plus stays shown only while one more point still fits under the ceiling.
    Training::ShowButton(*FindChild(KeyPlus), current + gain < Ceiling);
    BuiltChild<CNumberNode>(*this, KeyAfter).SetValue(current + gain);
    // Example: a gain of 4 costs 40 points.
    BuiltChild<CNumberNode>(*this, KeyCost).SetValue(gain * PointsPerGain);
    // A row with no parent skips the recalculation signal.
    if (CNode* page = GetParent().get()) page->SetState(Training::StateRecalc);
}

int CFundTrainingRow::GetGain() { return BuiltChild<CNumberNode>(*this, KeyGain).GetValue(); }
int CFundTrainingRow::GetCost() { return BuiltChild<CNumberNode>(*this, KeyCost).GetValue(); }

// Row r goes under key KeyFirstRow + r at y = 20 * (r + 1), so row 0 sits at y 20 and row 5 at y
// 120. The totals block then starts at key 10, as the constructor passed.
void CPointTrainingPage::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(0, 138, 6, 0);
    build.Sprite(1, 139, 218, -2);
    build.Sprite(2, 131, 473, -2);
    for (int row = 0; row < RowCount; ++row) {
        auto& added = build.Add(std::make_unique<CFundTrainingRow>(row), KeyFirstRow + row);
        added.OnInit(context);
        added.SetPosition(20, RowPitch * (row + 1));
    }
    build.Sprite(9, 83, 0, 138);
    BuildTotals(build, 132, 133);
}

CFundTrainingRow& CPointTrainingPage::GetRow(int row) { return BuiltChild<CFundTrainingRow>(*this, KeyFirstRow + row); }

int64_t CPointTrainingPage::TotalCost()
{
    int64_t total = 0;
    // Summed in 64 bits, so six int costs cannot overflow the total.
    for (int row = 0; row < RowCount; ++row) total += GetRow(row).GetCost();
    return total;
}

// The campaign's point store; Pay writes into it through this reference.
int& CPointTrainingPage::Purse(CSceneContext& context) { return Training::Campaign(context).summary.points; }

void CPointTrainingPage::Apply(CPartyMember& member)
{
    for (int row = 0; row < RowCount; ++row) {
        // The prepared gain is added onto the gain already trained, so earlier purchases are kept.
        int& gain = TrainedGain(member.status, row);
        gain = SaturatedSum(gain, GetRow(row).GetGain());
    }
}

// Both the points and the status sheet, which includes trained values, change after a purchase, so
// both are redrawn.
void CPointTrainingPage::RefreshDisplays(CSceneContext& context)
{
    Training::RefreshPoints(context);
    Training::RefreshSheet(context);
}

} // namespace QLN
