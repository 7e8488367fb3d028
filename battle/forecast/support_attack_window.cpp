// Building the support attack window, picking its supporter and its rate.
#include "battle/forecast/support_attack_window.h"

#include "battle/formulas/battle_formulas.h"
#include "battle/forecast/forecast_text.h"
#include "database/weapon_action.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

struct Point {
    int x;
    int y;
};

// The supporter's name keeps the title line and its weapon the line below,
// the order of the weapon panels above and of the defence window's name.
constexpr int WeaponNameX = 20;
constexpr int WeaponNameY = 43;
constexpr int RateDigits = 241;
constexpr int MarkGraphic = 184;
constexpr int WeaponButtonGraphic = 14;
constexpr RECT WeaponButtonHit = {0, 0, 90, 22};
// Active, then passive.
constexpr Point RatePosition[2] = {{234, 104}, {65, 120}};
constexpr Point MarkPosition[2] = {{236, 91}, {66, 102}};

} // namespace

void CSupportAttackWindow::OnInit(CSceneContext& context)
{
    CSupportWindow::OnInit(context);
    CWindowBuilder build(*this, context);
    build.Label(WeaponNameKey, WeaponNameX, WeaponNameY).GetFont().SetColor(TextColour);
    build.Number(RateKey, RateDigits, 0, 0);
    build.Sprite(MarkKey, MarkGraphic, 0, 0);
    CTextLabel& chooseLabel = build.Label(ChooseLabelKey, 185, 110);
    chooseLabel.GetFont().SetColor(TextColour);
    ShowText(chooseLabel, Sjis("武器選択"));
    build.ResultButton(WeaponButtonKey, WeaponButtonGraphic, 252, 106, WeaponButtonHit).SetClickCode(ChooseWeapon);
}

void CSupportAttackWindow::Reset(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    CSupportWindow::Reset(context);
    const int placement = IsActiveSide() ? 0 : 1;
    BuiltChild<CNode>(*this, RateKey).SetPosition(RatePosition[placement].x, RatePosition[placement].y);
    BuiltChild<CNode>(*this, MarkKey).SetPosition(MarkPosition[placement].x, MarkPosition[placement].y);
    CNode& label = BuiltChild<CNode>(*this, ChooseLabelKey);
    label.SetVisible(IsActiveSide());
    label.SetActive(IsActiveSide());
    // The weapon button stays in sight on either side; only the player's
    // side with a candidate may press it.
    CNode& weaponButton = BuiltChild<CNode>(*this, WeaponButtonKey);
    weaponButton.SetVisible(true);
    weaponButton.SetActive(IsActiveSide() && BestSlot([](int) { return 0; }) >= 0);
    weaponButton.SetState(CButton::StateNormal);
    const int best = BestSlot([&](int unitId) { return WeaponAttack(unitId, world); });
    if (best < 0) return SwitchOff();
    world.GetVariable(SLG::VarListSlot) = GetButton(best).GetUnitId();
    SwitchOn(world);
}

void CSupportAttackWindow::Update(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    switch (GetState()) {
    case PickUnit: SwitchOn(world); break;
    case DropPick: SwitchOff(); break;
    case ChooseWeapon:
        if (auto* mode = dynamic_cast<CBattleForecastMode*>(GetParent().get()))
            mode->Request(ForecastChooseSupportWeapon);
        break;
    default: break;
    }
    SetState(NoPick);
}

void CSupportAttackWindow::SwitchOn(SLG::CWorld& world)
{
    const int unitId = world.GetVariable(SLG::VarListSlot);
    SLG::CUnit* unit = world.GetUnit(unitId);
    const int slot = FindSlot(unitId);
    if (unit == nullptr || slot < 0) return SwitchOff();
    CParticipantEntry& entry = (*entries_)[CBattleExchange::SupportAttacker];
    entry.unitId = unitId;
    entry.weaponOrReaction = ChosenWeapon(*unit, world);
    MarkSlot(slot);
    ShowUnitName(unitId, world);
    RecomputeRate(world);
}

void CSupportAttackWindow::SwitchOff()
{
    (*entries_)[CBattleExchange::SupportAttacker] = CParticipantEntry{};
    MarkSlot(-1);
    ShowText(BuiltChild<CTextLabel>(*this, TitleKey), NoSupporterText());
    BuiltChild<CNode>(*this, WeaponNameKey).SetVisible(false);
    BuiltChild<CNode>(*this, RateKey).SetVisible(false);
}

void CSupportAttackWindow::RecomputeRate(SLG::CWorld& world)
{
    CParticipantEntry& entry = (*entries_)[CBattleExchange::SupportAttacker];
    const SLG::CUnit* supporter = world.GetUnit(entry.unitId);
    const CWeaponAction* weapon = world.GetWeapon(entry.weaponOrReaction);
    const SLG::CUnit* defender = world.GetUnit((*entries_)[CBattleExchange::Defender].unitId);
    CTextLabel& weaponName = BuiltChild<CTextLabel>(*this, WeaponNameKey);
    CNumberNode& shownRate = BuiltChild<CNumberNode>(*this, RateKey);
    const bool known = supporter != nullptr && weapon != nullptr && defender != nullptr;
    weaponName.SetVisible(known);
    shownRate.SetVisible(known);
    if (!known) return;
    ShowText(weaponName, weapon->weapon.name);
    // The main attack has used up the defender's afterimage by then.
    const int rate = CalcHitRate(*supporter, *weapon, *defender, distance_, world, true);
    entry.hitRate = rate == HitRateSureHit ? SureHitRate : rate;
    entry.hitModifier = rate == HitRateSureHit ? 0 : GetHitModifier(*supporter, *defender, world);
    const bool defenderEvades = (*entries_)[CBattleExchange::Defender].weaponOrReaction == CParticipantEntry::Evade;
    shownRate.SetValue(entry.hitModifier + (defenderEvades ? entry.hitRate / 2 : entry.hitRate));
}

int CSupportAttackWindow::ChosenWeapon(SLG::CUnit& unit, SLG::CWorld& world) const
{
    const int weapon = unit.PickCounterWeapon(distance_, heightDifference_, world);
    return world.GetWeapon(weapon) != nullptr ? weapon : -1;
}

int CSupportAttackWindow::WeaponAttack(int unitId, SLG::CWorld& world) const
{
    SLG::CUnit* unit = world.GetUnit(unitId);
    const CWeaponAction* weapon = unit != nullptr ? world.GetWeapon(ChosenWeapon(*unit, world)) : nullptr;
    return weapon != nullptr ? weapon->weapon.attack : -1;
}

} // namespace QLN::Battle
