/*
 * Implements the menu base. The constructor fixes the glide's end and its length. StartGlide holds
 * the mouse, takes its current position as the start and restarts the tween. StepGlide is called
 * once per frame: it moves the pointer along the tween until the end, then releases the mouse and
 * opens the input. MakeRow builds one row from a MenuRowLook.
 */
#include "tactics/modes/menu_mode.h"

#include "framework/input_node.h"
#include "framework/windows/window_builder.h"

namespace QLN::SLG {
namespace {

constexpr int GlideFrames = 3;
constexpr int GlideEdging = -60;
constexpr int ButtonY = 4;

} // namespace

CMenuMode::CMenuMode(int glideX, int glideY)
{
    glide_.end.x = glideX;
    glide_.end.y = glideY;
    glide_.frames = GlideFrames;
    glide_.edging = GlideEdging;
}

void CMenuMode::StartGlide(CSceneContext& context)
{
    SetState(StateGlide);
    // With no input the glide starts from a default-constructed transform.
    glide_.start = CTransform{};
    if (context.input != nullptr) {
        context.input->SetMouseHeld(true);
        context.input->GetMousePos(glide_.start.x, glide_.start.y);
    }
    glide_.Restart();
}

void CMenuMode::StepGlide(CSceneContext& context)
{
    glide_.Step();
    if (context.input != nullptr) context.input->SetMousePos(glide_.current.x, glide_.current.y);
    // The pointer is set even on the final step, so it sits on the end point before the state
    // changes.
    if (!glide_.IsAtEnd()) return;
    SetState(StateChoosing);
    if (context.input != nullptr) context.input->SetMouseHeld(false);
    SetInputLocked(context, false);
}

void CMenuMode::SetInputLocked(CSceneContext& context, bool locked)
{
    if (context.input != nullptr) context.input->SetLocked(locked);
}

std::unique_ptr<CMenuItem> CMenuMode::MakeRow(CSceneContext& context, const MenuRowLook& look, int code,
                                              const char* text)
{
    auto row = std::make_unique<CMenuItem>(code);
    CWindowBuilder build(*row, context);
    build.Sprite(0, look.background, 0, 0);
    auto button = std::make_unique<CChoiceButton>();
    // The hit area runs from the row's origin, hitWidth wide and one full row (24) tall.
    button->SetHitRect(RECT{0, 0, look.hitWidth, RowHeight});
    build.Layout().AttachButtonSprites(*button, look.buttonGraphic, look.buttonX, ButtonY);
    build.Add(std::move(button), RowButtonKey);
    build.FixedLabel(2, text, look.labelX, ButtonY);
    return row;
}

} // namespace QLN::SLG
