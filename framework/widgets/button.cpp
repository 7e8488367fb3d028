// The button state machines and what each kind of button reports.
#include "framework/widgets/button.h"

#include "framework/draw/gui_library.h"
#include "framework/draw/sprite_blit.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/sound/se_manager.h"

namespace QLN {

bool CButton::HitTest(int x, int y) const
{
    // Negative coordinates never hit, whatever the rectangle.
    if (x < 0 || y < 0) return false;
    const NodeTransform transform = GetTransform(true);
    // The rectangle is offset by the transformed position, with right and bottom excluded: at x
    // 100 with left 0 and right 40, x hits from 100 to 139.
    return transform.x + hitRect_.left <= x && x < transform.x + hitRect_.right && transform.y + hitRect_.top <= y &&
           y < transform.y + hitRect_.bottom;
}

CButton::PointerReading CButton::ReadPointer(CSceneContext& context) const
{
    int x = 0;
    int y = 0;
    context.input->GetMousePos(x, y);
    return {HitTest(x, y), context.input->GetButton(CInputNode::ButtonLeft)};
}

void CButton::Update(CSceneContext& context)
{
    const PointerReading pointer = ReadPointer(context);
    // A touch, a tablet tap or a move and click with no pause bring the
    // pointer and the press in one frame: enter first so the press counts.
    if (GetState() == StateNormal && pointer.inside && pointer.leftButton == CInputNode::ButtonPushed)
        OnEnter(context);
    // Each case moves at most one step. A press that leaves the rectangle goes through OnLeave, so
    // a release outside never clicks.
    switch (GetState()) {
    case StateNormal:
        if (pointer.inside) OnEnter(context);
        break;
    case StateHover:
        if (!pointer.inside) {
            OnLeave(context);
        } else if (pointer.leftButton == CInputNode::ButtonPushed) {
            OnPress(context);
        }
        break;
    case StatePressed:
        if (!pointer.inside) {
            OnLeave(context);
        } else if (pointer.leftButton == CInputNode::ButtonReleased) {
            // A click needs the press and the release both over the button, with no leave between
            // them.
            OnClick(context);
        }
        break;
    default:
        break;
    }
}

const Draw::CSprite& CButton::GetCurrentSprite() const
{
    // Any other state, including ones that subclasses add, draws the normal sprite.
    switch (GetState()) {
    case StateHover:
        return GetSprite(StateHover);
    case StatePressed:
        return GetSprite(StatePressed);
    default:
        return GetSprite(StateNormal);
    }
}

void CButton::Draw(CSceneContext& context)
{
    CFastPlane* screen = GetScreen(context);
    if (!screen) return;
    const Draw::CSprite& sprite = GetCurrentSprite();
    const NodeTransform transform = GetTransform(true);
    // Done in 64 bits, so subtracting the sprite offset cannot overflow an int.
    BlitSprite(*screen, sprite, int64_t{transform.x} - sprite.offsetX, int64_t{transform.y} - sprite.offsetY,
               transform.alpha);
}

void CButton::GetSize(int& width, int& height)
{
    // The size follows the current sprite, so it can change with the state.
    const Draw::CSprite& sprite = GetCurrentSprite();
    width = sprite.GetWidth();
    height = sprite.GetHeight();
}

void CButton::OnClick(CSceneContext& context)
{
    // Back to hover, since the pointer is still over the button; another click needs a new press.
    SetState(StateHover);
    PlayClickSound(context);
}

void CButton::PlayClickSound(CSceneContext& context)
{
    // A fresh manager is cheap because it only holds a reference to the list; PlayOnce does not
    // restart a click sound that is still playing.
    CSeManager(context.game->GetSoundEffects()).PlayOnce("OK");
}

void GUI::CGuiLibrary::AttachButtonSprites(CButton& button, int id, int x, int y)
{
    // The library fills the state sprites for the id, and then the button is placed.
    FillSprites(id, button.GetSprites());
    button.SetPosition(x, y);
}

void CResultButton::Report(int code)
{
    // A negative code means no report; any other code becomes the parent's state.
    if (code >= 0) GetParent()->SetState(code);
}

void CResultButton::OnEnter(CSceneContext& context)
{
    CButton::OnEnter(context);
    // The base handler runs first, so the button's own state is set before the parent hears of it.
    Report(enterCode_);
}

void CResultButton::OnLeave(CSceneContext& context)
{
    CButton::OnLeave(context);
    Report(leaveCode_);
}

void CResultButton::OnPress(CSceneContext& context)
{
    CButton::OnPress(context);
    Report(pressCode_);
}

void CResultButton::OnClick(CSceneContext& context)
{
    CButton::OnClick(context);
    Report(clickCode_);
}

void CToggleButton::Update(CSceneContext& context)
{
    if (GetState() != StateSelected) {
        CButton::Update(context);
        return;
    }
    // Selected stays selected, pointer gone or not, until released over it.
    const PointerReading pointer = ReadPointer(context);
    // Leaving the button does not deselect it; only a release over it does, through
    // OnClickSelected.
    if (pointer.inside && pointer.leftButton == CInputNode::ButtonReleased) OnClickSelected(context);
}

const Draw::CSprite& CToggleButton::GetCurrentSprite() const
{
    // Selected shows the pressed sprite.
    return GetState() == StateSelected ? GetSprite(StatePressed) : CButton::GetCurrentSprite();
}

void CToggleButton::OnClick(CSceneContext& context)
{
    SetState(StateSelected);
    PlayClickSound(context);
}

void CToggleButton::OnClickSelected(CSceneContext& context)
{
    SetState(StateHover);
    PlayClickSound(context);
}

const Draw::CSprite& CTabButton::GetCurrentSprite() const
{
    // A shown tab keeps the pressed sprite, whatever its pointer state.
    return shown_ ? GetSprite(StatePressed) : CResultButton::GetCurrentSprite();
}

void CChoiceButton::OnClick(CSceneContext& context)
{
    CButton::OnClick(context);
    // The base click has already set hover and played the sound before the parent is told.
    GetParent()->SetState(ParentChosen);
}

} // namespace QLN
