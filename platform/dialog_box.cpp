// The message box's layout, picture and answers. Sizes follow the fixed-pitch
// Gothic face: a half-width character is half the font size wide, a
// full-width one the size, so the message is wrapped by counting columns.
#include "platform/dialog_box.h"

#include <algorithm>
#include <cassert>

#include "platform/text_codec.h"

namespace QLN {
namespace {

// Sizes are in pixels of the 640x480 frame; the box is centred on that frame.
constexpr int FrameWidth = 640;
constexpr int FrameHeight = 480;
constexpr int Padding = 20;
constexpr int CaptionHeight = 24;
constexpr int CaptionSize = 14;
constexpr int MessageSize = 16;
constexpr int LabelSize = 14;
// The box's width is clamped to this range whatever the message or button row needs.
constexpr int MinimumBoxWidth = 280;
constexpr int MaximumBoxWidth = 600;
constexpr int ButtonWidth = 88;
constexpr int ButtonHeight = 28;
constexpr int ButtonGap = 16;

// Panel colours are ARGB pixels written straight into planes, while the two text colours are
// COLORREFs handed to the font.
constexpr uint32_t PanelColour = 0xFF1E2B45;
constexpr uint32_t CaptionBarColour = 0xFF111A2E;
constexpr uint32_t BorderColour = 0xFFB8C4DC;
constexpr uint32_t ButtonColour = 0xFF2F4570;
constexpr uint32_t HeldButtonColour = 0xFF16223A;
constexpr uint32_t FocusColour = 0xFFE8C860;
constexpr COLORREF CaptionTextColour = 0xDCD0C8;
constexpr COLORREF TextColour = 0xFFFFFF;

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// Right and bottom are exclusive, as in RECT.
bool Contains(const RECT& rect, int x, int y)
{
    return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

// Breaks each line of CP932 text wider than `columns` half-width columns
// after its last space, or inside a word that has none. With fixed-pitch
// faces a character takes as many columns as it has bytes.
std::string WrapToColumns(const std::string& text, size_t columns)
{
    // Wrapping counts columns from where the current line starts in the output, and remembers the
    // last space on that line as a place to break.
    std::string wrapped;
    size_t lineStart = 0;   // in `wrapped`
    size_t lastSpace = std::string::npos;
    for (size_t at = 0; at < text.size();) {
        // A lead byte with a byte after it makes a two-column character; a lead byte at the very
        // end counts as one.
        const size_t length = IsSjisLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
        // A line feed never triggers a break, and a line already holding at least one character is
        // required, so a word longer than `columns` still advances one character per line.
        if (text[at] != '\n' && wrapped.size() > lineStart && wrapped.size() - lineStart + length > columns) {
            if (lastSpace == std::string::npos) {
                wrapped += '\n';
                lineStart = wrapped.size();
            } else {
                // With columns 10 and "aaaa bbbbbbb", the sixth b would make 11 columns, so the
                // space at offset 4 becomes the line feed and "bbbbb" carries over to the next
                // line.
                wrapped[lastSpace] = '\n';
                lineStart = lastSpace + 1;
            }
            lastSpace = std::string::npos;
        }
        if (text[at] == '\n') {
            // The +1 skips the line feed that is appended just below.
            lineStart = wrapped.size() + 1;
            lastSpace = std::string::npos;
        } else if (text[at] == ' ' && wrapped.size() > lineStart) {
            lastSpace = wrapped.size();
        }
        wrapped.append(text, at, length);
        at += length;
    }
    return wrapped;
}

void FillRect(CFastPlane& plane, const RECT& rect, uint32_t argb)
{
    // Clips the rectangle to the plane, so partly or wholly outside rectangles are safe to fill.
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, plane.GetHeight()); ++y)
        std::fill(plane.GetRow(y) + std::max(rect.left, 0), plane.GetRow(y) + std::min(rect.right, plane.GetWidth()),
                  argb);
}

// The four strips lie inside `rect`, so the outline covers its edge pixels.
void Outline(CFastPlane& plane, const RECT& rect, uint32_t argb, int thickness)
{
    FillRect(plane, {rect.left, rect.top, rect.right, rect.top + thickness}, argb);
    FillRect(plane, {rect.left, rect.bottom - thickness, rect.right, rect.bottom}, argb);
    FillRect(plane, {rect.left, rect.top, rect.left + thickness, rect.bottom}, argb);
    FillRect(plane, {rect.right - thickness, rect.top, rect.right, rect.bottom}, argb);
}

void SetUpText(CTextPlane& text, const std::string& cp932, int size, COLORREF colour)
{
    CFontSettings& font = text.GetFont();
    font.SetFace(CFontSettings::GothicFace);
    font.SetSize(size);
    // Lines are one and a half sizes apart, for example 24 pixels for the 16-pixel message.
    font.SetLinePitch(size + size / 2);
    font.SetColor(colour);
    font.SetText(cp932);
    text.UpdateText();
}

// Draws a text plane centred in `rect`.
void DrawCentred(CFastPlane& plane, const CTextPlane& text, const RECT& rect, int shift = 0)
{
    // A picture larger than `rect` gets a negative offset and overhangs it evenly; `shift` nudges
    // it down and right.
    const CFastPlane* picture = text.GetPlane();
    plane.BltAuto(picture, rect.left + (Width(rect) - picture->GetWidth()) / 2 + shift,
                  rect.top + (Height(rect) - picture->GetHeight()) / 2 + shift);
}

} // namespace

