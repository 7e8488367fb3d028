// A modal message box that the game draws itself, over its last frame and
// with its own fonts, so Japanese text reads the same on every desktop. It
// holds the box's picture and answers the player's keys and clicks with the
// index of the chosen button; the backend runs the wait.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/draw_types.h"
#include "platform/plane.h"
#include "platform/text_plane.h"

namespace QLN {

// The keys a box answers, as a message box reads them.
enum class DialogKey {
    Accept,     // Enter or space: the button that has the focus
    Escape,     // the cancelling answer
    Next,       // Tab or right: the focus to the next button
    Previous,   // shift-Tab or left
};

class CDialogBox {
public:
    // Buttons (at least one) left to right; the focus starts on the first.
    // Esc and the window's close button answer `escapeAnswer`. Texts are CP932; the
    // message may hold line feeds and is wrapped to the box's width.
    CDialogBox(const std::string& caption, const std::string& message, const std::vector<std::string>& buttons,
               int escapeAnswer);

    // The quit question: OK and キャンセル; Esc cancels.
    static CDialogBox OkCancel(const std::string& caption, const std::string& message);
    static constexpr int OkAnswer = 0;
    static constexpr int CancelAnswer = 1;
    // A message with one OK button, which Esc also answers.
    static CDialogBox Message(const std::string& caption, const std::string& message);

    // Where the box lies on the 640x480 frame: centred.
    const RECT& GetRect() const { return rect_; }
    // Where a button lies on the frame.
    RECT GetButtonRect(int index) const;
    // The box as it looks now: focus and a held button included.
    const CFastPlane& GetPicture();
    // Draws the box onto a 640x480 frame at its place.
    void DrawOnto(CFastPlane& frame);

    int GetEscapeAnswer() const { return escapeAnswer_; }
    std::optional<int> PressKey(DialogKey key);
    // Pointer events in 640x480 frame coordinates. A button answers when the
    // left button goes down and comes up over it.
    void MovePointer(int x, int y);
    void PressPointer(int x, int y);
    std::optional<int> ReleasePointer(int x, int y);

private:
    struct Button {
        CTextPlane label;
        RECT rect;   // inside the box
    };

    void LayOut(int messageWidth, int messageHeight);
    int ButtonAt(int x, int y) const;
    void Render();
    void DrawButton(int index);

    CTextPlane caption_;
    CTextPlane message_;
    std::vector<Button> buttons_;
    int escapeAnswer_;
    RECT rect_;
    RECT messageRect_;
    CFastPlane picture_;
    bool pictureStale_ = true;
    int focus_ = 0;
    int held_ = -1;          // the button the left button went down on
    bool heldInside_ = false;  // and whether the pointer is still over it
};

} // namespace QLN
