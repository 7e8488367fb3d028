// The pointer glide.
#include "tactics/modes/pointer_glide_mode.h"

#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/script/command.h"

namespace QLN::SLG {

void CPointerGlideMode::OnInit(CSceneContext& context)
{
    const int frames = CCommand::TakeValue(context);
    const int y = CCommand::TakeValue(context);
    const int x = CCommand::TakeValue(context);
    glide_.start = CTransform{};
    if (context.input != nullptr) context.input->GetMousePos(glide_.start.x, glide_.start.y);
    glide_.end = CTransform{};
    glide_.end.x = x;
    glide_.end.y = y;
    glide_.frames = frames;
    glide_.Restart();
    if (context.input != nullptr) context.input->SetMouseHeld(true);
}

void CPointerGlideMode::Update(CSceneContext& context)
{
    glide_.Step();
    if (context.input != nullptr) context.input->SetMousePos(glide_.current.x, glide_.current.y);
    if (!glide_.IsAtEnd()) return;
    if (context.input != nullptr) context.input->SetMouseHeld(false);
    GetManager()->Return();
}

} // namespace QLN::SLG
