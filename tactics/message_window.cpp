#include "tactics/message_window.h"

#include "database/game_database.h"
#include "framework/game_main.h"
#include "framework/widgets/adopt_parts.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

constexpr int FrameGraphic = 276;
constexpr int LeftPlateGraphic = 277;
constexpr int RightPlateGraphic = 278;
constexpr int FontSize = 16;
constexpr int BodyLinePitch = 24;
constexpr int ActiveAlpha = 255;
constexpr int InactiveAlpha = 127;
// The faces stand on this line of the window, against its left edge or its
// right one.
constexpr int FaceBaseline = 82;
constexpr int LeftFaceX = 6;
constexpr int RightFaceEdge = 592;

struct SideLayout {
    int plateGraphic;
    int plateX;
    int nameX;
    int bodyX;
};
constexpr SideLayout Layouts[] = {
    {LeftPlateGraphic, 0, 158, 150},
    {RightPlateGraphic, 263, 325, 14},
};

const SideLayout& LayoutOf(int side) { return Layouts[side == CMessageWindow::SideRight ? 1 : 0]; }

// The frame of the side, or frame 0 for an expression drawn only once: a
// right-hand speaker with a single picture still shows it.
int FaceFrame(const CFaceMap& faces, int charaId, int expression, int side)
{
    const CFace* face = faces.GetFace(charaId);
    if (!face) return side;
    const auto frames = face->expressions.find(expression);
    if (frames == face->expressions.end()) return side;
    return side < static_cast<int>(frames->second.size()) ? side : 0;
}

void RenderText(CTextLabel& label, const std::string& text)
{
    label.GetFont().SetText(text);
    label.UpdateText();
}

} // namespace

CMessageWindow::CMessageWindow()
{
    SetVisible(false);
    AdoptParts(*this, {&frame_, &plate_, &face_, &name_, &body_});
}

void CMessageWindow::OnInit(CSceneContext& context)
{
    GUI::CGuiLibrary& layout = context.game->GetSystemLayout();
    const SideLayout& side = LayoutOf(side_);
    layout.AttachSprite(frame_, FrameGraphic, 0, 0);
    layout.AttachSprite(plate_, side.plateGraphic, side.plateX, 64);
    name_.GetFont().SetSize(FontSize);
    name_.SetPosition(side.nameX, 69);
    body_.GetFont().SetSize(FontSize);
    body_.GetFont().SetLinePitch(BodyLinePitch);
    body_.SetPosition(side.bodyX, 12);
}

void CMessageWindow::Dispatch(CSceneContext& context)
{
    if (context.pass || !IsVisible()) return;
    DispatchParts(context, {&frame_, &plate_, &face_, &name_, &body_});
}

void CMessageWindow::SetActive(bool active)
{
    CCompositeNode::SetActive(active);
    SetAlpha(active ? ActiveAlpha : InactiveAlpha);
}

void CMessageWindow::SetMessage(int charaId, int expression, const std::string& text, bool masked,
                                CSceneContext& context)
{
    // Face and name are set for every message, not only when the speaker
    // changes: the same speaker unmasked after a masked line must be named.
    PlaceFace(context, charaId, expression);
    const CFace* face = GetGameDatabase(context).faces.GetFace(charaId);
    RenderText(name_, masked ? Sjis("？？？") : face ? face->name : std::string());
    RenderText(body_, text);
}

void CMessageWindow::PlaceFace(CSceneContext& context, int charaId, int expression)
{
    CFaceMap& faces = GetGameDatabase(context).faces;
    faces.SetFaceSprite(face_, charaId, expression, FaceFrame(faces, charaId, expression, side_), 0, 0, false);
    int width = 0;
    int height = 0;
    face_.GetSize(width, height);
    face_.SetPosition(side_ == SideRight ? RightFaceEdge - width : LeftFaceX, FaceBaseline - height);
}

} // namespace QLN
