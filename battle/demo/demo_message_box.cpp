// The battle demo's speech window: its parts and the showing of a line.
#include "battle/demo/demo_message_box.h"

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

void RenderText(CTextLabel& label, const std::string& text)
{
    label.GetFont().SetText(text);
    label.UpdateText();
}

} // namespace

CDemoMessageBox::CDemoMessageBox()
{
    SetPosition(BoxX, BoxY);
    AdoptParts(*this, {&background_, &face_, &frame_, &name_, &text_});
}

void CDemoMessageBox::Build(CSceneContext& context)
{
    GUI::CGuiLibrary& layout = context.game->GetSystemLayout();
    layout.AttachSprite(background_, BackgroundGraphic, 0, 0);
    layout.AttachSprite(frame_, FrameGraphic, 36, 23);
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
    return CountMessages() - 1;
}

void CDemoMessageBox::ShowMessage(int index, CSceneContext& context)
{
    if (index < 0 || index >= CountMessages() || index == shownIndex_) return;
    CDemoMsg* message = messages_[static_cast<size_t>(index)];
    if (message == nullptr) return;
    shownIndex_ = index;
    SetMessage(message->side, message->chara, message->expression, message->text, message->mask, context);
}

void CDemoMessageBox::SetMessage(int side, int face, int expression, std::string& text, bool mask,
                                 CSceneContext& context)
{
    CFaceMap& faces = GetGameDatabase(context).faces;
    faces.SetFaceSprite(face_, face, expression, side, FaceX, FaceY, true);
    const CFace* speaker = faces.GetFace(face);
    static const std::string MaskedName = Sjis("？？？");
    RenderText(name_, mask ? MaskedName : speaker != nullptr ? speaker->name : std::string());
    CStringUtil::UnescapeNewline(text);
    RenderText(text_, text);
}

} // namespace QLN::Demo
