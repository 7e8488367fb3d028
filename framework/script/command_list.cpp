/*
 * Runs a shared block with the node's state as its program counter. Run makes the runner
 * context.owner, executes commands until one sets the stop flag, and then restores the previous
 * owner so that nested runners unwind. Only CRetryCommandList reads the retry flag.
 */
#include "framework/script/command_list.h"

#include <utility>

#include "framework/scene_manager.h"

namespace QLN {

void CCommandList::SetBlock(CSmartPointer<CCommandBlock> block)
{
    block_ = std::move(block);
    if (block_) block_->SetParent(CSmartPointer<CNode>::Link(this));
}

void CCommandList::Rewind()
{
    SetState(0);
    currentIndex_ = 0;
}

void CCommandList::Run(CSceneContext& context)
{
    CCompositeNode* const previousOwner = context.owner;
    context.owner = this;
    do {
        CCommand* const command = block_ ? block_->GetCommand(GetState()) : nullptr;
        if (!command) {
            RunPastEnd();
            break;
        }
        currentIndex_ = GetState();
        // Advanced before the command runs: a CALL at index 3 leaves 4, so the runner goes on
        // after the CALL when it resumes.
        SetState(currentIndex_ + 1);
        command->Dispatch(context);
        AfterCommand();
    } while (!stop_);
    stop_ = false;
    context.owner = previousOwner;
}

void CCommandList::Draw(CSceneContext& context)
{
    if (CCommand* const command = block_ ? block_->GetCommand(currentIndex_) : nullptr) command->Draw(context);
}

void CCommandList::RunPastEnd()
{
    if (GetManager()) GetManager()->Return();
}

void CCommandList::RepeatCurrentCommand()
{
    SetState(currentIndex_);
}

bool CCommandList::TakeRetry()
{
    const bool retry = retry_;
    retry_ = false;
    return retry;
}

void CRetryCommandList::AfterCommand()
{
    if (TakeRetry()) RepeatCurrentCommand();
}

} // namespace QLN
