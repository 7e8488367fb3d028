/*
 * Runs the weapon-upgrade page. The rows from KeyFirstRow to KeyLastRow list the member's weapons,
 * and a level bar holds the member's current level and a previewed level; the page sells the
 * levels between the two for campaign money. Minus and plus move the preview, and each move
 * redraws every shown row's upgraded attack, the level percentages, the price from
 * WeaponLevelCostTable, and the remaining money. Confirm is refused while the remainder shows its
 * warning face. Otherwise Commit pays and writes the new level into both the member's status and
 * its progress record, and Reset starts again from that level.
 */
#include "story/intermission/weapon_upgrade_page.h"

#include <algorithm>

#include "database/weapon_action.h"
#include "database/weapon_facts.h"
#include "framework/windows/weapon_list_frame.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/training_page.h"
#include "tactics/status/status_weapon_page.h"

namespace QLN {
namespace {

constexpr int ValueDigits = 225;
constexpr RECT LevelButtonHitRect{0, 0, 16, 27};
constexpr int FirstRowY = 14;
constexpr int RowPitch = 26;
constexpr int MaxWeaponLevel = 10;
constexpr int PercentPerLevel = 10;

// A valid class indexes a row of WeaponLevelCostTable; Reset stores -1 for any other value.
bool IsPriceClass(int priceClass) { return priceClass >= 0 && priceClass < static_cast<int>(WeaponLevelCostTable.size()); }

} // namespace

void CWeaponTrainingRow::SetWeapon(const CWeapon& weapon, CSceneContext& context, bool usable)
{
    // Kept for ShowUpgrade; the weapon's facts go to the base window.
    upgradeClass_ = weapon.upgradeClass;
    CWeaponInfoWindow::SetWeapon(ToWeaponFacts(weapon), context, usable);
}

void CWeaponTrainingRow::ShowUpgrade(int fromLevel, int toLevel)
{
    // The bonus difference between the two levels, never negative. Example: bonuses of 4 at level
    // 2 and 10 at level 5 give a gain of 6, so an attack of 30 shows 36 in face 1; a zero gain
    // shows face 0.
    const int gain = std::max(0, WeaponUpgradeBonus(upgradeClass_, toLevel) - WeaponUpgradeBonus(upgradeClass_, fromLevel));
    const int attack = BuiltChild<CNumberSwitch>(*this, KeyAttack).GetValue();
    auto& upgraded = BuiltChild<CNumberSwitch>(*this, KeyRangeDash);
    upgraded.SetValue(SaturatedSum(attack, gain));
    upgraded.SetState(gain != 0 ? 1 : 0);
}

void CWeaponUpgradePage::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CWeaponListFrame>(1), 0).OnInit(context);
    for (int key = KeyFirstRow; key <= KeyLastRow; ++key) {
        auto& row = build.Add(std::make_unique<CWeaponTrainingRow>(), key);
        row.OnInit(context);
        // Row i sits at y = 14 + 26 * i.
        row.SetPosition(0, FirstRowY + RowPitch * (key - KeyFirstRow));
    }
    build.Sprite(6, 148, 7, 148);
    // ShowRows and Adjust read bar_, so Reset and Update need OnInit to have run first.
    bar_ = &build.Add(std::make_unique<CLevelBar>(), KeyBar);
    bar_->Build(context);
    bar_->SetPosition(78, 147);
    build.ResultButton(KeyMinus, 17, 274, 145, LevelButtonHitRect).SetClickCode(StateMinus);
    build.ResultButton(KeyPlus, 18, 294, 145, LevelButtonHitRect).SetClickCode(StatePlus);
    build.Number(KeyLevel, ValueDigits, 369, 163);
    build.Sprite(11, 229, 384, 163);
    build.Sprite(12, 94, 400, 153);
    build.Number(KeyPreview, ValueDigits, 453, 163);
    build.Sprite(14, 229, 469, 163);
    build.Sprite(15, 134, 192, 198);
    build.Number(KeyPrice, Training::RemainingDigits, 330, 212);
    build.Sprite(17, 136, 354, 198);
    build.NumberSwitch(KeyRemaining, 460, 212, {{0, Training::RemainingDigits}, {1, Training::WarningDigits}});
    build.ResultButton(KeyConfirmButton, 30, 513, 194, RECT{0, 0, 37, 23}).SetClickCode(StateConfirm);
}

CWeaponTrainingRow& CWeaponUpgradePage::GetRow(int index) { return BuiltChild<CWeaponTrainingRow>(*this, KeyFirstRow + index); }

void CWeaponUpgradePage::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateMinus: Adjust(-1, context); break;
    case StatePlus: Adjust(+1, context); break;
    case StateConfirm:
        // An overspent confirm falls through to the idle reset below without buying anything.
        if (Training::IsOverspent(BuiltChild<CNumberSwitch>(*this, KeyRemaining))) break;
        Commit(context);
        Reset(context);
        break;
    // Any other state is left as it is.
    default: return;
    }
    SetState(StateIdle);
}

