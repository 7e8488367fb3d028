/*
 * Reads a text script of frame-numbered input events into one list sorted by frame, then replays
 * it. Apply moves a cursor forward over every event up to the given frame, feeding mouse moves,
 * button and key changes into the latch and queuing quit answers, which TakeAnswer hands out in
 * order. Parse or LoadFile must run before Apply, and since the cursor never moves back, the
 * frames passed to Apply should not decrease.
 */
#include "platform/input_script.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace QLN {
namespace {

// Negative codes mark the mouse buttons, so one int field holds either a button or a key code and
// SetInput tells them apart by sign.
constexpr int LeftButton = -1;
constexpr int RightButton = -2;

const std::map<std::string, int>& InputNames()
{
    static const std::map<std::string, int> names = {
        {"left", LeftButton}, {"right", RightButton}, {"esc", KeyEscape},   {"ctrl", KeyLeftControl},
        {"rctrl", KeyRightControl}, {"f3", KeyF3},    {"f4", KeyF4},        {"f6", KeyF6},
    };
    return names;
}

void SetInput(CInputLatch& latch, int input, bool down)
{
    // -2 becomes SetButton(true, ...) for the right button and -1 the left one; any code of 0 or
    // more goes to the latch as a key.
    if (input < 0)
        latch.SetButton(input == RightButton, down);
    else
        latch.SetKey(input, down);
}

} // namespace

bool CInputScript::Parse(std::string_view text, std::string& error)
{
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        // Everything from '#' on is dropped, so "12 tap left # note" reads as "12 tap left".
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Event event{};
        std::string verb, operand;
        if (!(words >> event.frame)) {
            // A line with nothing left but blanks is skipped; any other line must start with a
            // frame number.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(lineNumber) + ": expected a frame number";
            return false;
        }
        words >> verb;
        // A frame below 1 is reported as an unreadable line, like a bad verb.
        bool ok = event.frame >= 1;
        if (verb == "mouse") {
            event.action = Action::Mouse;
            ok = ok && static_cast<bool>(words >> event.a >> event.b);
        } else if (verb == "press" || verb == "release" || verb == "tap") {
            event.action = verb == "press" ? Action::Press : verb == "release" ? Action::Release : Action::Tap;
            // A missing operand and an unknown name both give end(), so either one fails the line.
            auto found = (words >> operand) ? InputNames().find(operand) : InputNames().end();
            ok = ok && found != InputNames().end();
            if (ok) event.a = found->second;
        } else if (verb == "answer") {
            event.action = Action::Answer;
            words >> operand;
            ok = ok && (operand == "ok" || operand == "cancel");
            // Stored as 1 for ok and 0 for cancel.
            event.a = operand == "ok";
        } else if (verb == "close") {
            event.action = Action::Close;
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\"";
            return false;
        }
        // Events add to any already held, so a second Parse keeps those of the first.
        events_.push_back(event);
    }
    // The stable sort keeps events of one frame in file order, so "5 press left" then "5 release
    // left" is applied in that order.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

bool CInputScript::LoadFile(const std::string& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), error);
}

bool CInputScript::Apply(int frame, CInputLatch& latch)
{
    bool closeRequested = false;
    // Every event with a frame up to `frame` is applied, so a frame that Apply skipped still has
    // its events applied at the next call.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const Event& event = events_[next_];
        switch (event.action) {
        case Action::Mouse: latch.SetMouse(event.a, event.b); break;
        case Action::Press: SetInput(latch, event.a, true); break;
        case Action::Release: SetInput(latch, event.a, false); break;
        case Action::Tap:
            // Press then release within one call: the latch shows the input held this frame and
            // released the next.
            SetInput(latch, event.a, true);
            SetInput(latch, event.a, false);
            break;
        case Action::Answer: answers_.push_back(event.a != 0); break;
        // A close does not end the loop; later events of the same frame are still applied.
        case Action::Close: closeRequested = true; break;
        }
    }
    return closeRequested;
}

bool CInputScript::TakeAnswer()
{
    if (answers_.empty()) return true;
    bool answer = answers_.front();
    answers_.pop_front();
    return answer;
}

} // namespace QLN
