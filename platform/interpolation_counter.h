// A value that moves from a start to an end in a fixed number of even steps,
// one step per call: the ramp behind music fades and screen fades.
#pragma once

#include <cstdint>

namespace QLN {

class CInterpolationCounter {
public:
    // The current value becomes `start`; `steps` of 0 or less reach the end
    // at the first Inc.
    void Set(int start, int end, int steps)
    {
        start_ = start;
        end_ = end;
        steps_ = steps;
        index_ = 0;
        current_ = start;
    }

    void Inc()
    {
        if (index_ < steps_) {
            ++index_;
            // 64-bit so a long ramp over a wide range cannot overflow;
            // division truncates toward zero as the ramp is specified.
            current_ = static_cast<int>(start_ + int64_t{index_} * (int64_t{end_} - start_) / steps_);
        } else {
            current_ = end_;
        }
    }

    int Get() const { return current_; }
    bool IsEnd() const { return current_ == end_; }

private:
    int start_ = 0;
    int end_ = 0;
    int steps_ = 0;
    int index_ = 0;
    int current_ = 0;
};

} // namespace QLN
