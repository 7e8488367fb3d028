/*
 * Keyframes pass both passes on to their target node. A tween keyframe first steps its tween in
 * the update pass, or copies the tween's current values into its transform in the draw pass. A
 * reset puts the target back under the keyframe and restarts the tween at its start values.
 */
#include "framework/movie/keyframe.h"

#include <cstdint>
#include <utility>

namespace QLN {
namespace {

// size * scale / 256, rounded to nearest with halves away from zero.
int ScaleSize(int size, int scale)
{
    // The product is taken in 64 bits so that it cannot overflow int. Example: size 3 at scale 128
    // gives 384, plus 128 is 512, and 512 / 256 is 2. Size -3 gives -384 - 128 = -512, which is
    // -2.
    const int64_t product = static_cast<int64_t>(size) * scale;
    const int64_t half = product < 0 ? -128 : 128;
    return static_cast<int>((product + half) / 256);
}

} // namespace

void CKeyframe::Dispatch(CSceneContext& context)
{
    if (target_) target_->Dispatch(context);
}

void CKeyframe::Reset(CSceneContext& context)
{
    // An inheriting keyframe's node belongs to an earlier keyframe, and that keyframe resets it.
    if (inherit_ || !target_) return;
    target_->Reset(context);
    // A later keyframe of the layer may have taken the node over.
    target_->SetParent(selfLink_);
}

void CKeyframe::GetSize(int& width, int& height)
{
    if (target_) {
        target_->GetSize(width, height);
    } else {
        CNode::GetSize(width, height);
    }
}

void CKeyframe::SetTarget(CNode* node)
{
    target_ = node;
    if (node) node->SetParent(selfLink_);
}

void CKeyframe::AdoptTarget(std::unique_ptr<CNode> node)
{
    // A null node marks the keyframe as inheriting, and its target stays null until its layer
    // hands it the previous one.
    inherit_ = node == nullptr;
    ownTarget_ = std::move(node);
    SetTarget(ownTarget_.get());
}

void CTweenKeyframe::Dispatch(CSceneContext& context)
{
    if (context.pass) {
        Update(context);
    } else {
        Draw(context);
    }
    CKeyframe::Dispatch(context);
}

void CTweenKeyframe::Reset(CSceneContext& context)
{
    CKeyframe::Reset(context);
    // The transform is set back to the tween's start, so the next pass begins from the first
    // frame.
    tween_.Restart();
    SetTransform(tween_.start);
}

void CTweenKeyframe::GetExtent(int& width, int& height)
{
    GetSize(width, height);
    // Scales are in 256ths: width 100 at scaleX 512 gives 200, and at 128 gives 50.
    width = ScaleSize(width, tween_.current.scaleX);
    height = ScaleSize(height, tween_.current.scaleY);
}

void CTweenKeyframe::SetTween(const CTween& tween)
{
    tween_ = tween;
    tween_.Restart();
    SetTransform(tween_.start);
}

} // namespace QLN
