/*
 * Keeps the previous frame's held keys, so Update finds the keys pushed this frame.
 */
#include "platform/key_input.h"

namespace QLN {

void CKeyInput::Update(const InputState& input)
{
    // A push is a key down now that was not held in the previous frame.
    pushed_ = input.keys & ~held_;
    held_ = input.keys;
}

bool CKeyInput::IsKeyPress(int code) const
{
    return code >= 0 && code < 256 && held_[code];
}

bool CKeyInput::IsKeyPush(int code) const
{
    return code >= 0 && code < 256 && pushed_[code];
}

} // namespace QLN
