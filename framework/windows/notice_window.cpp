/*
 * Builds a hidden notice once, then opens it with text and a close code. Its right-click node and
 * its button both report StateClosing into the window's state, and Update turns that into a close
 * that hands the code to the parent.
 */
#include "framework/windows/notice_window.h"

#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

constexpr int TextKey = 2;
constexpr int ButtonGraphic = 43;
constexpr RECT ButtonHitRect{0, 0, 100, 23};
constexpr int TextSize = 16;

// Light text on the dark message frame and buttons.
CTextLabel& LightLabel(CTextLabel& label)
{
    label.GetFont().SetSize(TextSize);
    label.GetFont().SetColor(0xFFFFFF);
    return label;
}

} // namespace

void CNoticeWindow::Build(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    // The right-click node is made with StateClosing, the same code the button reports.
    build.Add(std::make_unique<CRightClickNode>(StateClosing), 0);
    build.Sprite(1, 276, 0, 0);
    LightLabel(build.Label(TextKey, 30, 22));
    build.ResultButton(3, ButtonGraphic, 250, 60, ButtonHitRect).SetClickCode(StateClosing);
    CTextLabel& confirm = LightLabel(build.Label(4, 284, 61));
    confirm.GetFont().SetText(Sjis("確認"));
    confirm.UpdateText();
    SetActive(false);
    SetVisible(false);
}

void CNoticeWindow::Show(const std::string& text, int closeCode)
{
    CTextLabel& label = BuiltChild<CTextLabel>(*this, TextKey);
    label.GetFont().SetText(text);
    label.UpdateText();
    closeCode_ = closeCode;
    SetState(StateOpen);
    SetActive(true);
    SetVisible(true);
}

void CNoticeWindow::Update(CSceneContext& context)
{
    if (GetState() != StateClosing) return;
    // The state goes back to StateOpen first, so the next frame's Update does not close the notice
    // again.
    SetState(StateOpen);
    SetActive(false);
    SetVisible(false);
    // A parent is required, and its state becomes the code given to Show.
    GetParent()->SetState(closeCode_);
}

} // namespace QLN
