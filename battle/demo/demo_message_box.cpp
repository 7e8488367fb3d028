// The battle demo's speech window: its parts and the showing of a line.
#include "battle/demo/demo_message_box.h"

#include <utility>

#include "database/game_database.h"
#include "framework/draw/gui_library.h"
#include "framework/game_main.h"
#include "framework/string_util.h"
#include "framework/widgets/adopt_parts.h"
#include "platform/text_codec.h"

namespace QLN::Demo {
namespace {

constexpr int BackgroundGraphic = 273;
constexpr int FrameGraphic = 205;
constexpr int FaceX = 40;
constexpr int FaceY = 27;
constexpr COLORREF White = 0xFFFFFF;

// The whole style is copied into the plane's font before the text is set, so the line gets the
// label's size, colour and line pitch; UpdateText then draws it.
void RenderText(CTextPlane& plane, const CFontSettings& style, const std::string& text)
{
    plane.GetFont() = style;
    plane.GetFont().SetText(text);
    plane.UpdateText();
}

} // namespace

CDemoMessageBox::CDemoMessageBox()
{
    SetPosition(BoxX, BoxY);
    // Draw passes the same parts in this same order.
    AdoptParts(*this, {&background_, &face_, &frame_, &name_, &text_});
}

void CDemoMessageBox::Build(CSceneContext& context)
{
    GUI::CGuiLibrary& layout = context.game->GetSystemLayout();
    layout.AttachSprite(background_, BackgroundGraphic, 0, 0);
    layout.AttachSprite(frame_, FrameGraphic, 36, 23);
    // Fonts must be set here, before any Render, because Render copies the labels' fonts into each
    // line.
    for (CTextLabel* label : {&name_, &text_}) {
        label->GetFont().SetSize(FontSize);
        label->GetFont().SetColor(White);
    }
    name_.SetPosition(160, 35);
    text_.GetFont().SetLinePitch(TextLinePitch);
    text_.SetPosition(180, 63);
}

void CDemoMessageBox::Draw(CSceneContext& context)
{
    DispatchParts(context, {&background_, &face_, &frame_, &name_, &text_});
}

int CDemoMessageBox::AddMessage(CDemoMsg* message)
{
    messages_.push_back(message);
    // rendered_ grows in step with messages_, so both share an index; the new slot stays
    // unrendered until RenderMessages or ShowMessage reaches it.
    rendered_.emplace_back();
    return CountMessages() - 1;
}

void CDemoMessageBox::RenderMessages(CSceneContext& context)
{
    // Null entries are skipped here and in ShowMessage.
    for (size_t index = 0; index < messages_.size(); ++index)
        if (messages_[index] != nullptr && !rendered_[index].rendered) Render(*messages_[index], rendered_[index], context);
}

void CDemoMessageBox::ShowMessage(int index, CSceneContext& context)
{
    // Returning on the shown index keeps the call that is repeated each frame from redoing the
    // swaps.
    if (index < 0 || index >= CountMessages() || index == shownIndex_) return;
    CDemoMsg* message = messages_[static_cast<size_t>(index)];
    if (message == nullptr) return;
    CRenderedLine& line = rendered_[static_cast<size_t>(index)];
    // A line not rendered beforehand is rendered here, on the frame it is first shown.
    if (!line.rendered) Render(*message, line, context);
    Show(line);
    shownIndex_ = index;
}

void CDemoMessageBox::SetMessage(int side, int faceNumber, int expression, const std::string& text, bool mask,
                                 CSceneContext& context)
{
    // The text is copied so that unescaping leaves the caller's string untouched.
    std::string lines = text;
    CStringUtil::UnescapeNewline(lines);
    CRenderedLine line;
    Render(side, faceNumber, expression, lines, mask, line, context);
    Show(line);
    // The labels keep the line's texts; what `line` got back was theirs.
    shownIndex_ = -1;
}

void CDemoMessageBox::Show(CRenderedLine& line)
{
    // The labels hold the shown slot's texts, so this swap gives that slot its own texts back
    // before the labels take the new line's texts.
    if (shownIndex_ >= 0) SwapIntoLabels(rendered_[static_cast<size_t>(shownIndex_)]);
    SwapIntoLabels(line);
    face_.GetSprite() = line.face;
    face_.SetPosition(FaceX, FaceY);
}

void CDemoMessageBox::Render(CDemoMsg& message, CRenderedLine& line, CSceneContext& context)
{
    // This changes the table's message in place; the rendered flag keeps it from running twice on
    // the same slot.
    CStringUtil::UnescapeNewline(message.text);
    Render(message.side, message.chara, message.expression, message.text, message.mask, line, context);
}

void CDemoMessageBox::Render(int side, int faceNumber, int expression, const std::string& text, bool mask,
                             CRenderedLine& line, CSceneContext& context)
{
    CFaceMap& faces = GetGameDatabase(context).faces;
    CSpriteNode face;
    // The face is cut through a temporary node, and only its sprite is kept in the line.
    faces.SetFaceSprite(face, faceNumber, expression, side, FaceX, FaceY, true);
    line.face = face.GetSprite();
    const CFace* speaker = faces.GetFace(faceNumber);
    static const std::string MaskedName = Sjis("？？？");
    // A masked line shows the fixed masked name, and an unknown face number gives an empty name.
    RenderText(line.name, name_.GetFont(), mask ? MaskedName : speaker != nullptr ? speaker->name : std::string());
    RenderText(line.text, text_.GetFont(), text);
    line.rendered = true;
}

void CDemoMessageBox::SwapIntoLabels(CRenderedLine& line)
{
    std::swap(name_.GetTextPlane(), line.name);
    // Because the planes are swapped, not copied, each text plane sits either in a label or in a
    // line slot.
    std::swap(text_.GetTextPlane(), line.text);
}

} // namespace QLN::Demo
