/*
 * Hosts the two side panels and one effect node per kind. Reset builds them once. OnInit pops the
 * kind the opener pushed and resets that node. Update waits until the node's Finish sets
 * FinishedState, then returns to the caller. Both update and draw passes go through DispatchParts,
 * panels before the current effect.
 */
#include "battle/effects/effect_player_mode.h"

#include <memory>

#include "battle/effects/battle_map_effect_node.h"
#include "battle/effects/clip_effect_nodes.h"
#include "battle/effects/restore_effect_nodes.h"
#include "framework/game_main.h"
#include "framework/scene_manager.h"

namespace QLN::Battle {
namespace {

// Panel positions indexed by side, 0 left and 1 right.
constexpr std::array<std::array<int, 2>, 2> PanelPlaces = {{{149, 170}, {321, 170}}};

// Any kind other than the first four makes an item node; Reset only asks for kinds 0 to 4.
std::unique_ptr<CEffectNode> MakeEffect(int kind)
{
    switch (kind) {
    case CEffectPlayerMode::KindExchange: return std::make_unique<CBattleMapEffectNode>();
    case CEffectPlayerMode::KindHeal: return std::make_unique<CHealEffectNode>();
    case CEffectPlayerMode::KindSupply: return std::make_unique<CSupplyEffectNode>();
    case CEffectPlayerMode::KindSpirit: return std::make_unique<CSpiritEffectNode>();
    default: return std::make_unique<CItemEffectNode>();
    }
}

} // namespace

void CEffectPlayerMode::Reset(CSceneContext& context)
{
    const auto self = CSmartPointer<CNode>::Link(this);
    EffectPanels links{};
    for (std::size_t side = 0; side < panels_.size(); ++side) {
        CEffectSidePanel& panel = panels_[side];
        panel.SetState(static_cast<int>(side));
        panel.SetPosition(PanelPlaces[side][0], PanelPlaces[side][1]);
        panel.OnInit(context);
        panel.SetParent(self);
        links[side] = &panel;
    }
    effects_.SetParent(self);
    // Each node is keyed by its kind, so OnInit's SetState(kind) selects it; Build runs after
    // AddChild, so the node's parent link is already set.
    for (int kind = KindExchange; kind <= KindItem; ++kind)
        effects_.AddChild(MakeEffect(kind), kind).Build(context, links);
}

void CEffectPlayerMode::OnInit(CSceneContext& context)
{
    const int kind = context.TopValue();
    context.PopValue();
    effects_.SetState(kind);
    CEffectNode* effect = effects_.GetCurrentChild();
    if (effect != nullptr) effect->Reset(context);
    // A kind with no node is marked finished here, so the next Update returns at once.
    SetState(effect != nullptr ? StatePlaying : StateFinished);
    if (context.game) context.game->ApplyFrameSkipSetting();
}

void CEffectPlayerMode::Update(CSceneContext& context)
{
    // Nothing happens while playing; the state goes back to StatePlaying so the next opening
    // starts clean.
    if (GetState() != StateFinished) return;
    SetState(StatePlaying);
    GetManager()->Return();
    if (context.game) context.game->AllowFrameSkip();
}

void CEffectPlayerMode::UpdateChildren(CSceneContext& context) { DispatchParts(context); }

void CEffectPlayerMode::DrawChildren(CSceneContext& context) { DispatchParts(context); }

void CEffectPlayerMode::DispatchParts(CSceneContext& context)
{
    for (CEffectSidePanel& panel : panels_) panel.Dispatch(context);
    effects_.Dispatch(context);
}

} // namespace QLN::Battle
