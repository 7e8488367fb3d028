// Keyframes: one step of a movie layer. A keyframe shows one node (a sprite,
// a nested clip, a sound runner or an end node) under its own transform for
// its duration; a tween keyframe moves that transform as its frames run.
#pragma once

#include <memory>

#include "framework/movie/tween.h"
#include "framework/node.h"

namespace QLN {

// The node's state field is the duration in frames (negative: held until
// something sets it again). The keyframe is its target's parent, and its own
// parent is the clip, so the target composes with both transforms.
class CKeyframe : public CNode {
public:
    CKeyframe() : selfLink_(CSmartPointer<CNode>::Link(this)) { SetState(1); }

    // Both passes go to the target; a keyframe without one shows nothing.
    void Dispatch(CSceneContext& context) override;
    void Reset(CSceneContext& context) override;
    void GetSize(int& width, int& height) override;
    void GetExtent(int& width, int& height) override { GetSize(width, height); }

    // Shows a node that an earlier keyframe owns; null shows nothing.
    void SetTarget(CNode* node);
    // Shows a node of its own. Without one, the keyframe goes on showing the
    // previous keyframe's node when its layer reaches it.
    void AdoptTarget(std::unique_ptr<CNode> node);
    CNode* GetTarget() const { return target_; }
    bool IsInheriting() const { return inherit_; }

    int GetDuration() const { return GetState(); }
    void SetDuration(int frames) { SetState(frames); }

private:
    CNode* target_ = nullptr;
    std::unique_ptr<CNode> ownTarget_;
    bool inherit_ = false;
    // The parent link its targets get, made with the keyframe: a looping
    // clip's reset and an inheriting keyframe give it again while the clip
    // runs, and a fresh link there would allocate every time.
    CSmartPointer<CNode> selfLink_;
};

// A keyframe whose transform follows a tween: one step per update, and the
// tween's values become the transform in the draw pass.
class CTweenKeyframe : public CKeyframe {
public:
    void Dispatch(CSceneContext& context) override;
    void Update(CSceneContext& context) override { tween_.Step(); }
    void Draw(CSceneContext& context) override { SetTransform(tween_.current); }
    void Reset(CSceneContext& context) override;
    // The target's size under the tween's current scale.
    void GetExtent(int& width, int& height) override;

    // Sets the tween and puts the keyframe at its first frame.
    void SetTween(const CTween& tween);
    const CTween& GetTween() const { return tween_; }

private:
    CTween tween_;
};

} // namespace QLN
