// Invisible nodes that windows and modes add to catch a click anywhere on
// the screen: a release of their mouse button writes their value into the
// parent's state.
#pragma once

#include "framework/node.h"

namespace QLN {

class CClickNode : public CNode {
public:
    int GetValue() const { return value_; }
    void SetValue(int value) { value_ = value; }

    // Update pass only, when active; nothing is drawn.
    void Dispatch(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

protected:
    // `button` is a CInputNode::ButtonKind.
    CClickNode(int button, int value) : button_(button), value_(value) {}

private:
    int button_;
    int value_;
};

class CLeftClickNode : public CClickNode {
public:
    explicit CLeftClickNode(int value = 0);
};

class CRightClickNode : public CClickNode {
public:
    explicit CRightClickNode(int value = 0);
};

} // namespace QLN
