// The commands of the stage events that are not general script commands:
// moving a popped value into the variable a script-driven mode reads.
#pragma once

#include "framework/script/command.h"

namespace QLN::SLG {

// Operand 0 pops into the target unit, 1 into the cursor cell; the turn
// goes on.
class CPopVariableCommand : public CCommand {
public:
    enum Target : int { TargetUnit = 0, CursorCell = 1 };
    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

} // namespace QLN::SLG
