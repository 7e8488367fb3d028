/*
 * Stores a compiled script and serves the scene's state stack. Ids below MAIN give a shared
 * built-in state. MAIN and above give a fresh command-list runner over the registered block.
 * Function ids follow MAIN in registration order.
 */
#include "story/adventure/adv_program.h"

#include "framework/script/call_command.h"
#include "framework/script/command_list.h"

namespace QLN {

void CAdvProgram::GetState(CSmartPointer<CCompositeNode>& state, int id)
{
    // Released first, so an unregistered built-in id leaves the pointer empty instead of keeping
    // the caller's old state.
    state.Release();
    if (id < MainId) {
        const auto found = states_.find(id);
        if (found != states_.end()) state = found->second;
        return;
    }
    auto runner = CSmartPointer<CCommandList>(new CCommandList);
    const auto block = blocks_.find(id);
    if (block != blocks_.end()) runner->SetBlock(block->second);
    state = CSmartPointer<CCompositeNode>(runner);
}

void CAdvProgram::RegisterState(int id, CSmartPointer<CCompositeNode> state) { states_[id] = std::move(state); }

void CAdvProgram::RegisterMain(CSmartPointer<CCommandBlock> block) { blocks_[MainId] = std::move(block); }

void CAdvProgram::RegisterFunction(const std::string& name, CSmartPointer<CCommandBlock> block)
{
    if (functionNames_.Find(name) >= 0) return;
    // functionCount_ starts at 1 to cover MAIN, so the first function gets id 9 and the second 10.
    const int id = MainId + functionCount_++;
    functionNames_.Add(name, id);
    blocks_[id] = std::move(block);
}

} // namespace QLN
