// Script commands and the blocks that hold them. Every script is compiled
// into blocks of commands once, when its file is read; runners (CCommandList)
// execute a block a few commands per frame.
#pragma once

#include <memory>
#include <vector>

#include "framework/node.h"

namespace QLN {

// One step of a script. Its operand is the node's state field; the block
// that holds it is its parent. Commands act only in the update pass.
class CCommand : public CNode {
public:
    explicit CCommand(int operand = 0) { SetState(operand); }

    void Dispatch(CSceneContext& context) override;

    int GetOperand() const { return GetState(); }

    // The runner stops after this command.
    static void EndTurn(CSceneContext& context);
    // The runner executes this command again on its next turn.
    static void AskRetry(CSceneContext& context);
    // Pops the top value of the stack (0 on an empty stack).
    static int TakeValue(CSceneContext& context);
};

// The commands of one script function in execution order. Built once while
// the script is read and shared by every runner that executes it.
class CCommandBlock : public CNode {
public:
    // Blocks do nothing when dispatched: runners execute them.
    void Dispatch(CSceneContext& context) override {}

    // The command's key becomes its index in the block.
    void AddCommand(std::unique_ptr<CCommand> command);
    int GetCommandCount() const { return GetState(); }
    // Null outside the block.
    CCommand* GetCommand(int index) const;

private:
    std::vector<std::unique_ptr<CCommand>> commands_;
};

} // namespace QLN
