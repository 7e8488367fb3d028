// The objective window's frame and rows.
#include "tactics/lists/objective_window.h"

#include "database/scenario_list.h"
#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tactics/world/system_variables.h"

namespace QLN::SLG {
namespace {

// Numbers from 9 on sit further right (9 itself too).
constexpr int WideChapterFrom = 9;

} // namespace

void CObjectiveWindow::BuildFrame(CSceneContext& context)
{
    SetPosition(200, 30);
    CWindowBuilder build(*this, context);
    // A left click anywhere sets the clicked state, which Update turns into closing the window.
    AddChild(std::make_unique<CLeftClickNode>(StateClicked), 0);
    build.Sprite(1, 257, 0, 0);
    const CScenario* scenario = context.scenario.get();
    // Without a linked scenario, the window shows chapter 0 and an empty title between the
    // brackets.
    const int chapter = scenario ? scenario->chapterNumber : 0;
    // For example, chapter 8 is drawn at x 60 and chapter 12 at x 65.
    build.Number(ChapterKey, 225, chapter < WideChapterFrom ? 60 : 65, 34).SetValue(chapter);
    CTextLabel& title = build.Label(TitleKey, 43, 53);
    title.GetFont().SetText(Sjis("『") + (scenario ? scenario->title : std::string()) + Sjis("』"));
    title.UpdateText();
    // Each row is a text switch whose child keyed by a state is the text it shows. Only the bonus
    // row gets texts here; stage windows add the rest.
    for (int key : {VictoryKey, DefeatKey, BonusKey}) build.Add(std::make_unique<CTextSwitch>(), key);
    AddRowText(BonusKey, BonusNone, "なし", 28, 327);
    AddRowText(BonusKey, BonusHidden, "？？？", 28, 327);
}

CTextSwitch& CObjectiveWindow::GetRow(int key)
{
    return BuiltChild<CTextSwitch>(*this, key);
}

void CObjectiveWindow::AddRowText(int key, int state, const char* text, int x, int y)
{
    auto label = std::make_unique<CTextLabel>();
    label->SetPosition(x, y);
    label->GetFont().SetText(Sjis(text));
    label->UpdateText();
    // The text is keyed by its state, so setting the row to that state shows this text.
    GetRow(key).AddChild(std::move(label), state);
}

void CObjectiveWindow::OnInit(CSceneContext& context)
{
    const std::pair<int, int> rows[] = {
        {VictoryKey, VarVictoryTextState}, {DefeatKey, VarDefeatTextState}, {BonusKey, VarBonusState}};
    // A stage picks each row's text by setting the row's variable to the state of that text.
    for (const auto& [key, variable] : rows) GetRow(key).SetState(context.ReadVariable(variable));
    // Clears any click left over from an earlier opening.
    SetState(0);
    if (context.input != nullptr) context.input->SetLocked(false);
}

void CObjectiveWindow::Update(CSceneContext& context)
{
    if (GetState() != StateClicked) return;
    SetState(0);
    // Locks input again as the window returns to its caller, undoing the unlock in OnInit.
    if (context.input != nullptr) context.input->SetLocked(true);
    GetManager()->Return();
}

} // namespace QLN::SLG
