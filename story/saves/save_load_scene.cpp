/*
 * Runs the save-load screen as a state machine. The child nodes (slot pages, page buttons,
 * right-click node, choice and notice windows) only set the scene's state, and Update hands each
 * state to a handler that acts and usually returns to StateIdle. The screen context's variables
 * carry the mode, the chosen slot and the scene to jump to. Values pushed on the calling context
 * tell the opener the outcome. Saving writes the campaign and rescans. Loading replaces the
 * database's campaign and then fades out, in load-only mode to the scenario scene, otherwise back
 * to the intermission.
 */
#include "story/saves/save_load_scene.h"

#include "database/campaign_log_values.h"
#include "database/game_database.h"
#include "framework/campaign_log.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/scene_factory.h"
#include "framework/sound/bgm_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/windows/notice_window.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "story/saves/save_detail_panel.h"
#include "story/saves/save_file.h"
#include "story/saves/save_load_choice_window.h"
#include "story/saves/save_slot_page.h"
#include "story/scenario_scene.h"

namespace QLN {
namespace {

constexpr RECT PageButtonHitRect{0, 0, 16, 27};
constexpr int NoScene = -1;
// What a load from the intermission hands back to it.
constexpr int IntermissionLoaded = 0;
constexpr int IntermissionCancelled = -1;

} // namespace

CSaveLoadScene::CSaveLoadScene() : CScene(std::make_unique<CSaveLoadContext>()) {}

void CSaveLoadScene::OnInit(CSceneContext& context)
{
    InheritContext(context);
    CSaveLoadContext& screen = Screen();
    screen.ScanSaveFiles(GetGameDatabase(screen));
    // The opener's pushed value is read and popped from the calling context: 0 gives load-only,
    // and any other value gives save-and-load.
    screen.GetVariable(CSaveLoadContext::VariableMode) = context.TopValue() == 0 ? ModeLoadOnly : ModeSaveAndLoad;
    context.PopValue();
    screen.GetVariable(CSaveLoadContext::VariableSlot) = -1;
    screen.GetVariable(CSaveLoadContext::VariableNextScene) = NoScene;
    Build();
    ResetChildren(screen);

    // Opened in save-and-load mode, the screen is usable at once, with no fade and no change of
    // music.
    if (Variable(CSaveLoadContext::VariableMode) == ModeSaveAndLoad) {
        context.input->SetLocked(false);
        SetControlsActive(true);
        SetState(StateIdle);
        return;
    }
    // Nothing reacts until the screen has faded in.
    context.input->SetLocked(true);
    // In load-only mode the screen fades in with the STATUS music while input is locked and the
    // controls are off; WaitForFade unlocks them when the fade ends.
    context.game->GetFadeLayer()->FadeIn(FadeFrames);
    context.music->SelectByName("STATUS");
    context.music->FadeIn(FadeFrames);
    SetControlsActive(false);
    SetState(StateWaitFade);
}

void CSaveLoadScene::Build()
{
    CSceneContext& context = GetContext();
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CRightClickNode>(StateCancel), RightClickKey);
    build.Sprite(BackgroundKey, 282, 0, 0);
    build.Sprite(ListFrameKey, 251, 20, 40);
    build.Sprite(HeadingKey, 166, 30, 33);
    CStateSwitch& pages = build.Add(std::make_unique<CStateSwitch>(), PagesKey);
    for (int page = 0; page < PageCount; ++page) {
        auto slots = std::make_unique<CSaveSlotPage>(page, context);
        slots->SetPosition(20, 40);
        pages.AddChild(std::move(slots), page);
    }
    build.ResultButton(PreviousPageKey, 17, 10, 190, PageButtonHitRect).SetClickCode(StatePreviousPage);
    build.ResultButton(NextPageKey, 18, 608, 190, PageButtonHitRect).SetClickCode(StateNextPage);
    auto detail = std::make_unique<CSaveDetailPanel>();
    detail->SetPosition(20, 365);
    build.Add(std::move(detail), DetailKey).Build(context);
    auto choice = std::make_unique<CSaveLoadChoiceWindow>();
    choice->SetPosition(250, 170);
    build.Add(std::move(choice), ChoiceKey).Build(context);
    auto notice = std::make_unique<CNoticeWindow>();
    notice->SetPosition(CNoticeWindow::DefaultX, CNoticeWindow::DefaultY);
    build.Add(std::move(notice), NoticeKey).Build(context);
}

