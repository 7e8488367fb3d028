/*
 * Pushes a glide's operands and calls the glide mode. That mode tweens the game pointer from the
 * current mouse position to the operands' point over their frame count. It holds the real mouse
 * for the whole glide and releases it before returning.
 */
#include "tactics/modes/pointer_glide_mode.h"

#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/script/value_tuple.h"
#include "tactics/modes/mode_id.h"

namespace QLN::SLG {

void PointerGlide::Call(CCompositeNode& caller, CSceneContext& context) const
{
    PushValues(*this, context);
    caller.GetManager()->Call(ModePointerGlide, true);
}

void CPointerGlideMode::OnInit(CSceneContext& context)
{
    const auto operands = TakeValues<PointerGlide>(context);
    glide_.start = CTransform{};
    // Without input the glide starts from 0,0.
    if (context.input != nullptr) context.input->GetMousePos(glide_.start.x, glide_.start.y);
    glide_.end = CTransform{};
    glide_.end.x = operands.x;
    glide_.end.y = operands.y;
    glide_.frames = operands.frames;
    glide_.Restart();
    if (context.input != nullptr) context.input->SetMouseHeld(true);
}

void CPointerGlideMode::Update(CSceneContext& context)
{
    glide_.Step();
    if (context.input != nullptr) context.input->SetMousePos(glide_.current.x, glide_.current.y);
    // The pointer moves on every frame, the last one included, before the mouse is released.
    if (!glide_.IsAtEnd()) return;
    if (context.input != nullptr) context.input->SetMouseHeld(false);
    GetManager()->Return();
}

} // namespace QLN::SLG
