// Button edges of the mouse from one latched frame to the next.
#include "platform/mouse_input.h"

namespace QLN {

void CMouseInput::Update(const InputState& input)
{
    // Without a reported move, the position stays, so a position set by SetPos lasts.
    if (input.mouseMoved) {
        x_ = input.mouseX;
        y_ = input.mouseY;
    }
    UpdateButton(left_, input.leftButton);
    UpdateButton(right_, input.rightButton);
}

void CMouseInput::UpdateButton(ButtonState& button, bool down)
{
    // After ResetButton, a button still down reports nothing; the first frame that sees it up only
    // clears the ignoring and reports no release.
    if (button.ignoredUntilUp) {
        if (down) return;
        button.ignoredUntilUp = false;
    }
    // Edges come from the last held state: pushed on up to down, released on down to up.
    button.pushed = down && !button.held;
    button.released = !down && button.held;
    button.held = down;
}

void CMouseInput::GetPos(int& x, int& y) const
{
    x = x_;
    y = y_;
}

void CMouseInput::SetPos(int x, int y)
{
    x_ = x;
    y_ = y;
}

bool CMouseInput::IsPress(MouseButton button) const
{
    return Button(button).held;
}

bool CMouseInput::IsPush(MouseButton button) const
{
    return Button(button).pushed;
}

bool CMouseInput::IsRelease(MouseButton button) const
{
    return Button(button).released;
}

void CMouseInput::ResetButton()
{
    for (ButtonState* button : {&left_, &right_}) {
        // Only a button held now is ignored until it goes up; a button that is up reads normally
        // from the next frame.
        button->ignoredUntilUp = button->held;
        button->held = false;
        button->pushed = false;
        button->released = false;
    }
}

} // namespace QLN
