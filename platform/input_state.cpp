/*
 * Records device events between frames as per-switch flags and turns them into one InputState per
 * frame in Latch. Slots 1 to 255 are keys, 256 the left button and 257 the right. Latch clears the
 * flags gathered since the last call, so it should run once per frame.
 */
#include "platform/input_state.h"

#include <utility>

namespace QLN {

void CInputLatch::Switch::Set(bool down)
{
    // A repeated state is ignored, so the flags mark only real changes.
    if (down == live) return;
    live = down;
    (down ? pressedSinceLatch : releasedSinceLatch) = true;
}

bool CInputLatch::Switch::Latch()
{
    // Held last frame, then released and pressed again: Latch returns false now and, with live
    // still true, true on the next call.
    if (latched && releasedSinceLatch) {
        // Show the release first; a press that came after it waits a frame.
        latched = false;
        releasedSinceLatch = false;
        return latched;
    }
    latched = live || pressedSinceLatch;
    pressedSinceLatch = false;
    releasedSinceLatch = false;
    return latched;
}

void CInputLatch::SetMouse(int x, int y)
{
    mouseX_ = x;
    mouseY_ = y;
    mouseMoved_ = true;
}

void CInputLatch::SetMouseAtButton(int x, int y)
{
    if (x != mouseX_ || y != mouseY_) SetMouse(x, y);
}

void CInputLatch::SetButton(bool right, bool down) { switches_[right ? RightIndex : LeftIndex].Set(down); }

void CInputLatch::SetKey(int code, bool down)
{
    // Code 0 and codes from 256 on are ignored, so a key cannot reach the button slots.
    if (code > 0 && code < LeftIndex) switches_[code].Set(down);
}

InputState CInputLatch::Latch()
{
    InputState state;
    state.mouseX = mouseX_;
    state.mouseY = mouseY_;
    state.mouseMoved = std::exchange(mouseMoved_, false);
    state.leftButton = switches_[LeftIndex].Latch();
    state.rightButton = switches_[RightIndex].Latch();
    for (int code = 1; code < LeftIndex; ++code) state.keys[code] = switches_[code].Latch();
    return state;
}

} // namespace QLN
