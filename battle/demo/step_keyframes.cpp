/*
 * Small builders for the demo's clip pieces: a transform, a layer, and static, empty or tween
 * keyframes. Targets and layers pass to the keyframe or the clip that owns them. Each builder
 * returns what it built, for the caller to place.
 */
#include "battle/demo/step_keyframes.h"

#include <utility>

namespace QLN::Demo {

// Only x and y are set; every other field keeps CTransform's defaults.
CTransform Standing(int x, int y)
{
    CTransform transform;
    transform.x = x;
    transform.y = y;
    return transform;
}

CMovieLayer& AddLayer(CMovieClip& clip, int key, int keyframeCount)
{
    auto owned = std::make_unique<CMovieLayer>();
    // The reference is taken before the move, because owned is empty afterwards.
    CMovieLayer& layer = *owned;
    layer.SetKeyframeCount(keyframeCount);
    clip.AddChild(std::move(owned), key);
    return layer;
}

std::unique_ptr<CKeyframe> StaticKeyframe(std::unique_ptr<CNode> target, int frames, int x, int y)
{
    auto keyframe = std::make_unique<CKeyframe>();
    keyframe->AdoptTarget(std::move(target));
    keyframe->SetDuration(frames);
    keyframe->SetPosition(x, y);
    return keyframe;
}

// A fresh, empty node is the target, so this keyframe replaces what the previous one showed.
std::unique_ptr<CKeyframe> EmptyKeyframe(int frames) { return StaticKeyframe(std::make_unique<CNode>(), frames); }

std::unique_ptr<CKeyframe> TweenKeyframe(std::unique_ptr<CNode> target, int frames, CTransform from, CTransform to)
{
    auto keyframe = std::make_unique<CTweenKeyframe>();
    keyframe->AdoptTarget(std::move(target));
    CTween tween;
    tween.start = from;
    tween.end = to;
    tween.frames = frames;
    keyframe->SetTween(tween);
    // The duration matches the tween's frames, so the move ends with the keyframe.
    keyframe->SetDuration(frames);
    return keyframe;
}

} // namespace QLN::Demo
