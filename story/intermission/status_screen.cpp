/*
 * Builds the character menu's status screen: a CStateSwitch holding the party sheet and the weapon
 * page at the same spot, plus the tab buttons from BuildStatusTabs, whose codes become this node's
 * state. Update reads that state once, shows the chosen page with its tab pressed, and returns to
 * idle. Both pages find their data through the intermission context's selected member. OnInit
 * links them into the context so the training helpers can redraw them.
 */
#include "story/intermission/status_screen.h"

#include "framework/widgets/state_switch.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/intermission_context.h"
#include "tactics/status/status_tabs.h"

namespace QLN {
namespace {

constexpr int FirstTabKey = 1;
constexpr int PageX = 50;
constexpr int PageY = 238;

CPartyMember* FindSelectedMember(CSceneContext& context)
{
    auto* party = dynamic_cast<CIntermissionContext*>(&context);
    return party ? party->GetSelectedMember() : nullptr;
}

} // namespace

StatusSheetSubject CPartyStatusSheet::FindSubject(CSceneContext& context)
{
    const CPartyMember* member = FindSelectedMember(context);
    // With no selected member an empty subject is returned; otherwise the subject is the status
    // and its trained talents.
    if (!member) return {};
    return {&member->status, &member->status.trainedTalents};
}

const CUnitStatus* CPartyWeaponPage::FindShownStatus(CSceneContext& context)
{
    const CPartyMember* member = FindSelectedMember(context);
    return member ? &member->status : nullptr;
}

void CStatusScreen::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    // pages_ must be set before AddPage and ShowPage use it.
    pages_ = &build.Add(std::make_unique<CStateSwitch>(), KeyPages);
    sheet_ = &AddPage<CPartyStatusSheet>(*pages_, PageSheet, PageX, PageY, context);
    weaponPage_ = &AddPage<CPartyWeaponPage>(*pages_, PageWeapons, PageX, PageY, context);
    BuildStatusTabs(build, FirstTabKey, StateShowSheet, StateShowWeapons);
    ShowPage(PageSheet);
    if (auto* party = dynamic_cast<CIntermissionContext*>(&context)) {
        // Stored in the context so Training::RefreshSheet and RefreshWeaponPage can reach these
        // pages.
        party->statusSheet = CSmartPointer<CNode>::Link(sheet_);
        party->weaponPage = CSmartPointer<CNode>::Link(weaponPage_);
    }
}

void CStatusScreen::Reset(CSceneContext& context)
{
    ResetChildren(context);
    SetState(StateIdle);
}

void CStatusScreen::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateShowSheet: ShowPage(PageSheet); break;
    case StateShowWeapons: ShowPage(PageWeapons); break;
    default: break;
    }
    // Any state, whether a tab code or not, goes back to idle after one Update.
    SetState(StateIdle);
}

void CStatusScreen::ShowPage(int page)
{
    pages_->SetState(page);
    ShowStatusTab(*this, FirstTabKey, page);
}

} // namespace QLN
