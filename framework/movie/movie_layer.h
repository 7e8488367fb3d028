// A layer of a movie clip: steps through its keyframes, one frame per
// update, and tells the clip when it has passed its last keyframe.
#pragma once

#include <memory>
#include <vector>

#include "framework/movie/keyframe.h"
#include "framework/node.h"

namespace QLN {

// The node's state field is the current keyframe index, -1 once the layer
// has passed its last keyframe.
class CMovieLayer : public CNode {
public:
    // Dispatches the current keyframe; in the update pass the layer then
    // counts the frame and may move on.
    void Dispatch(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    void Reset(CSceneContext& context) override;
    // The shown keyframe's size; 0, 0 once the layer has ended.
    void GetSize(int& width, int& height) override;
    void GetExtent(int& width, int& height) override { GetSize(width, height); }

    // Makes room for `count` keyframes, set one by one with SetKeyframe.
    void SetKeyframeCount(int count);
    // The keyframe's parent becomes the layer's parent (the clip) and its key
    // the index. An index outside the room made is ignored.
    void SetKeyframe(std::unique_ptr<CKeyframe> keyframe, int index);
    // Deletes every keyframe, and with them the nodes they made, and frees
    // the room; the layer then shows nothing and ends at its next update.
    void ClearKeyframes();
    // Null outside the layer or in a slot never set.
    CKeyframe* GetKeyframe(int index) const;
    int GetKeyframeCount() const { return static_cast<int>(keyframes_.size()); }

    int GetCurrentIndex() const { return GetState(); }

private:
    // To the next keyframe, or past the last one: the clip counts the layer
    // as finished.
    void Advance(CSceneContext& context, CKeyframe* shown);

    std::vector<std::unique_ptr<CKeyframe>> keyframes_;
    int frameCounter_ = 1;
    int shownIndex_ = 0;
};

} // namespace QLN
