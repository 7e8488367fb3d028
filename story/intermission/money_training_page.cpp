/*
 * A CStatLevelRow shows one trained value. Its plus and minus buttons set the row's state, and
 * Update turns that state into Adjust and then tells the parent page to recalculate. Adjust moves
 * the bar's preview between the bought level and MaxStatLevel, shows the value at that level and
 * prices the difference. CMoneyTrainingPage stacks the rows, sums their prices as the cost paid
 * from the campaign's money, and Apply writes each row's preview level back to the member.
 */
#include "story/intermission/money_training_page.h"

#include <algorithm>

#include "framework/windows/window_builder.h"
#include "story/intermission/training_page.h"

namespace QLN {
namespace {

constexpr int ValueDigits = 225;
constexpr int RaisedDigits = 236;
constexpr RECT RowButtonHitRect{0, 0, 16, 27};
constexpr int FirstLabelGraphic = 149;
constexpr int RowPitch = 30;

// This is the value as the status screen shows it: the trained level's value plus battleGains. The
// default arm serves toughness and any other row.
int CurrentValue(const CPartyStatus& status, StatLevelRow row)
{
    switch (row) {
    case StatLevelHp: return status.GetHp();
    case StatLevelEn: return status.GetEn();
    case StatLevelQuick: return status.GetQuick();
    default: return status.GetTough();
    }
}

// This is the untrained base that StatLevelValue raises by level.
int BaseValue(const CPartyStatus& status, StatLevelRow row)
{
    switch (row) {
    case StatLevelHp: return status.battle.hp;
    case StatLevelEn: return status.battle.en;
    case StatLevelQuick: return status.battle.quick;
    default: return status.battle.tough;
    }
}

} // namespace

int& StatTrainingLevel(CBattleStats& levels, StatLevelRow row)
{
    switch (row) {
    case StatLevelHp: return levels.hp;
    case StatLevelEn: return levels.en;
    case StatLevelQuick: return levels.quick;
    default: return levels.tough;
    }
}

void CStatLevelRow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    // Every row except HP gets graphic 83 at its top; sprite 9 below adds the same graphic at the
    // row's foot.
    if (row_ != StatLevelHp) build.Sprite(0, 83, 0, 0);
    // The label graphic follows the row's enum value, for example 149 plus the row's value.
    build.Sprite(1, FirstLabelGraphic + row_, 20, 7);
    bar_ = &build.Add(std::make_unique<CLevelBar>(), KeyBar);
    bar_->Build(context);
    bar_->SetPosition(85, 2);
    build.ResultButton(KeyMinus, 17, 274, 0, RowButtonHitRect).SetClickCode(StateMinus);
    build.ResultButton(KeyPlus, 18, 297, 0, RowButtonHitRect).SetClickCode(StatePlus);
    build.Number(KeyCurrent, ValueDigits, 372, 20);
    build.Sprite(6, 94, 388, 7);
    // State 0 draws the preview in the plain digits and state 1 in the raised digits; Adjust picks
    // state 1 only when the preview is higher than the current value.
    build.NumberSwitch(KeyPreview, 449, 20, {{0, ValueDigits}, {1, RaisedDigits}});
    build.Number(KeyPrice, Training::RemainingDigits, 518, 20);
    build.Sprite(9, 83, 0, 21);
}

void CStatLevelRow::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateMinus: Adjust(-1); break;
    case StatePlus: Adjust(+1); break;
    default: return;
    }
    // This is reached only after a plus or minus press. The page then recomputes its totals from
    // every row's price.
    if (CNode* page = GetParent().get()) page->SetState(Training::StateRecalc);
}

void CStatLevelRow::Reset(CSceneContext& context)
{
    SetState(StateIdle);
    CPartyMember* member = Training::SelectedMember(context);
    // With no selected member the bar shows as fully bought and the value as 0, so SetLevel also
    // hides the plus button.
    if (!member) {
        base_ = 0;
        SetLevel(MaxStatLevel, 0);
        return;
    }
    base_ = BaseValue(member->status, row_);
    SetLevel(StatTrainingLevel(member->status.upgradeLevels, row_), CurrentValue(member->status, row_));
}

