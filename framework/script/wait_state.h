// The two states that scripts call to wait: for the music to settle after a
// fade or pause, and for a sound effect to stop.
#pragma once

#include "framework/node.h"

namespace QLN {

// Returns once the music manager is stopped or playing (not paused, not
// fading).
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

} // namespace QLN
