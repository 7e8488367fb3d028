/*
 * Builds the settings window, which keeps edits in its widgets until they are applied. Each
 * clickable child carries a click code. The slider's buttons use the slider's own lower and raise
 * states, which its Update applies and then clears. Each switch's buttons use the window's grid or
 * skip codes, which the window's Update turns into the switch's shown state. OnInit loads the game
 * settings into the widgets, turning percentages into 10-percent steps. Only the apply button
 * writes the values back and calls the settings' Apply; a right click closes without writing
 * anything.
 */
#include "tactics/modes/dialogs/system_settings_mode.h"

#include <algorithm>
#include <array>

#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"

namespace QLN::SLG {
namespace {

constexpr int KnobGraphic = 174;
constexpr int KnobStep = 10;
constexpr RECT SliderButtonHit{0, 0, 16, 27};
constexpr RECT SwitchButtonHit{0, 0, 46, 22};

} // namespace

void CVolumeSlider::Build(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    knob_ = &build.Sprite(0, KnobGraphic, 0, 0);
    // The buttons' click codes are the slider's own states, which Update acts on; Dispatch runs
    // the children first.
    build.ResultButton(1, 17, 112, -8, SliderButtonHit).SetClickCode(StateLower);
    build.ResultButton(2, 18, 135, -8, SliderButtonHit).SetClickCode(StateRaise);
    // The stored value is set again so the new knob takes its place; before Build, SetValue only
    // stores the value.
    SetValue(value_);
}

void CVolumeSlider::SetValue(int value)
{
    // Clamping keeps the knob between x=0 and x=100: SetValue(12) stores 10, puts the knob at
    // x=100 and keeps its y.
    value_ = std::clamp(value, 0, MaxValue);
    if (knob_ != nullptr) knob_->SetPosition(value_ * KnobStep, knob_->GetY());
}

void CVolumeSlider::Update(CSceneContext& context)
{
    if (GetState() == StateLower) SetValue(value_ - 1);
    if (GetState() == StateRaise) SetValue(value_ + 1);
    // The state is cleared on each call, so one click moves the knob one step.
    SetState(StateIdle);
}

CStateSwitch& CSystemSettingsMode::AddSwitch(CSceneContext& context, int key, int y, int offCode, int onCode)
{
    CWindowBuilder build(*this, context);
    CStateSwitch& states = build.Add(std::make_unique<CStateSwitch>(), key);
    using Face = std::array<int, 3>;   // the state, its button's graphic and click code
    // Under SwitchOn the switch holds a button coded offCode, and under SwitchOff one coded
    // onCode, so clicking the visible button asks to turn the switch over.
    for (const auto& [state, graphic, code] : {Face{SwitchOn, 21, offCode}, Face{SwitchOff, 22, onCode}}) {
        auto button = std::make_unique<CResultButton>();
        button->SetHitRect(SwitchButtonHit);
        button->SetClickCode(code);
        build.Layout().AttachButtonSprites(*button, graphic, 190, y);
        states.AddChild(std::move(button), state);
    }
    return states;
}

CVolumeSlider& CSystemSettingsMode::AddSlider(CSceneContext& context, int key, int y)
{
    auto slider = std::make_unique<CVolumeSlider>();
    slider->SetPosition(82, y);
    CVolumeSlider& added = *slider;
    AddChild(std::move(slider), key);
    added.Build(context);
    return added;
}

void CSystemSettingsMode::Reset(CSceneContext& context)
{
    SetPosition(190, 150);
    CWindowBuilder build(*this, context);
    build.Sprite(0, 259, 0, 0);
    build.Sprite(1, 172, 10, -6);
    grid_ = &AddSwitch(context, GridSwitchKey, 13, StateGridOff, StateGridOn);
    skip_ = &AddSwitch(context, SkipSwitchKey, 40, StateSkipOff, StateSkipOn);
    music_ = &AddSlider(context, MusicKey, 102);
    sound_ = &AddSlider(context, SoundKey, 132);
    build.ResultButton(6, 30, 227, 167, RECT{0, 0, 37, 25}).SetClickCode(StateApplied);
    // A right click anywhere cancels: Update closes without Apply, so the settings keep their old
    // values.
    AddChild(std::make_unique<CRightClickNode>(StateCancelled), 7);
}

void CSystemSettingsMode::OnInit(CSceneContext& context)
{
    SetState(StateOpen);
    const CSettings& settings = context.game->GetSettings();
    grid_->SetState(settings.showGrid ? SwitchOn : SwitchOff);
    skip_->SetState(settings.frameSkip ? SwitchOn : SwitchOff);
    // Percentages become steps by integer division: 75 becomes step 7, and Apply then writes back
    // 70.
    music_->SetValue(settings.musicVolume / PercentPerStep);
    sound_->SetValue(settings.soundEffectVolume / PercentPerStep);
    if (context.input != nullptr) context.input->SetLocked(false);
}

void CSystemSettingsMode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateCancelled:
        Close(context);
        break;
    case StateApplied:
        Apply(context);
        Close(context);
        break;
    case StateGridOff:
    case StateGridOn:
        // Both codes of a switch share one case; the code names the state to take, and the window
        // goes back to StateOpen so the next click is seen.
        grid_->SetState(GetState() == StateGridOn ? SwitchOn : SwitchOff);
        SetState(StateOpen);
        break;
    case StateSkipOff:
    case StateSkipOn:
        skip_->SetState(GetState() == StateSkipOn ? SwitchOn : SwitchOff);
        SetState(StateOpen);
        break;
    default:
        break;
    }
}

void CSystemSettingsMode::Apply(CSceneContext& context)
{
    CSettings& settings = context.game->GetSettings();
    settings.showGrid = grid_->GetState() == SwitchOn;
    settings.frameSkip = skip_->GetState() == SwitchOn;
    settings.musicVolume = music_->GetValue() * PercentPerStep;
    settings.soundEffectVolume = sound_->GetValue() * PercentPerStep;
    // The new values reach the game only through settings.Apply, which runs after all four fields
    // are written.
    settings.Apply(*context.game);
}

void CSystemSettingsMode::Close(CSceneContext& context)
{
    // The state goes back to StateOpen before returning, so a cancel or an apply is not handled a
    // second time.
    SetState(StateOpen);
    if (context.input != nullptr) context.input->SetLocked(true);
    GetManager()->Return();
}

} // namespace QLN::SLG
