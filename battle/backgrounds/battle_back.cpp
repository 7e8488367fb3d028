/*
 * Builds each layer in place in its variant slot from its spec, loads the named layout, then
 * attaches every layer's graphics from that layout, and dispatches the layers in table order.
 * Specs beyond MaxBackLayers are dropped.
 */
#include "battle/backgrounds/battle_back.h"

#include <algorithm>
#include <string>

#include "framework/config_table.h"

namespace QLN::Battle {

CBattleBack::CBattleBack(std::span<const BackLayerSpec> layers, std::string_view layoutKey)
    : layerCount_(static_cast<int>(std::min<size_t>(layers.size(), MaxBackLayers)))
{
    for (int k = 0; k < layerCount_; ++k) layers_[k] = &Build(slots_[k], layers[k]);
    // The layout loads between building and attaching, because attaching reads library_.
    GUI::LoadGuiFile(library_, ConfigTable.GetFileName(layoutKey));
    for (int k = 0; k < layerCount_; ++k) layers_[k]->AttachGraphics(library_);
}

CBackLayer& CBattleBack::Build(LayerSlot& slot, const BackLayerSpec& spec)
{
    switch (spec.kind) {
    case BackLayerKind::Chain: return slot.emplace<CBackChainLayer>(spec);
    case BackLayerKind::Pair: return slot.emplace<CBackPairLayer>(spec);
    case BackLayerKind::AnchoredPair: return slot.emplace<CBackAnchoredPairLayer>(spec);
    case BackLayerKind::Single: break;
    }
    // Single leaves the switch and lands on this default.
    return slot.emplace<CBackSingleLayer>(spec);
}

void CBattleBack::Dispatch(CSceneContext& context)
{
    for (int k = 0; k < layerCount_; ++k) layers_[k]->Dispatch(context);
}

} // namespace QLN::Battle