CDialogBox::CDialogBox(const std::string& caption, const std::string& message, const std::vector<std::string>& buttons,
                       int escapeAnswer)
    : buttons_(buttons.size()), escapeAnswer_(escapeAnswer)
{
    assert(!buttons.empty() && 0 <= escapeAnswer && escapeAnswer < static_cast<int>(buttons.size()));
    SetUpText(caption_, caption, CaptionSize, CaptionTextColour);
    // Wrapping is done for the widest box: (600 - 40) / (16 / 2) = 70 half-width columns.
    const int columns = (MaximumBoxWidth - 2 * Padding) / (MessageSize / 2);
    SetUpText(message_, WrapToColumns(message, columns), MessageSize, TextColour);
    for (size_t index = 0; index < buttons.size(); ++index)
        SetUpText(buttons_[index].label, buttons[index], LabelSize, TextColour);
    int messageWidth = 0;
    int messageHeight = 0;
    message_.GetFont().GetSize(messageWidth, messageHeight);
    // The layout depends on the message size, so it must follow the text setup above.
    LayOut(messageWidth, messageHeight);
}

CDialogBox CDialogBox::OkCancel(const std::string& caption, const std::string& message)
{
    // The cancel button is the second, matching CancelAnswer = 1 for Esc.
    return CDialogBox(caption, message, {"OK", Sjis("キャンセル")}, CancelAnswer);
}

CDialogBox CDialogBox::Message(const std::string& caption, const std::string& message)
{
    return CDialogBox(caption, message, {"OK"}, OkAnswer);
}

// With two 30-pixel labels each button is max(88, 70) = 88 wide, the row 88 + 16 + 88 = 192; a
// 300-pixel message gives width 340 and left (640 - 340) / 2 = 150.
void CDialogBox::LayOut(int messageWidth, int messageHeight)
{
    std::vector<int> buttonWidths;
    int rowWidth = 0;
    for (const Button& button : buttons_) {
        buttonWidths.push_back(std::max(ButtonWidth, button.label.GetPlane()->GetWidth() + 2 * Padding));
        // The gap is added before every button but the first.
        rowWidth += buttonWidths.back() + (buttonWidths.size() > 1 ? ButtonGap : 0);
    }
    const int width = std::clamp(std::max(messageWidth, rowWidth) + 2 * Padding, MinimumBoxWidth, MaximumBoxWidth);
    const int messageTop = CaptionHeight + Padding;
    const int buttonTop = messageTop + messageHeight + Padding;
    const int height = buttonTop + ButtonHeight + Padding;
    const int left = (FrameWidth - width) / 2;
    // A box taller than the frame is pinned to its top; the width clamp already keeps left at 20
    // or more.
    const int top = std::max(0, (FrameHeight - height) / 2);
    rect_ = {left, top, left + width, top + height};
    // The message and button rectangles are relative to the box, not the frame.
    messageRect_ = {Padding, messageTop, width - Padding, messageTop + messageHeight};
    int buttonLeft = (width - rowWidth) / 2;
    for (size_t index = 0; index < buttons_.size(); ++index) {
        buttons_[index].rect = {buttonLeft, buttonTop, buttonLeft + buttonWidths[index], buttonTop + ButtonHeight};
        buttonLeft += buttonWidths[index] + ButtonGap;
    }
}

