// The runner of a command block: each update it executes commands from its
// program counter until one ends the turn. It runs as a state of a scene
// manager (script functions, which call and return) or as the node a movie
// keyframe shows (sound keyframes).
#pragma once

#include "framework/node.h"
#include "framework/script/command.h"
#include "platform/smart_pointer.h"

namespace QLN {

class CCommandList : public CCompositeNode {
public:
    // The plain node dispatch: a runner has no children.
    void Dispatch(CSceneContext& context) override { CNode::Dispatch(context); }
    void Update(CSceneContext& context) override { Run(context); }
    // Hands the draw to the command run last, so a command that waits can
    // show something meanwhile; past the block's end nothing is drawn.
    void Draw(CSceneContext& context) override;
    void Reset(CSceneContext& context) override { Rewind(); }
    void OnInit(CSceneContext& context) override { Rewind(); }

    void FinishCurrentChild() override { stop_ = true; }
    void DetachCurrentChild() override { retry_ = true; }
    bool IsFinishCurrentSet() const override { return stop_; }
    bool IsDetachCurrentSet() const override { return retry_; }

    // Shares the block; the runner becomes its (non-owning) parent.
    void SetBlock(CSmartPointer<CCommandBlock> block);
    const CSmartPointer<CCommandBlock>& GetBlock() const { return block_; }
    // One turn: commands in order until one ends the turn.
    void Run(CSceneContext& context);
    void Rewind();

    int GetProgramCounter() const { return GetState(); }
    int GetCurrentIndex() const { return currentIndex_; }

protected:
    // Called after each command of a turn, before the stop flag is read.
    virtual void AfterCommand() {}

    void RepeatCurrentCommand();
    bool TakeRetry();

private:
    // Past the last command, or without a block: a state returns to its
    // caller, so a script without its final RETURN never hangs its scene;
    // a keyframe's runner just ends the turn.
    void RunPastEnd();

    int currentIndex_ = 0;
    CSmartPointer<CCommandBlock> block_;
    bool stop_ = false;
    bool retry_ = false;
};

// A runner that executes a command again on its next turn when the command
// asks for it: the sound-effect wait of animations and battle demos.
class CRetryCommandList : public CCommandList {
protected:
    void AfterCommand() override;
};

} // namespace QLN
