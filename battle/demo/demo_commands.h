// The commands that battle-demo steps carry as keyframe targets or run in a
// keyframe's runner: the background's speed and drawing, the shown line, and
// the damage figure and the status panels. They reach the scene's parts
// through its context.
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


// Kind 0: the panel's HP gauge drops by the value; kind 1: its EN gauge;
// kind 2: it shows the record of the value's number.
class CDemoPanelCommand : public CCommand {
public:
    enum Kind { HpDrop = 0, EnDrop = 1, ShowRecord = 2 };
    CDemoPanelCommand(int kind, int xIndex, int value) : kind_(kind), xIndex_(xIndex), value_(value) {}
    void Update(CSceneContext& context) override;

    int GetKind() const { return kind_; }
    int GetXIndex() const { return xIndex_; }
    int GetValue() const { return value_; }

private:
    int kind_;
    int xIndex_;
    int value_;
};

} // namespace QLN::Demo
