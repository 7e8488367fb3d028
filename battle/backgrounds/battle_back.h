// A scrolling battle background: its own screen layout and a fixed stack of
// layers built from a constant description, all held by value, so nothing is
// allocated once it is built.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <variant>

#include "battle/backgrounds/back_layer.h"
#include "framework/draw/gui_library.h"

namespace QLN::Battle {

inline constexpr int MaxBackLayers = 8;

class CBattleBack : public CNode {
public:
    // Every layer in drawing order, in either pass, whatever the
    // background's own flags say.
    void Dispatch(CSceneContext& context) override;
    // The scene's draw pass behind the fighters: the same as Dispatch.
    virtual void DrawBack(CSceneContext& context) { Dispatch(context); }
    // In front of the fighters: nothing.
    virtual void DrawFront(CSceneContext& context) {}

    int GetLayerCount() const { return layerCount_; }
    CBackLayer& GetLayer(int index) { return *layers_[index]; }

protected:
    // Builds the layers in drawing order, loads the layout that the
    // configuration names under `layoutKey`, then attaches the graphics.
    CBattleBack(std::span<const BackLayerSpec> layers, std::string_view layoutKey);

private:
    using LayerSlot =
        std::variant<std::monostate, CBackChainLayer, CBackPairLayer, CBackAnchoredPairLayer, CBackSingleLayer>;

    static CBackLayer& Build(LayerSlot& slot, const BackLayerSpec& spec);

    GUI::CGuiLibrary library_;
    std::array<LayerSlot, MaxBackLayers> slots_;
    std::array<CBackLayer*, MaxBackLayers> layers_{};
    int layerCount_ = 0;
};

} // namespace QLN::Battle
