// The adventure commands act on the adventure context's windows and on the
// campaign.
#include "story/adventure/adv_commands.h"

#include "database/game_database.h"
#include "story/adventure/adv_scene.h"

namespace QLN {

void CWindowCtrlCommand::Update(CSceneContext& context)
{
    const int side = TakeValue(context);
    EndTurn(context);
    auto* adventure = dynamic_cast<CAdvContext*>(&context);
    if (!adventure || (side != CMessageWindow::SideLeft && side != CMessageWindow::SideRight)) return;
    CMessageWindow* window = adventure->messageWindows[side].get();
    if (!window) return;
    switch (GetOperand()) {
    case Valid:
        window->SetActive(true);
        break;
    case Invalid:
        window->SetActive(false);
        break;
    case Visible:
        window->SetVisible(flag_);
        break;
    default:
        break;
    }
}

void CPartyCtrlCommand::Update(CSceneContext& context)
{
    std::set<int>& party = GetGameDatabase(context).campaign.party;
    if (GetOperand() == Clear) {
        party.clear();
        return;
    }
    // An empty stack ends the list too: an empty stack reads 0, a valid id.
    while (context.CountValues() > 0 && context.TopValue() >= 0) {
        const int id = TakeValue(context);
        if (GetOperand() == Add) {
            party.insert(id);
        } else {
            party.erase(id);
        }
    }
    context.PopValue();
}

void CSetNextScenarioCommand::Update(CSceneContext& context)
{
    GetGameDatabase(context).campaign.nextScenario = GetOperand();
}

} // namespace QLN
