// Runs a compiled block as a stage function of a field battle, as a stage
// file's START runs: called from the bottom of the mode stack, frame by frame.
#pragma once

#include <functional>
#include <memory>

#include "framework/script/call_command.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG::Testing {

// Appends a RETURN to the block, registers it as the function "TEST" and
// runs it; `watch` sees every frame before it runs. False when the function
// had not returned within the cap.
inline bool RunStageFunction(FieldBattle& battle, const std::shared_ptr<CCommandBlock>& block,
                             const std::function<void()>& watch = {}, int cap = 200)
{
    block->AddCommand(std::make_unique<CReturnCommand>());
    CStageProgram& program = battle.world->GetStageProgram();
    program.RegisterStageFunction("TEST", CSmartPointer<CCommandBlock>(block));
    auto driver = std::make_unique<CCallerMode>(program.FindFunctionId("TEST"));
    const CCallerMode* caller = driver.get();
    battle.Start(std::move(driver));
    return battle.RunUntil(
        [caller, &watch] {
            if (watch) watch();
            return !caller->resumedBy.empty();
        },
        cap);
}

} // namespace QLN::SLG::Testing
