// The states that scripts call to wait: for the player, for the music to
// settle after a fade or pause, for a sound effect to stop and for the
// screen fade to end. The adventure calls them as AdvWaitInputState to
// AdvWaitFadeState, the battle as ModeWaitInput, ModeWaitFade and
// ModeWaitSound.
#pragma once

#include "framework/node.h"

namespace QLN {

// Returns once the music manager is stopped, playing or paused: only a
// fade is waited for, since the script that could resume paused music is the
// one waiting.
class CWaitBgmState : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;
};

// Takes the sound number from the value stack and returns once that sound
// effect is not playing.
class CWaitSoundState : public CCompositeNode {
public:
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

private:
    int number_ = -1;
};

// Waits for a left click or the Ctrl key: the input is unlocked while it
// waits and locked again when it returns. Ctrl held returns one frame after
// it is seen, so holding it skips through the dialogue.
class CWaitInputState : public CNodeList {
public:
    enum State { StateWaiting = 0, StateAnswered = 1 };

    // Once: the click node that reports a left release into the state.
    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    // A click or Ctrl was seen: the state returns in its next update.
    bool IsAnswered() const { return GetState() == StateAnswered; }
};

// Returns once the game's fade layer is idle.
class CWaitFadeState : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;
};

// A state ends itself through the manager that runs it.
void ReturnFromState(const CCompositeNode& state);

} // namespace QLN
