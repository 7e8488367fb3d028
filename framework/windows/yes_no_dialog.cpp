/*
 * Builds the dialog's children through a window builder, and on each update runs the hook for a
 * recorded answer once before clearing it.
 */
#include "framework/windows/yes_no_dialog.h"

#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"

namespace QLN {

void CYesNoDialog::Build(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    // Key 0 holds a right-click node that records AnswerNo, so a right click anywhere reaches the
    // same OnNo as the no button.
    build.Add(std::make_unique<CRightClickNode>(AnswerNo), 0);
    build.Sprite(1, 253, 0, 0);
    build.AnswerButton(YesKey, 50, AnswerYes, "は　い", 50);
    build.AnswerButton(NoKey, 75, AnswerNo, "いいえ", 75);
}

void CYesNoDialog::Update(CSceneContext& context)
{
    switch (GetState()) {
    case AnswerYes:
        OnYes(context);
        // Going back to AnswerNone keeps the hook from running again on later updates while the
        // dialog stays built.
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
