#include "platform/input_state.h"

namespace QLN {

void CInputLatch::SetButton(bool right, bool down)
{
    (right ? live_.rightButton : live_.leftButton) = down;
    if (down) (right ? pressedSinceLatch_.rightButton : pressedSinceLatch_.leftButton) = true;
}

void CInputLatch::SetKey(int code, bool down)
{
    if (code <= 0 || code >= 256) return;
    live_.keys[code] = down;
    if (down) pressedSinceLatch_.keys[code] = true;
}

InputState CInputLatch::Latch()
{
    InputState latched = live_;
    latched.leftButton = live_.leftButton || pressedSinceLatch_.leftButton;
    latched.rightButton = live_.rightButton || pressedSinceLatch_.rightButton;
    latched.keys = live_.keys | pressedSinceLatch_.keys;
    pressedSinceLatch_ = InputState{};
    return latched;
}

} // namespace QLN
