/*
 * Catches a release of one mouse button in the update pass and writes the node's value into its
 * parent's state.
 */
#include "framework/widgets/click_node.h"

#include "framework/input_node.h"

namespace QLN {

void CClickNode::Dispatch(CSceneContext& context)
{
    if (context.pass && IsActive()) Update(context);
}

void CClickNode::Update(CSceneContext& context)
{
    // Only ButtonReleased counts, so a held or freshly pressed button writes nothing.
    if (context.input->GetButton(button_) == CInputNode::ButtonReleased) GetParent()->SetState(value_);
}

CLeftClickNode::CLeftClickNode(int value) : CClickNode(CInputNode::ButtonLeft, value) {}

CRightClickNode::CRightClickNode(int value) : CClickNode(CInputNode::ButtonRight, value) {}

} // namespace QLN
