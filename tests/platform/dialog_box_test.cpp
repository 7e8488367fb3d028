// The game's own message box: which answer each run of keys and clicks
// gives, where the box lies, how its message wraps, and that its picture
// holds the texts and covers nothing outside the box.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_box.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

// Full-width question text run through Sjis; every OK/Cancel box below shows it, and the drawing
// test counts its pixels.
const std::string Question = Sjis("本当に終了してよろしいですか？");

// One player action; pointer actions name a button (-1: a point in the box
// off every button).
struct Action {
    enum Kind { Key, Move, Press, Release } kind;
    DialogKey key = DialogKey::Accept;
    // Play reads key only for Key actions and button only for the pointer ones; -1 makes it aim at
    // the box's own rectangle.
    int button = -1;
};

Action Key(DialogKey key) { return {Action::Key, key}; }
// The pointer helpers fill key with Accept only because aggregate order puts key before button;
// Play never reads it for them.
Action Move(int button) { return {Action::Move, DialogKey::Accept, button}; }
Action Press(int button) { return {Action::Press, DialogKey::Accept, button}; }
Action Release(int button) { return {Action::Release, DialogKey::Accept, button}; }

// The first answer the actions give, if any.
std::optional<int> Play(CDialogBox& box, const std::vector<Action>& actions)
{
    for (const Action& action : actions) {
        // With button -1 the point falls inside the box but, by the rule on Action, off every
        // button.
        const RECT place = action.button >= 0 ? box.GetButtonRect(action.button) : box.GetRect();
        // Four pixels in from the top-left corner keeps the point inside the chosen rectangle: a
        // button at left 300, top 400 is hit at (304, 404).
        const int x = place.left + 4;
        const int y = place.top + 4;
        // Move and Press never set answer, so only a Key or a Release can end the run, and later
        // actions are then not played.
        std::optional<int> answer;
        switch (action.kind) {
        case Action::Key: answer = box.PressKey(action.key); break;
        case Action::Move: box.MovePointer(x, y); break;
        case Action::Press: box.PressPointer(x, y); break;
        case Action::Release: answer = box.ReleasePointer(x, y); break;
        }
        if (answer) return answer;
    }
    return std::nullopt;
}

TEST(DialogBox, KeysAndClicksGiveTheseAnswers)
{
    // These answers double as button indices, since Press(Ok) hands them to GetButtonRect; the
    // cases hold only while each answer equals its button's index.
    constexpr int Ok = CDialogBox::OkAnswer;
    constexpr int Cancel = CDialogBox::CancelAnswer;
    struct Case {
        const char* name;
        bool question;   // OK and Cancel; else a message with OK alone
        std::vector<Action> actions;
        std::optional<int> answer;
    };
    // A click answers only when press and release land on the same button, yet a press alone still
    // moves the focus: after an unanswered click on Cancel, Enter gives Cancel. A message box has
    // only OK, so Escape and Tab both end on it.
    const Case cases[] = {
        {"EnterTakesTheFocusedOk", true, {Key(DialogKey::Accept)}, Ok},
        {"EscapeCancels", true, {Key(DialogKey::Escape)}, Cancel},
        {"TabMovesTheFocusToCancel", true, {Key(DialogKey::Next), Key(DialogKey::Accept)}, Cancel},
        {"FocusWrapsForwards", true, {Key(DialogKey::Next), Key(DialogKey::Next), Key(DialogKey::Accept)}, Ok},
        {"FocusWrapsBackwards", true, {Key(DialogKey::Previous), Key(DialogKey::Accept)}, Cancel},
        {"ClickOnCancel", true, {Press(Cancel), Release(Cancel)}, Cancel},
        {"ClickOnOk", true, {Move(Ok), Press(Ok), Release(Ok)}, Ok},
        {"ReleaseOnAnotherButtonAnswersNothing", true, {Press(Ok), Move(Cancel), Release(Cancel)}, std::nullopt},
        {"ReleaseOffTheButtonsAnswersNothing", true, {Press(Cancel), Move(-1), Release(-1)}, std::nullopt},
        {"PressOffTheButtonsAnswersNothing", true, {Press(-1), Move(Ok), Release(Ok)}, std::nullopt},
        {"APressMovesTheFocus", true, {Press(Cancel), Release(-1), Key(DialogKey::Accept)}, Cancel},
        {"MessageEscapeIsOk", false, {Key(DialogKey::Escape)}, Ok},
        {"MessageTabStaysOnOk", false, {Key(DialogKey::Next), Key(DialogKey::Accept)}, Ok},
    };
    // A new box per case, so focus and a held press never carry over.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CDialogBox box = test.question ? CDialogBox::OkCancel("Quelmarin", Question)
                                       : CDialogBox::Message("Quelmarin", "no data");
        EXPECT_EQ(Play(box, test.actions), test.answer);
    }
}

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

