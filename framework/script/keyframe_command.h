// The commands that drive an animation keyframe from inside it: hold the
// keyframe until a sound effect has stopped, and mark the clip finished.
#pragma once

#include "framework/script/command.h"

namespace QLN {

// Holds the keyframe that shows the runner (its duration becomes -1).
class CHoldKeyframeCommand : public CCommand {
public:
    void Update(CSceneContext& context) override;
};

// Waits for the sound effect of its operand: runs again each turn while the
// sound plays, then lets the held keyframe last one more frame.
class CSeWaitCommand : public CCommand {
public:
    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

// Shown by an end keyframe: marks the clip that shows the keyframe finished.
// It is the keyframe's target itself, not run by a runner.
class CEndCommand : public CCommand {
public:
    void Update(CSceneContext& context) override;
};

// Appends the hold and the sound-effect wait for the sound number.
void EmitSeWaitCommands(int soundNumber, CCommandBlock& block);

} // namespace QLN
