// What the player is doing at the start of a frame, as the backend latched it:
// mouse position in 640x480 game coordinates, the two buttons and the keys by
// the game's key codes.
#pragma once

#include <array>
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
    bool mouseMoved = false;   // the device reported a move since the last frame
    bool leftButton = false;
    bool rightButton = false;
    std::bitset<256> keys;
};

// Turns the events between two frames into one state per frame without
// losing a press or a release: a press and release inside one frame shows
// as held for that frame and released in the next (a quick touchpad tap),
// and a release followed by a new press shows as released for one frame
// before the new press (two quick clicks stay two clicks).
class CInputLatch {
public:
    // A move of the pointer (a motion, a scripted move), even to where it was.
    void SetMouse(int x, int y);
    // Where a button went down or up: a move only when the device's pointer
    // was elsewhere (a touch lands anywhere), so a click where it rests
    // leaves a pointer the game moved where the game put it.
    void SetMouseAtButton(int x, int y);
    void SetButton(bool right, bool down);
    void SetKey(int code, bool down);
    InputState Latch();

private:
    struct Switch {
        bool live = false;            // as the device says now
        bool latched = false;         // as the last frame saw it
        bool pressedSinceLatch = false;
        bool releasedSinceLatch = false;

        void Set(bool down);
        bool Latch();
    };

    static constexpr int LeftIndex = 256;
    static constexpr int RightIndex = 257;

    int mouseX_ = 0;
    int mouseY_ = 0;
    bool mouseMoved_ = false;
    std::array<Switch, 258> switches_;
};

} // namespace QLN