TEST(DialogBox, LongMessagesWrapInsideTheFrame)
{
    // Sixteen-pixel text: 70 half-width columns fit a line; lines are 24
    // pixels apart; the box adds 40 pixels to the widest line.
    const int oneLineHeight = Height(CDialogBox::Message("Quelmarin", "short").GetRect());
    struct Case {
        const char* name;
        std::string message;
        int lines;
        int width;
    };
    // Half-width columns are 8 pixels. 60 + 1 + 20 characters exceed 70, so the break comes at the
    // space and the widest line gives 60 × 8 + 40 = 520; 100 unbroken characters split at 70, 70 ×
    // 8 + 40 = 600; a full-width character takes two columns, so 35 fit, 35 × 16 + 40 = 600. The
    // three short lines expect 280, wider than "three" alone would need (5 × 8 + 40 = 80).
    const Case cases[] = {
        {"BreaksAtTheLastSpace", std::string(60, 'a') + " " + std::string(20, 'b'), 2, 60 * 8 + 40},
        {"BreaksALongWordAtTheEdge", std::string(100, 'a'), 2, 600},
        {"FullWidthCharactersStayWhole", [] {
             std::string text;
             for (int i = 0; i < 40; ++i) text += Sjis("本");
             return text;
         }(), 2, 35 * 16 + 40},
        {"KeepsItsOwnLineFeeds", "one\ntwo\nthree", 3, 280},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const RECT rect = CDialogBox::Message("Quelmarin", test.message).GetRect();
        EXPECT_EQ(Height(rect), oneLineHeight + (test.lines - 1) * 24);
        EXPECT_EQ(Width(rect), test.width);
        // In a 640-wide frame a box 600 wide must span 20 to 620.
        EXPECT_EQ(rect.left + rect.right, 640) << "centred";
    }
}

// Pixels near the white of the box's text inside `rect` (frame
// coordinates); the box's own colours are darker.
int CountTextPixels(CDialogBox& box, const RECT& rect)
{
    // The picture is in box coordinates, hence the subtraction of the box's top-left.
    const CFastPlane& picture = box.GetPicture();
    const RECT& place = box.GetRect();
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const uint32_t pixel = picture.GetPixel(x - place.left, y - place.top);
            // A pixel counts only when red, green and blue are each at least 0xC0; alpha is not
            // looked at.
            count += (pixel >> 16 & 0xFF) >= 0xC0 && (pixel >> 8 & 0xFF) >= 0xC0 && (pixel & 0xFF) >= 0xC0;
        }
    }
    return count;
}

TEST(DialogBox, DrawsItsTextsOverTheFrameAndNothingElse)
{
    CDialogBox box = CDialogBox::OkCancel("Quelmarin", Question);
    const RECT& rect = box.GetRect();
    // Skips the top 24 pixels of the box and stops at the top of button 0, the band where the
    // question must show.
    const RECT messageBand{rect.left, rect.top + 24, rect.right, box.GetButtonRect(0).top};
    EXPECT_GT(CountTextPixels(box, messageBand), 100) << "the question is drawn";
    for (int button = 0; button < 2; ++button)
        EXPECT_GT(CountTextPixels(box, box.GetButtonRect(button)), 20) << "label of button " << button;

    CFastPlane frame(640, 480);
    // A colour the test expects no box pixel to have, so any pixel still equal to it was not
    // drawn.
    frame.Fill(0xFF123456);
    box.DrawOnto(frame);
    int changedOutside = 0;
    int changedInside = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool inside = rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
            (inside ? changedInside : changedOutside) += frame.GetPixel(x, y) != 0xFF123456;
        }
    }
    EXPECT_EQ(changedOutside, 0);
    // Every pixel inside changed, so the box covers its whole rectangle.
    EXPECT_EQ(changedInside, Width(rect) * Height(rect)) << "the box is opaque";
}

} // namespace
} // namespace QLN
