/*
 * The party list shows the intermission party as figure cells on up to two pages. Reset clears
 * both pages and walks partyList with the context's shared cursor. It places each member's button
 * on page 0 for the first CellsPerPage slots and on page 1 after that. A cell's report is passed
 * on as the main menu's state.
 */
#include "story/intermission/party_list_window.h"

#include <algorithm>

#include "story/intermission/intermission_context.h"

namespace QLN {

void CPartyGridWindow::PlaceCell(int index, CNode& cell)
{
    // The third row has no end: a second page's cells from 18 on run on to
    // the right.
    const int row = std::min(index / CellsPerRow, 2);
    // Row 0 starts at x 80 and each later row shifts back by 385, which is half a cell right of
    // the row above. For example, index 7 lands at 185, 135, and index 20 at 710, 205.
    cell.SetPosition(80 + CellSpacing * index - 385 * row, 65 + CellSpacing * row);
}

void CPartyListWindow::Reset(CSceneContext& context)
{
    // Pages are cleared first, so a repeated Reset does not add the same buttons twice.
    ClearPages();
    auto* party = dynamic_cast<CIntermissionContext*>(&context);
    if (!party) return;
    bool secondPage = false;
    for (party->partyCursor = 0; party->partyCursor < static_cast<int>(party->partyList.size()); ++party->partyCursor) {
        CPartyMember* member = party->FindMember(party->partyList[party->partyCursor]);
        if (!member) continue;
        const int index = party->partyCursor;
        // This flag holds only for the last member listed; the next page is offered when that
        // member sits at CellsPerPage or later.
        secondPage = index >= CellsPerPage;
        CUnitListWindow* page = GetPage(secondPage ? 1 : 0);
        // A missing page ends the listing at once, without offering the next page.
        if (!page) return;
        // Slots follow the position in partyList, so a member that cannot be found leaves an empty
        // slot.
        page->AddCell(secondPage ? index - CellsPerPage : index, member->button);
        member->button.GetMarks().SetState(CUnitButton::MarkPartyPosition);
    }
    if (secondPage) OfferNextPage();
}

void CPartyListWindow::OnCellReport(int report, CSceneContext&)
{
    if (CNode* menu = GetParent().get()) menu->SetState(report);
}

} // namespace QLN
