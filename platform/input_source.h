// What the headless backend asks for each frame: the input events of that
// frame, applied to the latch, and the answer to a quit question. A script
// read from a file is one source; a program that plays the game is another.
#pragma once

#include "platform/input_state.h"

namespace QLN {

class IInputSource {
public:
    virtual ~IInputSource() = default;

    // Applies the events of `frame` (from 1) to `latch`; true when the
    // window's close button is pressed in that frame.
    virtual bool Apply(int frame, CInputLatch& latch) = 0;
    // The answer to the quit question being asked; true for OK.
    virtual bool TakeAnswer() = 0;
};

} // namespace QLN
