#include "story/intermission/status_screen.h"

#include "framework/widgets/state_switch.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/intermission_context.h"

namespace QLN {
namespace {

constexpr int SeparatorGraphic = 73;
constexpr int SheetButtonGraphic = 74;
constexpr int WeaponButtonGraphic = 75;
constexpr int ButtonY = 199;
constexpr RECT ButtonHitRect{0, 0, 30, 40};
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
    pages_ = &build.Add(std::make_unique<CStateSwitch>(), KeyPages);
    sheet_ = &AddPage<CPartyStatusSheet>(*pages_, PageSheet, PageX, PageY, context);
    weaponPage_ = &AddPage<CPartyWeaponPage>(*pages_, PageWeapons, PageX, PageY, context);
    pages_->SetState(PageSheet);
    build.Sprite(1, SeparatorGraphic, 495, ButtonY);
    build.ResultButton(KeySheetButton, SheetButtonGraphic, 500, ButtonY, ButtonHitRect).SetClickCode(StateShowSheet);
    build.Sprite(3, SeparatorGraphic, 535, ButtonY);
    build.ResultButton(KeyWeaponButton, WeaponButtonGraphic, 540, ButtonY, ButtonHitRect).SetClickCode(StateShowWeapons);
    build.Sprite(5, SeparatorGraphic, 575, ButtonY);
    if (auto* party = dynamic_cast<CIntermissionContext*>(&context)) {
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
    case StateShowSheet: pages_->SetState(PageSheet); break;
    case StateShowWeapons: pages_->SetState(PageWeapons); break;
    default: break;
    }
    SetState(StateIdle);
}

} // namespace QLN
