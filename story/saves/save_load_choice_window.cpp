/*
 * The window's buttons and right-click node set only its own state. Update turns that state into
 * an answer, passes the answer to the parent scene, and goes back to StateOpen so the same answer
 * is not passed twice.
 */
#include "story/saves/save_load_choice_window.h"

#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

// The save screen's state once the question is answered.
constexpr int SceneChoiceAnswered = 7;

} // namespace

void CSaveLoadChoiceWindow::Build(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CRightClickNode>(StateRightClick), 0);
    build.Sprite(1, 253, 0, 0);
    build.AnswerButton(SaveButtonKey, 26, StateSave, "セーブ", 27);
    build.AnswerButton(LoadButtonKey, 65, StateLoad, "ロード", 66);
    SetActive(false);
    SetVisible(false);
}

void CSaveLoadChoiceWindow::Update(CSceneContext& context)
{
    // A right click leaves AnswerNone, which the scene treats as neither save nor load.
    int answer = AnswerNone;
    switch (GetState()) {
    case StateRightClick:
        break;
    case StateSave:
        answer = AnswerSave;
        break;
    case StateLoad:
        answer = AnswerLoad;
        break;
    default:
        // In StateOpen, or any unknown state, nothing has been answered, and nothing is pushed.
        return;
    }
    context.PushValue(answer);
    GetParent()->SetState(SceneChoiceAnswered);
    SetState(StateOpen);
}

} // namespace QLN
