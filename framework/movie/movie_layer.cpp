// A layer's step through its keyframes. A keyframe of duration d is shown
// for d updates (0 counts as 1) and the layer moves on in the update in
// which the keyframe's last frame ran.
#include "framework/movie/movie_layer.h"

#include <utility>

namespace QLN {

void CMovieLayer::Dispatch(CSceneContext& context)
{
    // State -1 means the layer has passed its last keyframe, so it neither shows nor counts until
    // it is reset.
    if (GetState() < 0) return;
    // The index is captured before Update may advance the state. Update and GetSize then use the
    // keyframe that was dispatched.
    shownIndex_ = GetState();
    if (CKeyframe* const keyframe = GetKeyframe(shownIndex_)) keyframe->Dispatch(context);
    if (context.pass) Update(context);
}

void CMovieLayer::Update(CSceneContext& context)
{
    CKeyframe* const shown = GetKeyframe(shownIndex_);
    if (shown) {
        const int duration = shown->GetDuration();
        if (duration < 0) return;
        // The counter starts at 1. For duration 3 it goes 1→2, then 2→3, and on the third update
        // it advances. Durations 0 and 1 advance on the first update.
        if (frameCounter_ < duration) {
            ++frameCounter_;
            return;
        }
    }
    // An empty slot is skipped at once.
    Advance(context, shown);
}

void CMovieLayer::Advance(CSceneContext& context, CKeyframe* shown)
{
    const int next = GetState() + 1;
    frameCounter_ = 1;
    if (CKeyframe* const keyframe = GetKeyframe(next)) {
        SetState(next);
        // An inheriting keyframe takes over the node the previous keyframe showed, or nothing if
        // that slot was empty.
        if (keyframe->IsInheriting()) keyframe->SetTarget(shown ? shown->GetTarget() : nullptr);
        return;
    }
    SetState(-1);
    // The owner is told once, when the layer ends, so that it can count finished layers.
    if (context.owner) context.owner->FinishCurrentChild();
}

void CMovieLayer::Reset(CSceneContext& context)
{
    for (const auto& keyframe : keyframes_) {
        if (keyframe) keyframe->Reset(context);
    }
    SetState(0);
    shownIndex_ = 0;
    frameCounter_ = 1;
}

void CMovieLayer::GetSize(int& width, int& height)
{
    CKeyframe* const shown = GetState() < 0 ? nullptr : GetKeyframe(shownIndex_);
    if (shown) {
        shown->GetSize(width, height);
    } else {
        CNode::GetSize(width, height);
    }
}

void CMovieLayer::SetKeyframeCount(int count)
{
    // A negative count gives an empty layer, and shrinking destroys the dropped keyframes.
    keyframes_.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
}

void CMovieLayer::SetKeyframe(std::unique_ptr<CKeyframe> keyframe, int index)
{
    // An out-of-range index drops the keyframe.
    if (index < 0 || index >= GetKeyframeCount()) return;
    keyframe->SetParent(GetParent());
    keyframe->SetKey(index);
    keyframes_[static_cast<std::size_t>(index)] = std::move(keyframe);
}

// Swapping with an empty vector also releases the storage.
void CMovieLayer::ClearKeyframes() { std::vector<std::unique_ptr<CKeyframe>>().swap(keyframes_); }

CKeyframe* CMovieLayer::GetKeyframe(int index) const
{
    if (index < 0 || index >= GetKeyframeCount()) return nullptr;
    return keyframes_[static_cast<std::size_t>(index)].get();
}

} // namespace QLN
