// Building and answering the save-or-load question.
#include "story/saves/save_load_choice_window.h"

#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

constexpr int ButtonGraphic = 43;
constexpr RECT ButtonHitRect{0, 0, 100, 23};
constexpr int AnswerTextSize = 16;
// The save screen's state once the question is answered.
constexpr int SceneChoiceAnswered = 7;

} // namespace

void CSaveLoadChoiceWindow::Build(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CRightClickNode>(StateRightClick), 0);
    build.Sprite(1, 253, 0, 0);
    build.ResultButton(2, ButtonGraphic, 15, 26, ButtonHitRect).SetClickCode(StateSave);
    build.FixedLabel(3, "セーブ", 30, 27, AnswerTextSize);
    build.ResultButton(4, ButtonGraphic, 15, 65, ButtonHitRect).SetClickCode(StateLoad);
    build.FixedLabel(5, "ロード", 30, 66, AnswerTextSize);
    SetActive(false);
    SetVisible(false);
}

void CSaveLoadChoiceWindow::Update(CSceneContext& context)
{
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
        return;
    }
    context.PushValue(answer);
    GetParent()->SetState(SceneChoiceAnswered);
    SetState(StateOpen);
}

} // namespace QLN
