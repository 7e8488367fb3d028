// Building the support attack window, picking its supporter and its rate.
#include "battle/forecast/support_attack_window.h"

#include <initializer_list>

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
// The shared plate carries the 武器選択 label, under the rate and right of
// the candidates: beside the label it ran past the pane and the screen.
constexpr Point WeaponButtonPosition = {184, 110};
constexpr Point ChooseLabelPosition = {WeaponButtonPosition.x + 19, WeaponButtonPosition.y + 5};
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
    build.ResultButton(WeaponButtonKey, WeaponButtonGraphic, WeaponButtonPosition.x, WeaponButtonPosition.y,
                       WeaponButtonHit)
        .SetClickCode(ChooseWeapon);
    CTextLabel& chooseLabel = build.Label(ChooseLabelKey, ChooseLabelPosition.x, ChooseLabelPosition.y);
    chooseLabel.GetFont().SetColor(TextColour);
    ShowText(chooseLabel, Sjis("武器選択"));
}

void CSupportAttackWindow::Reset(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    CSupportWindow::Reset(context);
    const int placement = IsActiveSide() ? 0 : 1;
    BuiltChild<CNode>(*this, RateKey).SetPosition(RatePosition[placement].x, RatePosition[placement].y);
    BuiltChild<CNode>(*this, MarkKey).SetPosition(MarkPosition[placement].x, MarkPosition[placement].y);
    // The plate and its label stand only where it can be pressed, on the
    // player's side with a candidate: on the other side the candidates stand
    // where it would, and without one there is no weapon to choose.
    const bool choosable = IsActiveSide() && BestSlot([](int) { return 0; }) >= 0;
    for (int key : {ChooseLabelKey, WeaponButtonKey}) {
        CNode& part = BuiltChild<CNode>(*this, key);
        part.SetVisible(choosable);
        part.SetActive(choosable);
    }
    BuiltChild<CNode>(*this, WeaponButtonKey).SetState(CButton::StateNormal);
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
    for (int key : {WeaponNameKey, RateKey, MarkKey}) BuiltChild<CNode>(*this, key).SetVisible(false);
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
    // The 援攻 mark captions the rate: it stands only with it.
    CNode& mark = BuiltChild<CNode>(*this, MarkKey);
    for (CNode* part : std::initializer_list<CNode*>{&weaponName, &shownRate, &mark}) part->SetVisible(known);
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
