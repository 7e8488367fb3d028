/*
 * Builds and runs the objective window. BuildFrame lays out the click catcher, the frame sprite,
 * the chapter number, the bracketed title and three empty text switches under their keys, and
 * gives the bonus switch its own two lines under -1 and -2. OnInit opens the window, unlocks input
 * and sets each row's switch from its world variable, so BuildFrame must have run first. Update
 * waits until the click node sets StateClicked, then locks input again and returns to the calling
 * mode.
 */
#include "tactics/modes/objective_window.h"

#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/widgets/text_switch.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "database/scenario_list.h"
#include "tactics/world/system_variables.h"

namespace QLN::SLG {
namespace {

constexpr int FrameGraphic = 257;
constexpr int ChapterDigits = 225;
constexpr int BonusLineX = 28;
constexpr int BonusLineY = 327;

// Both bonus lines go to the same fixed position, one under each of the bonus switch's negative
// keys.
std::unique_ptr<CTextLabel> MakeBonusLine(const char* text)
{
    auto label = std::make_unique<CTextLabel>();
    label->GetFont().SetText(Sjis(text));
    label->UpdateText();
    label->SetPosition(BonusLineX, BonusLineY);
    return label;
}

} // namespace

void CObjectiveWindow::BuildFrame(CSceneContext& context)
{
    SetPosition(200, 30);
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CLeftClickNode>(StateClicked), ClickKey);
    build.Sprite(FrameKey, FrameGraphic, 0, 0);
    // Without a scenario the chapter shows 0 and the title shows only its brackets.
    const CSmartPointer<CScenario> scenario = context.GetScenario();
    const int chapter = scenario ? scenario->chapterNumber : 0;
    // A second digit would run into the frame's lettering.
    build.Number(ChapterKey, ChapterDigits, chapter < 9 ? 60 : 65, 34).SetValue(chapter);
    CTextLabel& title = build.Label(TitleKey, 43, 53);
    title.GetFont().SetText(Sjis("『") + (scenario ? scenario->title : std::string()) + Sjis("』"));
    title.UpdateText();
    build.Add(std::make_unique<CTextSwitch>(), VictoryKey);
    build.Add(std::make_unique<CTextSwitch>(), DefeatKey);
    CTextSwitch& bonus = build.Add(std::make_unique<CTextSwitch>(), BonusKey);
    bonus.AddChild(MakeBonusLine("なし"), BonusTaken);
    bonus.AddChild(MakeBonusLine("？？？"), BonusHidden);
}

void CObjectiveWindow::OnInit(CSceneContext& context)
{
    SetState(StateOpen);
    if (context.input != nullptr) context.input->SetLocked(false);
    // Each row shows the child its variable selects; for the bonus row, TakeTurnBonus sets the
    // variable to -1, which selects BonusTaken.
    BuiltChild<CTextSwitch>(*this, VictoryKey).SetState(context.ReadVariable(VarVictoryTextState));
    BuiltChild<CTextSwitch>(*this, DefeatKey).SetState(context.ReadVariable(VarDefeatTextState));
    BuiltChild<CTextSwitch>(*this, BonusKey).SetState(context.ReadVariable(VarBonusState));
}

void CObjectiveWindow::Update(CSceneContext& context)
{
    // Input stays locked on the way out; OnInit unlocks it at the next opening.
    if (GetState() != StateClicked) return;
    if (context.input != nullptr) context.input->SetLocked(true);
    GetManager()->Return();
}

} // namespace QLN::SLG