// A damaged level shows clamped; a damaged price class offers nothing.
void CWeaponUpgradePage::Reset(CSceneContext& context)
{
    SetState(StateIdle);
    const CPartyMember* member = Training::SelectedMember(context);
    const CUnitStatus* status = member ? &member->status : nullptr;
    // A price class outside the table becomes -1, which hides plus and makes Price return 0.
    priceClass_ = status && IsPriceClass(status->weaponCost) ? status->weaponCost : -1;
    ShowRows(context, status);
    // Example: a stored level 13 shows as 10 and -2 shows as 0. Level and preview both start
    // there, so the price starts at 0.
    const int level = status ? std::clamp(status->weaponUpgradeLevel, 0, MaxWeaponLevel) : 0;
    bar_->level = bar_->preview = level;
    bar_->Refresh();
    // Minus starts hidden because the preview equals the level.
    Training::ShowButton(*FindChild(KeyMinus), false);
    Training::ShowButton(*FindChild(KeyPlus), priceClass_ >= 0 && level < MaxWeaponLevel);
    Training::ShowButton(*FindChild(KeyConfirmButton), status != nullptr);
    // Levels show as percentages, so level 3 shows 30.
    BuiltChild<CNumberNode>(*this, KeyLevel).SetValue(level * PercentPerLevel);
    BuiltChild<CNumberNode>(*this, KeyPreview).SetValue(level * PercentPerLevel);
    BuiltChild<CNumberNode>(*this, KeyPrice).SetValue(0);
    Training::ShowRemaining(BuiltChild<CNumberSwitch>(*this, KeyRemaining), Training::Campaign(context).summary.money, 0);
}

void CWeaponUpgradePage::ShowRows(CSceneContext& context, const CUnitStatus* status)
{
    WeaponActionMap actions;
    int key = KeyFirstRow;
    // A weapon without a built action takes no row, and weapons beyond the last row are dropped.
    for (int weaponId : status ? status->weaponIds : std::vector<int>{}) {
        if (key > KeyLastRow) break;
        const CWeaponAction* action = BuildWeaponAction(actions, weaponId, *status, context);
        if (!action) continue;
        auto& row = BuiltChild<CWeaponTrainingRow>(*this, key++);
        Training::ShowButton(row, true);
        row.SetWeapon(action->weapon, context, true);
        // The same level passed twice gives zero gain, which shows the unmarked face.
        row.ShowUpgrade(bar_->level, bar_->level);
    }
    // Rows left without a weapon are hidden; Adjust later skips them.
    for (; key <= KeyLastRow; ++key) Training::ShowButton(*FindChild(key), false);
}

void CWeaponUpgradePage::Adjust(int delta, CSceneContext& context)
{
    // The preview stays between the current level and 10, so it can never drop below what was
    // already bought.
    bar_->preview = std::clamp(bar_->preview + delta, bar_->level, MaxWeaponLevel);
    bar_->Refresh();
    for (int index = 0; index <= KeyLastRow - KeyFirstRow; ++index) {
        CWeaponTrainingRow& row = GetRow(index);
        if (row.IsVisible()) row.ShowUpgrade(bar_->level, bar_->preview);
    }
    Training::ShowButton(*FindChild(KeyMinus), bar_->preview != bar_->level);
    Training::ShowButton(*FindChild(KeyPlus), bar_->preview < MaxWeaponLevel);
    BuiltChild<CNumberNode>(*this, KeyPreview).SetValue(bar_->preview * PercentPerLevel);
    const int64_t price = Price();
    BuiltChild<CNumberNode>(*this, KeyPrice).SetValue(SaturatedSum(0, price));
    Training::ShowRemaining(BuiltChild<CNumberSwitch>(*this, KeyRemaining), Training::Campaign(context).summary.money,
                            price);
}

int64_t CWeaponUpgradePage::Price() const
{
    if (!IsPriceClass(priceClass_)) return 0;
    int64_t price = 0;
    // Adds the cost of each level above the current one, up to the preview. Example: level 2 with
    // preview 4 adds the class's entries at indexes 3 and 4.
    for (int level = bar_->level + 1; level <= bar_->preview; ++level) price += WeaponLevelCostTable[priceClass_][level];
    return price;
}

void CWeaponUpgradePage::Commit(CSceneContext& context)
{
    CPartyMember* member = Training::SelectedMember(context);
    // Nothing happens when no level was added, so a confirm at zero price neither pays nor logs.
    if (!member || bar_->preview == bar_->level) return;
    CCharaProgress* progress = Training::ProgressToWrite(context, member->status);
    if (!progress) return;
    // Payment and both level writes happen only once the progress record exists.
    Training::Pay(Training::Campaign(context).summary.money, Price());
    member->status.weaponUpgradeLevel = bar_->preview;
    progress->weaponUpgradeLevel = bar_->preview;
    Training::RefreshMoney(context);
    Training::RefreshWeaponPage(context);
}

} // namespace QLN
