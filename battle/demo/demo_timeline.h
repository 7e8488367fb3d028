// The battle demo's timeline: the exchange as a strict sequence of steps,
// one shown at a time, each a latched clip that reports its end by
// CMovieClip::StateFinished.
#pragma once

#include <memory>
#include <vector>

#include "framework/node.h"

namespace QLN::Demo {

// The node's state field is the index of the step being shown.
class CDemoTimeline : public CNode {
public:
    // The step's key becomes its index; the timeline owns it.
    void AddStep(std::unique_ptr<CNode> step);

    // The current step, then in the update pass the move to the next one.
    // Neither the active nor the visible flag is asked: the timeline runs
    // from the scene's first frame, also while the scene fades in.
    void Dispatch(CSceneContext& context) override;
    // At most one step ends per frame; the next one runs from the next frame.
    void Update(CSceneContext& context) override;
    void Reset(CSceneContext& context) override;

    int CountSteps() const { return static_cast<int>(steps_.size()); }
    int GetCurrent() const { return GetState(); }
    bool IsFinished() const { return GetCurrent() >= CountSteps(); }
    CNode* GetStep(int index) const;

private:
    std::vector<std::unique_ptr<CNode>> steps_;
};

} // namespace QLN::Demo
