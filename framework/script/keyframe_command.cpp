// The keyframe commands reach their keyframe through parent links, which
// a node outside a clip does not have: they then change nothing.
#include "framework/script/keyframe_command.h"

#include <memory>

#include "framework/movie/movie_clip.h"
#include "framework/script/sound_command.h"

namespace QLN {
namespace {

// The keyframe's duration lives in its state field.
void SetRunnerParentState(CSceneContext& context, int state)
{
    if (!context.owner) return;
    if (CNode* const keyframe = context.owner->GetParent().get()) keyframe->SetState(state);
}

} // namespace

void CHoldKeyframeCommand::Update(CSceneContext& context)
{
    SetRunnerParentState(context, -1);
    EndTurn(context);
}

void CSeWaitCommand::Update(CSceneContext& context)
{
    if (IsSoundEffectDone(context, GetOperand())) {
        SetRunnerParentState(context, 1);
    } else {
        AskRetry(context);
    }
    EndTurn(context);
}

void CEndCommand::Update(CSceneContext& context)
{
    CNode* const keyframe = GetParent().get();
    CNode* const clip = keyframe ? keyframe->GetParent().get() : nullptr;
    if (clip) clip->SetState(CMovieClip::StateFinished);
}

void EmitSeWaitCommands(int soundNumber, CCommandBlock& block)
{
    block.AddCommand(std::make_unique<CHoldKeyframeCommand>());
    block.AddCommand(std::make_unique<CSeWaitCommand>(soundNumber));
}

} // namespace QLN
