// Filling a member's figure and reporting it to the party list.
#include "story/intermission/party_member_button.h"

#include "framework/config_table.h"
#include "story/intermission/intermission_context.h"
#include "tactics/lists/unit_list_window.h"

namespace QLN {

void CPartyMemberButton::Reset(CSceneContext& context)
{
    auto* party = dynamic_cast<CIntermissionContext*>(&context);
    CPartyMember* member = party ? party->FindMember(characterId) : nullptr;
    if (!member) return;
    // The old symbols are cleared before loading, so the figure reflects only the current map
    // symbol file.
    member->figureSymbols.Clear();
    LoadSymbolFile(member->figureSymbols, ConfigTable.GetFileNameById(member->status.mapSymbolId));
    SetFigureSprites(member->figureSymbols.GetSprites());
    const CPartyStatus& status = member->status;
    // The party position mark shows partyPosition as built: 1 upward for party members.
    SetMark(MarkPartyPosition, member->partyPosition);
    SetMark(MarkLevel, status.level);
    SetMark(MarkExperience, status.experience);
    SetMark(MarkHp, status.GetHp());
    SetMark(MarkEn, status.GetEn());
    SetMark(MarkSp, status.GetSp());
}

void CPartyMemberButton::OnEnter(CSceneContext& context)
{
    // The base button's handling runs first, then the list and the selected variable are updated.
    CButton::OnEnter(context);
    Report(CUnitListWindow::StateCellEntered, context);
}

void CPartyMemberButton::OnClick(CSceneContext& context)
{
    CButton::OnClick(context);
    Report(CUnitListWindow::StateCellClicked, context);
}

void CPartyMemberButton::Report(int listState, CSceneContext& context)
{
    // The list learns of the event only when the button has a parent. The selected variable is
    // written either way.
    if (CNode* list = GetParent().get()) list->SetState(listState);
    context.GetVariable(CIntermissionContext::VariableSelected) = characterId;
}

} // namespace QLN
