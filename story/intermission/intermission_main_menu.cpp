// Building the main menu and acting on what its children report.
#include "story/intermission/intermission_main_menu.h"

#include "framework/scene_manager.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "story/intermission/intermission_menu_cache.h"
#include "story/intermission/intermission_scene.h"
#include "story/intermission/kill_count_window.h"
#include "story/intermission/party_list_window.h"
#include "story/intermission/party_summary_window.h"

namespace QLN {
namespace {

constexpr int White = 0xFFFFFF;
constexpr int LabelSize = 12;
constexpr int SmallButton = 14;

} // namespace

void CIntermissionMainMenu::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    AddInitialisedWindow(build, std::make_unique<CPartyListWindow>(), PartyListKey, 20, 78, context);
    AddInitialisedWindow(build, std::make_unique<CPartySummaryWindow>(CPartySummaryWindow::ModeMainMenu), SummaryKey, 20, 345,
              context);
    // The search button is switched off right after it is built, so StateSearch is never written
    // and Update has no case for it.
    build.ResultButton(SearchButtonKey, SmallButton, 363, 344, RECT{}).SetClickCode(StateSearch);
    FindChild(SearchButtonKey)->SetActive(false);
    build.ColouredLabel(SearchLabelKey, "検　索", 394, 348, LabelSize, White);
    // Each button answers on the whole of its plate and only there: データ's
    // reaches the plate of 次の話へ, which begins 6 right of its place.
    build.ResultButton(DataButtonKey, SmallButton, 440, 344, RECT{0, 0, 94, 24}).SetClickCode(StateData);
    build.ColouredLabel(DataLabelKey, "データ", 471, 348, LabelSize, White);
    build.ResultButton(NextButtonKey, 23, 528, 345, RECT{6, 0, 82, 49}).SetClickCode(StateNextChapter);
    // Unlike the other labels, this one is coloured and given its text by hand, and UpdateText
    // must run after SetText to show it.
    CTextLabel& next = build.Label(NextLabelKey, 538, 381);
    next.GetFont().SetColor(White);
    next.GetFont().SetText(Sjis("次の話へ"));
    next.UpdateText();
    // The kill count window sits under the button row, beside the title button.
    AddInitialisedWindow(build, std::make_unique<CKillCountWindow>(), KillCountKey, 365, 398, context);
    build.ResultButton(TitleButtonKey, SmallButton, 517, 413, RECT{0, 0, 88, 21}).SetClickCode(StateTitle);
    build.ColouredLabel(TitleLabelKey, "タイトルへ", 547, 418, LabelSize, White);
}

void CIntermissionMainMenu::Reset(CSceneContext& context)
{
    // Every child is read again and any pending state is dropped.
    ResetChildren(context);
    SetState(StateIdle);
}

void CIntermissionMainMenu::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateMemberPointed:
        // Pointing at a member only refreshes the summary; the party list has already written the
        // selection.
        FindChild(SummaryKey)->Reset(context);
        break;
    case StateMemberClicked:
        // The character menu is made and kept by the menu cache, so it opens with the page it last
        // showed.
        GetManager()->Call(CIntermissionMenuFactory::CharacterMenu, true);
        break;
    case StateNextChapter:
        // The result goes on this context's stack; the scene's Leave moves it to the outer context
        // before fading out.
        Leave(ResultNextChapter, context);
        break;
    case StateData:
        // Outside an intermission scene the data button does nothing.
        if (CIntermissionScene* scene = Scene()) scene->RequestSaveScreen();
        break;
    case StateTitle:
        Leave(ResultTitle, context);
        break;
    default:
        break;
    }
    SetState(StateIdle);
}

int CIntermissionMainMenu::OnResume(int returnedType, CSceneContext& context)
{
    // Returning from any other menu leaves the summary as it was.
    if (returnedType == CIntermissionMenuFactory::CharacterMenu) FindChild(SummaryKey)->Reset(context);
    return 0;
}

void CIntermissionMainMenu::Leave(int result, CSceneContext& context)
{
    // The request comes before the push; the scene reads the value only when it next updates.
    if (CIntermissionScene* scene = Scene()) scene->RequestLeave();
    context.PushValue(result);
}

CIntermissionScene* CIntermissionMainMenu::Scene() const
{
    // Null when the parent is not an intermission scene.
    return dynamic_cast<CIntermissionScene*>(GetParent().get());
}

} // namespace QLN
