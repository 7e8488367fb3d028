// Mode 41: the settings window of the system menu: the grid and the frame
// skip as two on/off switches, the music and sound-effect volumes as two
// sliders, an apply button and a right click that keeps the old values.
#pragma once

#include "framework/draw/sprite_node.h"
#include "framework/widgets/state_switch.h"
#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

// A volume of 0 to 10 steps: a knob 10 pixels a step and two buttons that
// lower and raise it by one.
class CVolumeSlider : public CNodeList {
public:
    enum State { StateIdle = 0, StateLower = 1, StateRaise = 2 };
    static constexpr int MaxValue = 10;

    void Build(CSceneContext& context);
    void Dispatch(CSceneContext& context) override { DispatchChildrenFirst(context); }
    void Update(CSceneContext& context) override;

    int GetValue() const { return value_; }
    // Clamped to 0..10; the knob follows.
    void SetValue(int value);

private:
    CSpriteNode* knob_ = nullptr;
    int value_ = MaxValue;
};

class CSystemSettingsMode : public CWindowMode {
public:
    enum State {
        StateOpen = 0,
        StateCancelled = 1,
        StateApplied = 2,
        StateGridOff = 3,
        StateGridOn = 4,
        StateSkipOff = 5,
        StateSkipOn = 6,
    };
    enum Key { GridSwitchKey = 2, SkipSwitchKey = 3, MusicKey = 4, SoundKey = 5 };
    // The on/off switches' states: each shows the button that turns it over.
    enum SwitchState { SwitchOn = 0, SwitchOff = 1 };
    static constexpr int PercentPerStep = 10;

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    CStateSwitch& GetGridSwitch() { return *grid_; }
    CStateSwitch& GetSkipSwitch() { return *skip_; }
    CVolumeSlider& GetMusic() { return *music_; }
    CVolumeSlider& GetSound() { return *sound_; }

private:
    CStateSwitch& AddSwitch(CSceneContext& context, int key, int y, int offCode, int onCode);
    CVolumeSlider& AddSlider(CSceneContext& context, int key, int y);
    void Apply(CSceneContext& context);
    void Close(CSceneContext& context);

    CStateSwitch* grid_ = nullptr;
    CStateSwitch* skip_ = nullptr;
    CVolumeSlider* music_ = nullptr;
    CVolumeSlider* sound_ = nullptr;
};

} // namespace QLN::SLG