void CSaveLoadScene::Reset(CSceneContext&)
{
    CSaveLoadContext& screen = Screen();
    screen.ScanSaveFiles(GetGameDatabase(screen));
    screen.GetVariable(CSaveLoadContext::VariableSlot) = -1;
    ResetChildren(screen);
    SetState(StateIdle);
}

void CSaveLoadScene::SetControlsActive(bool active)
{
    // FindChild's result is used without a check, so Build must already have added all four keys.
    for (int key : {RightClickKey, PagesKey, PreviousPageKey, NextPageKey}) FindChild(key)->SetActive(active);
}

void CSaveLoadScene::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateWaitFade:
        WaitForFade(context);
        break;
    case StateCancel:
        Cancel(context);
        break;
    case StateShowDetails:
        // The panel is reset with the screen context, where a slot item has just stored the
        // hovered number in variable 1.
        FindChild(DetailKey)->Reset(GetContext());
        SetState(StateIdle);
        break;
    case StateSlotChosen:
        ChooseSlot(context);
        break;
    case StatePreviousPage:
        TurnPage(-1);
        break;
    case StateNextPage:
        TurnPage(1);
        break;
    case StateChoiceAnswered:
        AnswerChoice(context);
        break;
    case StateWaitFadeThenReturn:
        // The scene returns only once the fade has finished, so the intermission receives the
        // loaded campaign and the pushed value together.
        if (!context.game->GetFadeLayer()->IsFading()) GetManager()->Return();
        break;
    case StateNoticeClosed:
        SetControlsActive(true);
        SetState(StateIdle);
        break;
    default:
        break;
    }
}

void CSaveLoadScene::WaitForFade(CSceneContext& context)
{
    if (context.game->GetFadeLayer()->IsFading()) return;
    SetState(StateIdle);
    const int nextScene = Variable(CSaveLoadContext::VariableNextScene);
    // Cancel and a load-only load set the next scene before fading out, so this jump ends those
    // fades. With NoScene the fade was the opening fade-in, and the screen is unlocked instead.
    if (nextScene >= 0) {
        GetManager()->Jump(nextScene);
        return;
    }
    context.input->SetCursorVisible(true);
    context.input->SetLocked(false);
    SetControlsActive(true);
}

void CSaveLoadScene::Cancel(CSceneContext& context)
{
    if (Variable(CSaveLoadContext::VariableMode) == ModeSaveAndLoad) {
        // Cancelling in save-and-load mode pushes -1 and returns at once, without a fade.
        context.PushValue(IntermissionCancelled);
        GetManager()->Return();
        SetState(StateIdle);
        return;
    }
    // Cancelling in load-only mode fades out to the title scene, and WaitForFade makes the jump.
    GetContext().GetVariable(CSaveLoadContext::VariableNextScene) = SceneTitle;
    context.input->SetCursorVisible(false);
    context.input->SetLocked(true);
    context.game->GetFadeLayer()->FadeOut(FadeFrames);
    SetState(StateWaitFade);
}

bool CSaveLoadScene::IsOccupied(int number)
{
    const CSaveLoadContext& screen = Screen();
    // A damaged slot counts as occupied: saving over it asks first, and loading it shows the
    // failure notice.
    return screen.FindSummary(number) || screen.IsDamaged(number);
}

