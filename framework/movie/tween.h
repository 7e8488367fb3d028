// Eased movement of a transform from a start to an end over a number of
// frames: the tween keyframes of movie clips, and windows that slide in.
#pragma once

#include <cstdint>

#include "framework/node.h"

namespace QLN {

// x, y, alpha (0..255), scale x and y (256 = 1.0), angle (512 per turn).
using CTransform = NodeTransform;

// How far along a tween is after `counter` of `frames` steps, in 16.16
// fixed point (65536 = the end). `edging` bends the curve: 0 is linear, a
// positive value starts fast and ends slowly, a negative one the reverse.
// Needs 0 < counter <= frames.
int64_t EasedFraction(int counter, int frames, int edging);

class CTween {
public:
    CTween() = default;
    CTween(const CTween&) = default;
    CTween& operator=(const CTween&) = default;
    virtual ~CTween() = default;

    // One frame on. False while the frames run (the last one sets the end
    // values); true once the tween had already reached its end.
    bool Step();
    bool IsAtEnd() const { return current == end; }
    // Back to the start values and the first frame.
    void Restart();

    // Sets `current` for the step `counter`.
    virtual void Interpolate();

    CTransform start;
    CTransform end;
    int frames = 1;
    int edging = 0;
    CTransform current;
    int counter = 0;
};

} // namespace QLN
