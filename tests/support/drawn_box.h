// The box a drawing covers on a screen cleared to a colour no picture uses,
// for the layout lints: whether one box lies inside another or meets it.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/plane.h"

namespace QLN::Testing {

// Drawn by no picture of the demo.
constexpr uint32_t BlankColour = 0xFF03FE05;

struct Box {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;

    bool Empty() const { return right <= left; }
    bool Inside(const Box& outer) const
    {
        return left >= outer.left && top >= outer.top && right <= outer.right && bottom <= outer.bottom;
    }
    bool Meets(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    // This box grown by `margin` on every side.
    Box Grown(int margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }
};

inline std::string Describe(const Box& box)
{
    return "(" + std::to_string(box.left) + "," + std::to_string(box.top) + ")-(" + std::to_string(box.right) + "," +
           std::to_string(box.bottom) + ")";
}

// Every pixel of the screen that is not BlankColour.
inline Box CoveredBox(CFastPlane& screen)
{
    Box box;
    for (int y = 0; y < screen.GetHeight(); ++y)
        for (int x = 0; x < screen.GetWidth(); ++x) {
            if (screen.GetPixel(x, y) == BlankColour) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
}

} // namespace QLN::Testing
