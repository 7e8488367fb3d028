// Scripted input for headless runs: what the player does on which frame, and
// how the quit question is answered. One event a line:
//   <frame> mouse <x> <y>
//   <frame> press|release|tap left|right|esc|ctrl|rctrl|f3|f4|f6
//   <frame> answer ok|cancel     (the next quit question's answer)
//   <frame> close                (the window's close button)
// Frames count from 1; '#' starts a comment. A tap presses and releases
// within the frame.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_source.h"
#include "platform/input_state.h"

namespace QLN {

class CInputScript : public IInputSource {
public:
    // Parses the text; false (with `error` set) on the first bad line.
    bool Parse(std::string_view text, std::string& error);
    bool LoadFile(const std::string& path, std::string& error);

    // Applies the events of `frame` to `latch`; true when the window's close
    // button is pressed in that frame.
    bool Apply(int frame, CInputLatch& latch) override;
    // The next scripted answer; OK when none is left.
    bool TakeAnswer() override;

private:
    enum class Action { Mouse, Press, Release, Tap, Answer, Close };
    struct Event {
        int frame;
        Action action;
        int a;   // x, key code (negative: -1 left, -2 right) or answer
        int b;   // y
    };

    std::vector<Event> events_;
    size_t next_ = 0;
    std::deque<bool> answers_;
};

} // namespace QLN
