// The pieces the battle demo builds its steps from: layers added to a clip,
// static keyframes, empty ones and tweens between two placings.
#pragma once

#include <memory>

#include "framework/movie/keyframe.h"
#include "framework/movie/movie_clip.h"
#include "framework/movie/movie_layer.h"

namespace QLN::Demo {

// A placing at (x, y), opaque, unscaled, unturned.
CTransform Standing(int x, int y);
// A layer under the key with room for the keyframes.
CMovieLayer& AddLayer(CMovieClip& clip, int key, int keyframeCount);
// Shows `target` at (x, y); a null target keeps showing the previous
// keyframe's node.
std::unique_ptr<CKeyframe> StaticKeyframe(std::unique_ptr<CNode> target, int frames, int x = 0, int y = 0);
// Shows nothing for its frames.
std::unique_ptr<CKeyframe> EmptyKeyframe(int frames);
// Moves `target` from one placing to the other, evenly.
std::unique_ptr<CKeyframe> TweenKeyframe(std::unique_ptr<CNode> target, int frames, CTransform from, CTransform to);

} // namespace QLN::Demo
