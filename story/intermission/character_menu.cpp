/*
 * Builds and runs the character menu. OnInit places the right-click catcher, the summary and
 * battle-status windows (linked into the intermission context for the pages to refresh), the step
 * buttons, the page switch and three tabs, then shows the status page. Buttons and tabs are given
 * click codes equal to the menu's states; Update acts on the current state once and sets it back
 * to idle. Reset closes the menu while no member is selected, otherwise puts the party cursor on
 * that member and resets every child. Step moves the cursor with wrap-around, writes the new
 * member into variable 0 and runs Reset.
 */
#include "story/intermission/character_menu.h"

#include <algorithm>

#include "framework/scene_manager.h"
#include "framework/widgets/button.h"
#include "framework/widgets/click_node.h"
#include "framework/widgets/state_switch.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/intermission_context.h"
#include "story/intermission/item_screen.h"
#include "story/intermission/party_battle_status_window.h"
#include "story/intermission/party_summary_window.h"
#include "story/intermission/status_screen.h"
#include "story/intermission/training_screen.h"

namespace QLN {
namespace {

constexpr int White = 0xFFFFFF;
constexpr int LabelSize = 12;
constexpr int TabGraphic = 14;
// The whole plate answers: the shared plate reaches past each tab's label.
constexpr RECT TabHitRect{0, 0, 94, 24};
constexpr int TabY = 191;
constexpr int TabLabelY = 196;
constexpr int SubPageX = 20;
constexpr int SubPageY = 189;
constexpr RECT StepHitRect{0, 0, 23, 27};

// The position of the id in the party list; -1 when it is not there.
int FindPartyPosition(const CIntermissionContext& party, int characterId)
{
    // A linear search; with a duplicate id the first position is taken.
    const auto found = std::find(party.partyList.begin(), party.partyList.end(), characterId);
    // For a list {4, 9, 2} and id 9 this gives 1.
    return found == party.partyList.end() ? -1 : static_cast<int>(found - party.partyList.begin());
}

} // namespace

void CIntermissionSubMenu::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CRightClickNode>(StateClose), RightClickKey);
    auto& summary = AddInitialisedWindow(build, std::make_unique<CPartySummaryWindow>(CPartySummaryWindow::ModeCharacterMenu),
                              SummaryKey, 20, 77, context);
    auto& battleStatus = AddInitialisedWindow(build, std::make_unique<CPartyBattleStatusWindow>(), BattleStatusKey, 363, 77, context);
    // Under any other context the windows are still built, only not linked.
    if (auto* party = dynamic_cast<CIntermissionContext*>(&context)) {
        party->summary = CSmartPointer<CUnitSummaryWindow>::Link(&summary);
        party->battleStatus = CSmartPointer<CBattleStatusWindow>::Link(&battleStatus);
    }
    build.ResultButton(PreviousKey, 15, 10, 109, StepHitRect).SetClickCode(StatePrevious);
    build.ResultButton(NextKey, 16, 608, 109, StepHitRect).SetClickCode(StateNext);
    build.Sprite(5, 244, SubPageX, SubPageY);
    // The pointer stays valid because the switch is owned as a child of this menu; AddPages
    // dereferences it, so it must be set first.
    pages_ = &build.Add(std::make_unique<CStateSwitch>(), PagesKey);
    AddPages(context);
    // Each tab's label takes the key one above the tab, which is why the tab keys are spaced by
    // two.
    build.ResultButton<CTabButton>(StatusTabKey, TabGraphic, 32, TabY, TabHitRect).SetClickCode(StateShowStatus);
    build.ColouredLabel(StatusTabKey + 1, "ステータス", 56, TabLabelY, LabelSize, White);
    build.ResultButton<CTabButton>(TrainingTabKey, TabGraphic, 128, TabY, TabHitRect).SetClickCode(StateShowTraining);
    build.ColouredLabel(TrainingTabKey + 1, "養成", 154, TabLabelY, LabelSize, White);
    build.ResultButton<CTabButton>(ItemsTabKey, TabGraphic, 224, TabY, TabHitRect).SetClickCode(StateShowItems);
    build.ColouredLabel(ItemsTabKey + 1, "アイテム", 249, TabLabelY, LabelSize, White);
    ShowPage(PageStatus, context);
}

void CIntermissionSubMenu::AddPages(CSceneContext& context)
{
    AddPage<CStatusScreen>(*pages_, PageStatus, 0, 0, context);
    AddPage<CTrainingScreen>(*pages_, PageTraining, SubPageX, SubPageY, context);
    AddPage<CItemScreen>(*pages_, PageItems, SubPageX, SubPageY, context);
}

void CIntermissionSubMenu::Reset(CSceneContext& context)
{
    const int selected = context.GetVariable(CIntermissionContext::VariableSelected);
    // With no member selected there is nothing to show, so the menu returns at once without
    // resetting its children.
    if (selected < 0) {
        GetManager()->Return();
        return;
    }
    // Stepping goes from the member shown, not from where the main menu's
    // walks left the cursor.
    auto* party = dynamic_cast<CIntermissionContext*>(&context);
    if (party) {
        const int position = FindPartyPosition(*party, selected);
        // A selected id outside the party list leaves the cursor where it was.
        if (position >= 0) party->partyCursor = position;
    }
    ResetChildren(context);
    // On the item page the item screen takes the right click.
    FindChild(RightClickKey)->SetActive(pages_->GetState() != PageItems);
    SetState(StateIdle);
}

void CIntermissionSubMenu::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateClose:
        // The right click is switched back on before leaving, whatever page was shown.
        FindChild(RightClickKey)->SetActive(true);
        GetManager()->Return();
        break;
    case StatePrevious: Step(-1, context); break;
    case StateNext: Step(+1, context); break;
    case StateShowStatus: ShowPage(PageStatus, context); break;
    case StateShowTraining: ShowPage(PageTraining, context); break;
    case StateShowItems: ShowPage(PageItems, context); break;
    default: break;
    }
    // Every case ends idle, so one click acts exactly once.
    SetState(StateIdle);
}

void CIntermissionSubMenu::ShowPage(int page, CSceneContext& context)
{
    FindChild(RightClickKey)->SetActive(page != PageItems);
    ShowTabOfPage(*this, {{StatusTabKey, PageStatus}, {TrainingTabKey, PageTraining}, {ItemsTabKey, PageItems}}, page);
    // Choosing the page already shown keeps its contents; the tab look and the right click are
    // still set above.
    if (pages_->GetState() == page) return;
    pages_->SetState(page);
    pages_->GetCurrentChild()->Reset(context);
}

void CIntermissionSubMenu::Step(int direction, CSceneContext& context)
{
    auto* party = dynamic_cast<CIntermissionContext*>(&context);
    if (!party || party->partyList.empty()) return;
    const int count = static_cast<int>(party->partyList.size());
    int& cursor = party->partyCursor;
    // A cursor outside the list restarts at an end: stepping forward gives 0, back gives the last
    // place.
    if (cursor < 0 || cursor >= count) cursor = direction > 0 ? 0 : count - 1;
    else cursor = (cursor + direction + count) % count;
    context.GetVariable(CIntermissionContext::VariableSelected) = party->partyList[cursor];
    // Reset re-reads every child for the new member and finds its position again, which is the
    // cursor just set.
    Reset(context);
}

} // namespace QLN
