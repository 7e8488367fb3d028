/*
 * Adds an HP gauge, its caption and a mark to the shared support window, places them per side on
 * each Reset, and preselects the candidate BestSlot ranks highest by current HP. Candidate buttons
 * report picks as PickUnit or DropPick, which Update turns into SwitchOn or SwitchOff. SwitchOn
 * writes the exchange's support defender entry and shows the name and gauge; SwitchOff empties the
 * entry and hides the figures, so nothing of an earlier supporter stays on view.
 */
#include "battle/forecast/support_defence_window.h"

#include "battle/forecast/forecast_text.h"
#include "framework/widgets/gauge.h"
#include "framework/windows/window_builder.h"
#include "tactics/panels/unit_panel.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

constexpr int HpCaptionGraphic = 4;
constexpr int HpCaptionY = 58;
constexpr int MarkGraphic = 189;
// Under the gauge's bar, which ends at 58.
constexpr int MarkY = 60;
// The gauge's parts are built at x 0 here, and Reset moves them per side.
constexpr int GaugeBar = 37;
constexpr int GaugeSlash = 210;
constexpr int GaugeY = 52;
constexpr int GaugeTextY = 2;
// Active, then passive. The HP caption stands before the value, as on
// every other pane, and the slash midway between the value and a
// four-digit maximum.
constexpr int HpCaptionX[2] = {97, 40};
constexpr int MarkX[2] = {101, 44};
constexpr int GaugeX[2] = {100, 43};
constexpr int ValueX[2] = {90, 66};
constexpr int SlashX[2] = {105, 77};
constexpr int MaximumX[2] = {146, 114};

} // namespace

void CSupportDefenceWindow::OnInit(CSceneContext& context)
{
    CSupportWindow::OnInit(context);
    CWindowBuilder build(*this, context);
    build.Sprite(HpCaptionKey, HpCaptionGraphic, 0, HpCaptionY);
    build.Sprite(MarkKey, MarkGraphic, 0, MarkY);
    CGauge& gauge = build.Add(std::make_unique<CGauge>(), HpKey);
    build.Layout().AttachSprite(gauge.GetBar(), GaugeBar, 0, 0);
    build.Layout().AttachSprite(gauge.GetSeparator(), GaugeSlash, 0, GaugeTextY);
    // The maximum shares the normal value's digit graphic; the warning face uses its own digits.
    build.Layout().AttachNumberSprites(gauge.GetMaximum(), 209, 0, GaugeTextY);
    build.AddFaces(gauge.GetValueSwitch(), 0, GaugeTextY, {{CGauge::FaceNormal, 209}, {CGauge::FaceWarning, 215}});
}

void CSupportDefenceWindow::Reset(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    CSupportWindow::Reset(context);
    // Placement 0 is the active side and 1 the passive, indexing every X table above.
    const int placement = IsActiveSide() ? 0 : 1;
    BuiltChild<CNode>(*this, HpCaptionKey).SetPosition(HpCaptionX[placement], HpCaptionY);
    CNode& mark = BuiltChild<CNode>(*this, MarkKey);
    mark.SetPosition(MarkX[placement], MarkY);
    CGauge& gauge = BuiltChild<CGauge>(*this, HpKey);
    gauge.SetPosition(GaugeX[placement], GaugeY);
    gauge.GetMaximum().SetPosition(MaximumX[placement], GaugeTextY);
    gauge.GetSeparator().SetPosition(SlashX[placement], GaugeTextY);
    // Both faces of the value move, since either may be the one shown after SwitchOn.
    for (int face : {CGauge::FaceNormal, CGauge::FaceWarning})
        gauge.GetValueSwitch().GetChild(face)->SetPosition(ValueX[placement], GaugeTextY);
    // Slots whose unit is gone score -1.
    const int best = BestSlot([&](int unitId) {
        const SLG::CUnit* unit = world.GetUnit(unitId);
        return unit != nullptr ? unit->status.GetHp() : -1;
    });
    if (best < 0) return SwitchOff();
    // The best unit goes through the list-slot variable, the same path a click takes, because
    // SwitchOn reads it from there.
    world.GetVariable(SLG::VarListSlot) = GetButton(best).GetUnitId();
    SwitchOn(world);
}

void CSupportDefenceWindow::Update(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    switch (GetState()) {
    case PickUnit: SwitchOn(world); break;
    case DropPick: SwitchOff(); break;
    default: break;
    }
    // Clears the pick so it is handled only once.
    SetState(NoPick);
}

void CSupportDefenceWindow::SwitchOn(SLG::CWorld& world)
{
    const int unitId = world.GetVariable(SLG::VarListSlot);
    const SLG::CUnit* unit = world.GetUnit(unitId);
    const int slot = FindSlot(unitId);
    // A unit no longer in the world, or one in no slot, drops the pick entirely.
    if (unit == nullptr || slot < 0) return SwitchOff();
    (*entries_)[CBattleExchange::SupportDefender].unitId = unitId;
    MarkSlot(slot);
    ShowUnitName(unitId, world);
    CGauge& gauge = BuiltChild<CGauge>(*this, HpKey);
    // Shows current HP against the unit's battle HP.
    SLG::ShowUnitGauge(gauge, unit->status.GetHp(), unit->status.battle.hp, true);
    ShowFigures(true);
}

void CSupportDefenceWindow::SwitchOff()
{
    (*entries_)[CBattleExchange::SupportDefender] = CParticipantEntry{};
    MarkSlot(-1);
    ShowText(BuiltChild<CTextLabel>(*this, TitleKey), NoSupporterText());
    ShowFigures(false);
}

void CSupportDefenceWindow::ShowFigures(bool shown)
{
    for (int key : {HpCaptionKey, MarkKey, HpKey}) BuiltChild<CNode>(*this, key).SetVisible(shown);
}

} // namespace QLN::Battle
