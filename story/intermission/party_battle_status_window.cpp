/*
 * Reset copies the selected member's values into number and state children under the keys that the
 * header lists. Quickness and toughness come from CPartyStatus's getters, so training is included.
 * The kills emblem appears from EmblemKills on.
 */
#include "story/intermission/party_battle_status_window.h"

#include <algorithm>

#include "framework/windows/window_builder.h"
#include "story/intermission/intermission_context.h"

namespace QLN {
namespace {

constexpr int LastNature = 3;

} // namespace

void CPartyBattleStatusWindow::Reset(CSceneContext& context)
{
    auto* party = dynamic_cast<CIntermissionContext*>(&context);
    // A context that is not the intermission's acts like having no selected member.
    const CPartyMember* member = party ? party->GetSelectedMember() : nullptr;
    if (!member) return;
    const CPartyStatus& status = member->status;
    BuiltChild<CNumberNode>(*this, QuickKey).SetValue(status.GetQuick());
    BuiltChild<CNumberNode>(*this, ToughKey).SetValue(status.GetTough());
    BuiltChild<CNumberNode>(*this, MoveKey).SetValue(status.GetMove());
    BuiltChild<CNumberNode>(*this, JumpKey).SetValue(status.GetJump());
    // A nature outside the four marks shows the nearest one.
    BuiltChild<CNode>(*this, NatureKey).SetState(std::clamp(status.nature, 0, LastNature));
    BuiltChild<CNumberNode>(*this, PenaltyKey).SetValue(status.penalty);
    // The same 50-kill threshold as the main menu's kill count window.
    BuiltChild<CNode>(*this, EmblemKey).SetVisible(status.kills >= EmblemKills);
    BuiltChild<CNumberNode>(*this, KillsKey).SetValue(status.kills);
}

} // namespace QLN