void CSaveLoadScene::ChooseSlot(CSceneContext& context)
{
    const int number = Variable(CSaveLoadContext::VariableSlot);
    SetState(StateIdle);
    if (Variable(CSaveLoadContext::VariableMode) == ModeLoadOnly) {
        // An empty slot does nothing; one that was listed but cannot be read is told.
        if (!IsOccupied(number) || !Load()) return;
        // ModeLoadedGame is pushed on the calling context before the jump to the scenario scene.
        context.PushValue(CScenarioScene::ModeLoadedGame);
        GetContext().GetVariable(CSaveLoadContext::VariableNextScene) = SceneScenario;
        FadeOut(context);
        SetState(StateWaitFade);
        return;
    }
    // In save-and-load mode an empty slot is written without asking.
    if (!IsOccupied(number)) {
        Save();
        return;
    }
    // For an occupied slot the controls stay off while the question is open. StateChoiceOpen has
    // no handler, so the scene waits until the window sets state 7.
    SetControlsActive(false);
    CNode& choice = *FindChild(ChoiceKey);
    choice.SetActive(true);
    choice.SetVisible(true);
    choice.SetState(CSaveLoadChoiceWindow::StateOpen);
    SetState(StateChoiceOpen);
}

void CSaveLoadScene::AnswerChoice(CSceneContext& context)
{
    CNode& choice = *FindChild(ChoiceKey);
    choice.SetActive(false);
    choice.SetVisible(false);
    // The answer is taken from the screen context and popped, which leaves the stack as it was
    // before the question.
    const int answer = GetContext().TopValue();
    GetContext().PopValue();
    // The controls come back before the answer is acted on; ShowNotice and a successful load turn
    // them off again.
    SetControlsActive(true);
    SetState(StateIdle);
    if (answer == CSaveLoadChoiceWindow::AnswerSave) {
        Save();
    } else if (answer == CSaveLoadChoiceWindow::AnswerLoad && Load()) {
        SetControlsActive(false);
        FadeOut(context);
        // The 0 pushed here is for the intermission, which this scene returns to after the fade.
        context.PushValue(IntermissionLoaded);
        SetState(StateWaitFadeThenReturn);
    }
}

void CSaveLoadScene::TurnPage(int step)
{
    CNode& pages = *FindChild(PagesKey);
    // Adding PageCount before the modulo keeps the page non-negative: from page 0, a step of -1
    // gives (0 - 1 + 10) % 10 = 9.
    pages.SetState((pages.GetState() + step + PageCount) % PageCount);
    SetState(StateIdle);
}

void CSaveLoadScene::Save()
{
    CGameDatabase& database = GetGameDatabase(GetContext());
    const int slot = Variable(CSaveLoadContext::VariableSlot);
    const bool written = WriteSaveFile(database.campaign, slot) == WriteResult::Written;
    if (written) LogSaveFile("save", slot, database.campaign);
    // The folder is rescanned whether or not the write succeeded, so the list matches what is on
    // disk.
    Reset(GetContext());
    if (!written) ShowNotice("セーブに失敗しました");
}

bool CSaveLoadScene::Load()
{
    const int number = Variable(CSaveLoadContext::VariableSlot);
    CGameDatabase& database = GetGameDatabase(GetContext());
    // ReadSaveFile replaces the database's campaign only on Loaded, so a failed read keeps the
    // current campaign in play.
    if (ReadSaveFile(number, database) == SaveReadResult::Loaded) {
        LogSaveFile("load", number, database.campaign);
        return true;
    }
    ShowNotice("このセーブデータは読み込めません");
    return false;
}

void CSaveLoadScene::LogSaveFile(const char* what, int slot, CCampaign& campaign)
{
    // The line reads, for example, "save 7 " followed by the CRC of the campaign's stored bytes;
    // nothing is computed while the log is off.
    if (IsCampaignLogOn())
        LogCampaign(std::string(what) + " " + std::to_string(slot) + " " + CrcValue(StoreCampaignBytes(campaign)));
}

void CSaveLoadScene::FadeOut(CSceneContext& context)
{
    context.input->SetCursorVisible(false);
    context.input->SetLocked(true);
    SetControlsActive(false);
    context.game->GetFadeLayer()->FadeOut(FadeFrames);
    context.music->FadeOut(FadeFrames);
}

void CSaveLoadScene::ShowNotice(const char* text)
{
    SetControlsActive(false);
    // The notice window reports that it has closed by setting StateNoticeClosed, which turns the
    // controls back on.
    static_cast<CNoticeWindow&>(*FindChild(NoticeKey)).Show(Sjis(text), StateNoticeClosed);
    SetState(StateIdle);
}

} // namespace QLN
