// Building and answering the yes/no dialog.
#include "framework/windows/yes_no_dialog.h"

#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

constexpr int ButtonGraphic = 43;
constexpr RECT ButtonHitRect{0, 0, 100, 23};
constexpr int AnswerTextSize = 16;

} // namespace

void CYesNoDialog::Build(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CRightClickNode>(AnswerNo), 0);
    build.Sprite(1, 253, 0, 0);
    build.ResultButton(3, ButtonGraphic, 15, 50, ButtonHitRect).SetClickCode(AnswerYes);
    build.FixedLabel(4, "は　い", 30, 50, AnswerTextSize);
    build.ResultButton(5, ButtonGraphic, 15, 75, ButtonHitRect).SetClickCode(AnswerNo);
    build.FixedLabel(6, "いいえ", 30, 75, AnswerTextSize);
}

void CYesNoDialog::Update(CSceneContext& context)
{
    switch (GetState()) {
    case AnswerYes:
        OnYes(context);
        SetState(AnswerNone);
        break;
    case AnswerNo:
        OnNo(context);
        SetState(AnswerNone);
        break;
    default:
        break;
    }
}

} // namespace QLN
