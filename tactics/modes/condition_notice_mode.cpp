/*
 * Builds a window with a click node, a frame sprite and a text switch that holds one centred label
 * per Notices entry, keyed by its index. OnInit unlocks input and sets the switch to the code
 * taken from the value stack. Update waits for the click node to write StateClicked, then locks
 * input and returns.
 */
#include "tactics/modes/condition_notice_mode.h"

#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/script/command.h"
#include "framework/widgets/click_node.h"
#include "framework/widgets/text_switch.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"

namespace QLN::SLG {
namespace {

struct NoticeText {
    const char* text;
    int size;   // 0: the label's default
};

// The index in this table is the notice code and follows the order of the Notice enum.
constexpr NoticeText Notices[] = {
    {"勝利条件が変わりました", 0},
    {"敗北条件が変わりました", 16},
    {"熟練度条件が変わりました", 16},
    {"熟練度を獲得しました", 16},
    {"中断データを保存できませんでした", 16},
};

// Each notice is centred in this area of the frame.
constexpr int AreaWidth = 300;
constexpr int AreaHeight = 100;

std::unique_ptr<CTextLabel> MakeNotice(const NoticeText& notice)
{
    auto label = std::make_unique<CTextLabel>();
    if (notice.size > 0) label->GetFont().SetSize(notice.size);
    label->GetFont().SetText(Sjis(notice.text));
    label->UpdateText();
    const CFastPlane& text = *label->GetTextPlane().GetPlane();
    // For example, text 200 wide and 20 high is placed at (50, 40).
    label->SetPosition((AreaWidth - text.GetWidth()) / 2, (AreaHeight - text.GetHeight()) / 2);
    return label;
}

} // namespace

void CConditionNoticeMode::Reset(CSceneContext& context)
{
    SetPosition(160, 190);
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CLeftClickNode>(StateClicked), ClickKey);
    build.Sprite(FrameKey, 280, 0, 0);
    CTextSwitch& texts = build.Add(std::make_unique<CTextSwitch>(), TextKey);
    for (int code = 0; code < static_cast<int>(std::size(Notices)); ++code) texts.AddChild(MakeNotice(Notices[code]), code);
}

void CConditionNoticeMode::OnInit(CSceneContext& context)
{
    if (context.input != nullptr) context.input->SetLocked(false);
    BuiltChild<CTextSwitch>(*this, TextKey).SetState(CCommand::TakeValue(context));
    // Update does nothing until a click replaces this state.
    SetState(StateShowing);
}

void CConditionNoticeMode::Update(CSceneContext& context)
{
    if (GetState() != StateClicked) return;
    if (context.input != nullptr) context.input->SetLocked(true);
    GetManager()->Return();
}

} // namespace QLN::SLG