// A damaged level outside 0..10 shows clamped and offers nothing past 10.
void CStatLevelRow::SetLevel(int level, int value)
{
    // Setting level and preview equal drops anything that was prepared, so both buttons and the
    // price start from nothing prepared.
    bar_->level = bar_->preview = std::clamp(level, 0, MaxStatLevel);
    bar_->Refresh();
    BuiltChild<CNumberNode>(*this, KeyCurrent).SetValue(value);
    auto& preview = BuiltChild<CNumberSwitch>(*this, KeyPreview);
    preview.SetValue(value);
    preview.SetState(0);
    Training::ShowButton(*FindChild(KeyMinus), false);
    Training::ShowButton(*FindChild(KeyPlus), bar_->level < MaxStatLevel);
    BuiltChild<CNumberNode>(*this, KeyPrice).SetValue(0);
}

void CStatLevelRow::Adjust(int delta)
{
    // The state is cleared first, so one press adjusts only once rather than again on the next
    // Update.
    SetState(StateIdle);
    // The preview can never drop below the bought level or pass 10. For example, level 4 with
    // preview 4 and delta -1 stays at 4.
    bar_->preview = std::clamp(bar_->preview + delta, bar_->level, MaxStatLevel);
    bar_->Refresh();
    const bool prepared = bar_->preview > bar_->level;
    Training::ShowButton(*FindChild(KeyMinus), prepared);
    Training::ShowButton(*FindChild(KeyPlus), bar_->preview < MaxStatLevel);
    // The shown current value already contains battleGains, and the formula below keeps those
    // gains while swapping the bought level's trained value for the prepared level's.
    const int current = BuiltChild<CNumberNode>(*this, KeyCurrent).GetValue();
    // The value's own formula at the prepared level, so the preview and the
    // status screen never disagree.
    const int raised = current - StatLevelValue(base_, bar_->level, row_) + StatLevelValue(base_, bar_->preview, row_);
    auto& preview = BuiltChild<CNumberSwitch>(*this, KeyPreview);
    preview.SetValue(raised);
    preview.SetState(raised > current ? 1 : 0);
    // This is the price of going from the bought level to the prepared one. GetPrice reads it back
    // from this number node for the page's total.
    BuiltChild<CNumberNode>(*this, KeyPrice).SetValue(SaturatedSum(0, StatLevelPrice(row_, bar_->level, bar_->preview)));
}

int CStatLevelRow::GetPrice() { return BuiltChild<CNumberNode>(*this, KeyPrice).GetValue(); }

void CMoneyTrainingPage::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(0, 138, 6, 0);
    build.Sprite(1, 134, 472, -2);
    for (int row = 0; row < StatLevelRowCount; ++row) {
        // Row r gets key KeyFirstRow plus r. Its OnInit is called here directly, and the rows are
        // spaced 30 pixels apart from y 15, so the third row sits at y 75.
        auto& added = build.Add(std::make_unique<CStatLevelRow>(static_cast<StatLevelRow>(row)), KeyFirstRow + row);
        added.OnInit(context);
        added.SetPosition(0, 15 + RowPitch * row);
    }
    BuildTotals(build, 135, 136);
}

CStatLevelRow& CMoneyTrainingPage::GetRow(StatLevelRow row) { return BuiltChild<CStatLevelRow>(*this, KeyFirstRow + static_cast<int>(row)); }

int64_t CMoneyTrainingPage::TotalCost()
{
    int64_t total = 0;
    // The four int prices are summed in 64 bits, so the total cannot overflow.
    for (int row = 0; row < StatLevelRowCount; ++row) total += GetRow(static_cast<StatLevelRow>(row)).GetPrice();
    return total;
}

int& CMoneyTrainingPage::Purse(CSceneContext& context) { return Training::Campaign(context).summary.money; }

// Each row writes back its prepared level, the unchanged ones their own.
void CMoneyTrainingPage::Apply(CPartyMember& member)
{
    for (int row = 0; row < StatLevelRowCount; ++row) {
        const auto stat = static_cast<StatLevelRow>(row);
        // Preview is clamped at or above the bought level, so writing it back can only keep or
        // raise each level.
        StatTrainingLevel(member.status.upgradeLevels, stat) = GetRow(stat).GetPreviewLevel();
    }
}

void CMoneyTrainingPage::RefreshDisplays(CSceneContext& context)
{
    Training::RefreshMoney(context);
    Training::RefreshMemberWindows(context);
}

} // namespace QLN
