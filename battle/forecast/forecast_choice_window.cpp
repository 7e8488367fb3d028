// Building the choice window and turning its clicks into the mode's sub-state.
#include "battle/forecast/forecast_choice_window.h"

#include <memory>

#include "battle/forecast/battle_forecast_mode.h"
#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

// Graphic ids handed to the layout library as they are; the hit rectangles below are relative to
// each button's own position.
constexpr int ConfirmGraphic = 23;
constexpr int FrameGraphic = 185;
constexpr int AnimationOffGraphic = 22;
constexpr int AnimationOnGraphic = 21;
// The whole 決定 plate answers, which begins 6 right of its place and
// reaches below the reaction buttons' row.
constexpr RECT ConfirmHit = {6, 0, 81, 55};
constexpr RECT AnimationHit = {0, 0, 43, 18};
constexpr RECT ReactionHit = {0, 0, 38, 18};

// One reaction button: the key it is built under, its graphic, its x on the reaction row, and the
// click code it writes into the window's state.
struct ReactionButton {
    int key;
    int graphic;
    int x;
    int click;
};

// Reset and OnInit walk this table in order, and its keys are the ones SelectReaction looks up;
// the x values 0, 41 and 83 step the buttons rightwards along the row at ReactionY.
constexpr ReactionButton ReactionButtons[] = {
    {CForecastChoiceWindow::CounterKey, 186, 0, CForecastChoiceWindow::ClickCounter},
    {CForecastChoiceWindow::EvadeKey, 187, 41, CForecastChoiceWindow::ClickEvade},
    {CForecastChoiceWindow::DefendKey, 188, 83, CForecastChoiceWindow::ClickDefend},
};
constexpr int ReactionY = 25;

// The window's parent is the forecast mode.
void RequestOfMode(const CNode& window, ForecastSubState request)
{
    // The cast gives null when the parent is not a CBattleForecastMode, and then the request is
    // dropped without effect.
    if (auto* mode = dynamic_cast<CBattleForecastMode*>(window.GetParent().get())) mode->Request(request);
}

// Builds a free-standing button; the caller adds it under a key or into the animation switch.
std::unique_ptr<CResultButton> MakeButton(GUI::CGuiLibrary& layout, int graphic, int x, int y, const RECT& hit,
                                          int click)
{
    auto button = std::make_unique<CResultButton>();
    button->SetHitRect(hit);
    button->SetClickCode(click);
    layout.AttachButtonSprites(*button, graphic, x, y);
    return button;
}

} // namespace

// Every child is keyed so that Reset, Update and SelectReaction can find it with BuiltChild; the
// right-click node writes ClickCancel into the state just as the buttons write their click codes.
void CForecastChoiceWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CRightClickNode>(ClickCancel), CancelKey);
    build.ResultButton(ConfirmKey, ConfirmGraphic, 180, 0, ConfirmHit).SetClickCode(ClickConfirm);
    build.Sprite(FrameKey, FrameGraphic, 0, 0);
    // Both animation buttons sit in one switch, and Reset and Update set its state to pick which
    // one stands; each asks for the opposite setting, so the off graphic sends ClickAnimationOn.
    CStateSwitch& animation = build.Add(std::make_unique<CStateSwitch>(), AnimationKey);
    animation.AddChild(MakeButton(build.Layout(), AnimationOffGraphic, 83, 0, AnimationHit, ClickAnimationOn),
                       AnimationOffShown);
    animation.AddChild(MakeButton(build.Layout(), AnimationOnGraphic, 83, 0, AnimationHit, ClickAnimationOff),
                       AnimationOnShown);
    for (const ReactionButton& reaction : ReactionButtons)
        build.Add(MakeButton(build.Layout(), reaction.graphic, reaction.x, ReactionY, ReactionHit, reaction.click),
                  reaction.key);
}

void CForecastChoiceWindow::Reset(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    // Only the value 1 counts as on; any other value shows the off button.
    const bool animationOn = world.GetVariable(SLG::VarBattleAnimation) == 1;
    BuiltChild<CNode>(*this, AnimationKey).SetState(animationOn ? AnimationOnShown : AnimationOffShown);
    // The reaction buttons stand only outside the player's phase; an unknown target unit counts as
    // not stunned.
    const bool playersPhase = world.GetVariable(SLG::VarSide) == SLG::SidePlayer;
    const SLG::CUnit* defender = world.GetUnit(world.GetVariable(SLG::VarTargetUnit));
    const bool stunned =
        defender != nullptr && defender->status.statusCounters.counters[StatusStun] >= 1;
    for (const ReactionButton& reaction : ReactionButtons) {
        CNode& button = BuiltChild<CNode>(*this, reaction.key);
        button.SetVisible(!playersPhase);
        button.SetActive(!playersPhase && !stunned);
        button.SetState(CButton::StateNormal);
    }
    // Cleared directly rather than through SelectReaction(-1), which would re-activate the last
    // chosen button even while the defender is stunned.
    selectedReaction_ = -1;
    BuiltChild<CNode>(*this, CancelKey).SetActive(playersPhase);
    SetState(NoClick);
}

void CForecastChoiceWindow::Update(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    switch (GetState()) {
    // Each click is handled once here and then cleared at the end.
    case ClickCancel: RequestOfMode(*this, ForecastCancel); break;
    case ClickConfirm: RequestOfMode(*this, ForecastConfirm); break;
    // The animation cases write the world variable, so the next Reset shows the same setting.
    case ClickAnimationOff:
        world.GetVariable(SLG::VarBattleAnimation) = 0;
        BuiltChild<CNode>(*this, AnimationKey).SetState(AnimationOffShown);
        break;
    case ClickAnimationOn:
        world.GetVariable(SLG::VarBattleAnimation) = 1;
        BuiltChild<CNode>(*this, AnimationKey).SetState(AnimationOnShown);
        break;
    // Counter only sends a request and marks no button.
    case ClickCounter: RequestOfMode(*this, ForecastChooseCounter); break;
    case ClickEvade:
        RequestOfMode(*this, ForecastEvade);
        SelectReaction(EvadeKey);
        break;
    case ClickDefend:
        RequestOfMode(*this, ForecastDefend);
        SelectReaction(DefendKey);
        break;
    default: break;
    }
    SetState(NoClick);
}

// Restores the previous choice before marking the new one: with evade chosen, a defend click
// returns evade to normal and active, and leaves defend pressed and inactive so it cannot be
// clicked again.
void CForecastChoiceWindow::SelectReaction(int key)
{
    if (selectedReaction_ >= 0) {
        CNode& previous = BuiltChild<CNode>(*this, selectedReaction_);
        previous.SetState(CButton::StateNormal);
        previous.SetActive(true);
    }
    selectedReaction_ = key;
    if (key < 0) return;
    CNode& chosen = BuiltChild<CNode>(*this, key);
    // The counter button is deactivated but never shown pressed.
    if (key != CounterKey) chosen.SetState(CButton::StatePressed);
    chosen.SetActive(false);
}

} // namespace QLN::Battle
