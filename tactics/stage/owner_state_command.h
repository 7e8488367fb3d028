// The script command through which a stage function hands a value to the
// mode that runs it.
#pragma once

#include "framework/script/command.h"

namespace QLN::SLG {

// Writes its operand into the state of the node that holds the running
// command list, then ends the runner's turn.
class COwnerStateCommand : public CCommand {
public:
    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

} // namespace QLN::SLG