RECT CDialogBox::GetButtonRect(int index) const
{
    // at() throws std::out_of_range for a bad index.
    const RECT& inBox = buttons_.at(index).rect;
    return {rect_.left + inBox.left, rect_.top + inBox.top, rect_.left + inBox.right, rect_.top + inBox.bottom};
}

// Rendering is lazy: input handlers only mark the picture stale, and it is rebuilt here on the
// next request.
const CFastPlane& CDialogBox::GetPicture()
{
    if (pictureStale_) Render();
    return picture_;
}

void CDialogBox::DrawOnto(CFastPlane& frame) { frame.BltAuto(&GetPicture(), rect_.left, rect_.top); }

void CDialogBox::Render()
{
    const RECT whole{0, 0, Width(rect_), Height(rect_)};
    picture_.Create(whole.right, whole.bottom);
    FillRect(picture_, whole, PanelColour);
    const RECT captionBar{0, 0, whole.right, CaptionHeight};
    FillRect(picture_, captionBar, CaptionBarColour);
    picture_.BltAuto(caption_.GetPlane(), Padding / 2, (CaptionHeight - caption_.GetPlane()->GetHeight()) / 2);
    // The border is drawn after the caption bar so it shows over the bar's edge.
    Outline(picture_, whole, BorderColour, 1);
    // The message's lines stay left-aligned as a block in the box's middle.
    DrawCentred(picture_, message_, messageRect_);
    for (size_t index = 0; index < buttons_.size(); ++index) DrawButton(static_cast<int>(index));
    pictureStale_ = false;
}

void CDialogBox::DrawButton(int index)
{
    const Button& button = buttons_[index];
    // A held button looks pushed in only while the pointer is still over it.
    const bool pushedIn = index == held_ && heldInside_;
    FillRect(picture_, button.rect, pushedIn ? HeldButtonColour : ButtonColour);
    if (index == focus_)
        Outline(picture_, button.rect, FocusColour, 2);
    else
        Outline(picture_, button.rect, BorderColour, 1);
    DrawCentred(picture_, button.label, button.rect, pushedIn ? 1 : 0);
}

std::optional<int> CDialogBox::PressKey(DialogKey key)
{
    const int count = static_cast<int>(buttons_.size());
    switch (key) {
    // Accept and Escape answer at once without touching the picture.
    case DialogKey::Accept: return focus_;
    case DialogKey::Escape: return escapeAnswer_;
    // Focus wraps: with two buttons, Next from 1 gives 0 and Previous from 0 gives (0 + 2 - 1) % 2
    // = 1.
    case DialogKey::Next: focus_ = (focus_ + 1) % count; break;
    case DialogKey::Previous: focus_ = (focus_ + count - 1) % count; break;
    }
    pictureStale_ = true;
    return std::nullopt;
}

int CDialogBox::ButtonAt(int x, int y) const
{
    // Tests frame coordinates against each button in turn; -1 when the point is over none.
    for (int index = 0; index < static_cast<int>(buttons_.size()); ++index)
        if (Contains(GetButtonRect(index), x, y)) return index;
    return -1;
}

void CDialogBox::MovePointer(int x, int y)
{
    if (held_ < 0) return;
    const bool inside = ButtonAt(x, y) == held_;
    // Only a change in whether the pointer is over the held button needs a redraw.
    pictureStale_ = pictureStale_ || inside != heldInside_;
    heldInside_ = inside;
}

void CDialogBox::PressPointer(int x, int y)
{
    // Pressing outside every button leaves nothing held, but the picture is still redrawn.
    held_ = ButtonAt(x, y);
    heldInside_ = held_ >= 0;
    if (held_ >= 0) focus_ = held_;
    pictureStale_ = true;
}

std::optional<int> CDialogBox::ReleasePointer(int x, int y)
{
    const int held = held_;
    // The hold is cleared before the test, so a release away from the pressed button cancels it
    // and answers nothing.
    held_ = -1;
    heldInside_ = false;
    pictureStale_ = true;
    if (held >= 0 && ButtonAt(x, y) == held) return held;
    return std::nullopt;
}

} // namespace QLN
