/*
 * Gives commands their base behaviour. A command runs only in the update pass and only while it is
 * active. EndTurn and AskRetry only set flags on context.owner, the runner.
 */
#include "framework/script/command.h"

#include <utility>

namespace QLN {

void CCommand::Dispatch(CSceneContext& context)
{
    if (context.pass && IsActive()) Update(context);
}

void CCommand::EndTurn(CSceneContext& context)
{
    if (context.owner) context.owner->FinishCurrentChild();
}

void CCommand::AskRetry(CSceneContext& context)
{
    if (context.owner) context.owner->DetachCurrentChild();
}

int CCommand::TakeValue(CSceneContext& context)
{
    const int value = context.TopValue();
    context.PopValue();
    return value;
}

void CCommandBlock::AddCommand(std::unique_ptr<CCommand> command)
{
    const int index = GetCommandCount();
    command->SetKey(index);
    command->SetParent(CSmartPointer<CNode>::Link(this));
    commands_.push_back(std::move(command));
    // The block's state holds its count, so it stays equal to commands_.size().
    SetState(index + 1);
}

CCommand* CCommandBlock::GetCommand(int index) const
{
    if (index < 0 || index >= static_cast<int>(commands_.size())) return nullptr;
    return commands_[static_cast<std::size_t>(index)].get();
}

} // namespace QLN
