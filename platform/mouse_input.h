// The mouse as the game reads it once per frame: position, and for each
// button whether it is held, was pushed this frame or released this frame.
#pragma once

#include "platform/input_state.h"

namespace QLN {

enum class MouseButton { Left, Right };

class CMouseInput {
public:
    // Takes the frame's latched state; pushes and releases are found by
    // comparing it with the previous frame's. The position is taken only
    // when the device reported a move, as window messages would bring it.
    void Update(const InputState& input);

    void GetPos(int& x, int& y) const;
    // Stays until the device reports a move: a pointer the game glided onto
    // a cell rests there, though the system's pointer never moved.
    void SetPos(int x, int y);

    bool IsPress(MouseButton button) const;
    bool IsPush(MouseButton button) const;
    bool IsRelease(MouseButton button) const;

    // Forgets the buttons: a button down now reads as up, and stays so
    // until it has been let go, so a press made before is never seen.
    void ResetButton();

private:
    struct ButtonState {
        bool held = false;
        bool pushed = false;
        bool released = false;
        bool ignoredUntilUp = false;
    };

    static void UpdateButton(ButtonState& button, bool down);
    const ButtonState& Button(MouseButton button) const { return button == MouseButton::Left ? left_ : right_; }

    int x_ = 0;
    int y_ = 0;
    ButtonState left_;
    ButtonState right_;
};

} // namespace QLN
