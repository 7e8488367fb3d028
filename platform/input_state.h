// What the player is doing at the start of a frame, as the backend latched it:
// mouse position in 640x480 game coordinates, the two buttons and the keys by
// the game's key codes.
#pragma once

#include <bitset>

namespace QLN {

// Key codes the game asks for (the classic PC keyboard scan codes).
enum KeyCode : int {
    KeyEscape = 1,
    KeyLeftControl = 29,
    KeyF3 = 61,
    KeyF4 = 62,
    KeyF6 = 64,
    KeyRightControl = 157,
};

struct InputState {
    int mouseX = 0;
    int mouseY = 0;
    bool leftButton = false;
    bool rightButton = false;
    std::bitset<256> keys;
};

// Holds what happened between two latches so a press and release inside
// one frame still shows as held for that frame and released in the next:
// otherwise a quick touchpad tap would never reach the buttons.
class CInputLatch {
public:
    void SetMouse(int x, int y) { live_.mouseX = x; live_.mouseY = y; }
    void SetButton(bool right, bool down);
    void SetKey(int code, bool down);
    InputState Latch();

private:
    InputState live_;
    InputState pressedSinceLatch_;
};

} // namespace QLN
