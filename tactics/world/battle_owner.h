// The scene that owns a battle, as the battle's modes see it: they ask it to
// leave or to show the battle demo through these calls, never by writing its
// state.
#pragma once

#include "framework/scene_manager.h"

namespace QLN::SLG {

class CBattleOwner : public CScene {
public:
    enum State : int {
        StateFreshStart = 0,
        StateDemoFadeOut = 1,    // waiting for the fade-out before the battle demo
        StateDemoRequest = 2,    // asked for by an exchange's animation
        StateDemoFadeIn = 3,     // waiting for the fade-in after the battle demo
        StateRunning = 4,
        StateLeaveRequest = 5,   // asked for by the mode stack when it runs empty, or the suspend mode
        StateLeaving = 6,        // waiting for the fade-out, then back to the caller
        StateResumed = 7,        // waiting for the fade-in before the mode stack runs
    };

    using CScene::CScene;

    // The battle is over: the owner leaves with the verdict on the world's stack.
    void RequestLeave() { SetState(StateLeaveRequest); }
    // An exchange is to be shown animated: the owner fades out and calls the demo.
    void RequestDemo() { SetState(StateDemoRequest); }
    // From the request of a demo until it has played and the picture is back.
    bool IsDemoUnderway() const
    {
        const int state = GetState();
        return state == StateDemoRequest || state == StateDemoFadeOut || state == StateDemoFadeIn;
    }
};

} // namespace QLN::SLG
