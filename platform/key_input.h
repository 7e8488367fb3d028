// The keyboard as the game reads it once per frame, by the game's key codes:
// which keys are held and which were pushed this frame.
#pragma once

#include <bitset>

#include "platform/input_state.h"

namespace QLN {

class CKeyInput {
public:
    // Takes the frame's latched state; pushes are found by comparing it with
    // the previous frame's.
    void Update(const InputState& input);

    // False for codes outside 0..255.
    bool IsKeyPress(int code) const;
    bool IsKeyPush(int code) const;

private:
    std::bitset<256> held_;
    std::bitset<256> pushed_;
};

} // namespace QLN
