// Polling, the game buttons, the program-wide keys and the drawn cursor.
#include "framework/input_node.h"

#include <utility>

namespace QLN {

CInputNode::CInputNode(IPlatform& platform, ISystemKeys& systemKeys, std::unique_ptr<CNode> cursorSprite)
    : platform_(platform), systemKeys_(systemKeys), cursorSprite_(std::move(cursorSprite))
{
    cursorSprite_->SetParent(CSmartPointer<CNode>::Link(this));
}

void CInputNode::Update(CSceneContext& context)
{
    const InputState input = platform_.LatchInput();
    if (!mouseHeld_) mouse_.Update(input);
    keyboard_.Update(input);
    HandleSystemKeys();
}

void CInputNode::HandleSystemKeys()
{
    if (keyboard_.IsKeyPush(KeyEscape)) systemKeys_.Quit();
    if (keyboard_.IsKeyPush(KeyF4)) systemKeys_.ToggleFullScreen();
    if (keyboard_.IsKeyPush(KeyF3)) {
        systemKeys_.SetFrameRate(30);
    } else if (keyboard_.IsKeyPush(KeyF6)) {
        systemKeys_.SetFrameRate(60);
    }
}

void CInputNode::Draw(CSceneContext& context)
{
    int x = 0;
    int y = 0;
    mouse_.GetPos(x, y);
    SetPosition(x + cursorOffsetX_, y + cursorOffsetY_);
    cursorSprite_->Dispatch(context);
}

int CInputNode::GetButton(int kind) const
{
    if (locked_) return ButtonUp;
    switch (kind) {
    case ButtonLeft:
        return GetMouseButton(MouseButton::Left);
    case ButtonRight:
        return GetMouseButton(MouseButton::Right);
    case ButtonCtrl:
        return GetCtrl();
    default:
        return ButtonUp;
    }
}

int CInputNode::GetMouseButton(MouseButton button) const
{
    if (mouse_.IsRelease(button)) return ButtonReleased;
    if (mouse_.IsPush(button)) return ButtonPushed;
    if (mouse_.IsPress(button)) return ButtonHeld;
    return ButtonUp;
}

int CInputNode::GetCtrl() const
{
    if (keyboard_.IsKeyPush(KeyLeftControl) || keyboard_.IsKeyPush(KeyRightControl)) return ButtonPushed;
    if (keyboard_.IsKeyPress(KeyLeftControl) || keyboard_.IsKeyPress(KeyRightControl)) return ButtonHeld;
    return ButtonUp;
}

void CInputNode::SetLocked(bool locked)
{
    locked_ = locked;
    mouse_.ResetButton();
}

// The game draws its own pointer, so moving it never moves the system's:
// this works alike in a window, in full screen and headless. It rests where
// it was put until the device reports a move.
void CInputNode::SetMousePos(int x, int y) { mouse_.SetPos(x, y); }

void CInputNode::SetCursorOffset(int x, int y)
{
    cursorOffsetX_ = x;
    cursorOffsetY_ = y;
}

} // namespace QLN
