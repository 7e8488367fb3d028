// The commands that battle-demo steps carry as keyframe targets or run in a
// keyframe's runner: the background's speed and drawing, the shown line, and
// the damage figure. They reach the scene's parts through its context.
#pragma once

#include "framework/script/command.h"

namespace QLN::Demo {

// The background's speed := the operand; ends the runner's turn.
class CBackVelocityCommand : public CCommand {
public:
    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

// The background drawn when the operand is 1; ends the runner's turn.
class CBackDrawCommand : public CCommand {
public:
    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

// Shows the message box's line of the operand's number.
class CDemoMessageCommand : public CCommand {
public:
    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

class CDamageNumberShowCommand : public CCommand {
public:
    CDamageNumberShowCommand(int xIndex, int value) : xIndex_(xIndex), value_(value) {}
    void Update(CSceneContext& context) override;

private:
    int xIndex_;
    int value_;
};

class CDamageNumberHideCommand : public CCommand {
public:
    void Update(CSceneContext& context) override;
};

} // namespace QLN::Demo
