// The commands that pass values and move between script functions: push a
// value, call a state over the runner, return to the caller.
#pragma once

#include "framework/script/command.h"

namespace QLN {

// Pushes its operand on the value stack; the turn goes on.
class CPushCommand : public CCommand {
public:
    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

// Calls the state of its operand over the runner, keeping the runner, which
// goes on after the CALL once that state has returned.
class CCallCommand : public CCommand {
public:
    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

// Pops the runner from its manager.
class CReturnCommand : public CCommand {
public:
    void Update(CSceneContext& context) override;
};

} // namespace QLN
