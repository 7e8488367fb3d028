// A movie clip: the run-time form of an animation, one child layer per
// timeline layer. It loops by itself; an end keyframe marks it finished for
// the owner that polls it.
#pragma once

#include "framework/node.h"

namespace QLN {

// The layers are the children, keyed by layer index. StateFinished in the
// node's state field marks the clip finished.
class CMovieClip : public CNodeList {
public:
    enum State { StatePlaying = 0, StateFinished = 1 };

    // The layers act first, so the clip sees in the same update that they
    // have all ended.
    void Dispatch(CSceneContext& context) override { DispatchChildrenFirst(context); }
    // Starts again once every layer has ended or the clip is finished.
    void Update(CSceneContext& context) override;
    void Reset(CSceneContext& context) override;
    // A layer has passed its last keyframe; it stays in the clip.
    void FinishCurrentChild() override { ++finishedLayers_; }

    bool IsFinished() const;

private:
    bool AllLayersFinished() const { return finishedLayers_ >= CountChildren(); }

    int finishedLayers_ = 0;
};

} // namespace QLN
