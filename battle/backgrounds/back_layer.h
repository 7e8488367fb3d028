// The layers of a scrolling battle background. A layer is a row of one to
// three elements (tiles, tile groups or nested groups) that its kind's rule
// moves every update by the layer's speed at the shared velocity index; far
// layers move slowly and near ones fast. Positions are 16.16 fixed point.
#pragma once

#include <array>
#include <variant>

#include "battle/backgrounds/back_settings.h"
#include "battle/backgrounds/back_sprite_group.h"

namespace QLN::Battle {

// A layer's ten speeds, "RIGHT_10" down to "RIGHT_1", as exact 16.16 words.
using BackSpeedSet = std::array<int, 10>;

enum class BackLayerKind { Chain, Pair, AnchoredPair, Single };
enum class BackElementKind { Tiles, Groups, NestedGroups };

struct BackTileSpec {
    int graphic = 0;
    int x = 0;   // starting x in pixels
};

// One layer of a background as its table gives it. Every group layer has two
// elements built alike; bounds, spacing and starting x are in pixels, the
// anchored layer's threshold is raw 16.16.
struct BackLayerSpec {
    BackLayerKind kind = BackLayerKind::Single;
    int row = 0;
    BackSpeedSet speeds{};
    BackElementKind elements = BackElementKind::Tiles;
    int tileCount = 0;                 // tile layers: 1, 2 or 3
    std::array<BackTileSpec, 3> tiles{};
    BackGroupSpec group{};             // each group, or each nested group's short row
    BackGroupSpec longRow{};           // each nested group's long row
    int secondX = 0;                   // starting x of a group layer's element 1
    int spacing = 0;
    int lo = 0;
    int hi = 0;                        // the upper bound of element 0
    int hi1 = 0;                       // the upper bound of a pair layer's element 1
    int thresholdRaw = 0;
};

class CBackLayer : public CNode {
public:
    static constexpr int MaxElements = 3;

    // Builds the elements and links them to the layer, which stands at x 0
    // and y the layer's row.
    explicit CBackLayer(const BackLayerSpec& spec);

    // Update pass: Update when active. Draw pass: Draw when visible and the
    // backgrounds are drawing.
    void Dispatch(CSceneContext& context) override;
    // Element 0, 1, 2: a tile draws itself, a group dispatches its tiles.
    void Draw(CSceneContext& context) override;
    // The elements' graphics from the background's library, their layout and
    // starting positions.
    virtual void AttachGraphics(GUI::CGuiLibrary& library);

    int GetElementCount() const { return elementCount_; }
    CNode& GetElement(int index);

protected:
    const BackLayerSpec& Spec() const { return spec_; }
    int ElementX(int index) { return GetElement(index).GetX(); }
    void SetElementX(int index, int x) { GetElement(index).SetPosition(x, 0); }
    // The tile's sprite width in pixels; 0 for a group.
    int TileWidth(int index) const;
    // Element `index` moved by this frame's speed.
    int MovedX(int index);
    // At or past a bound the position jumps to the other bound.
    static int Wrap(int position, int lo, int hi);

private:
    using Element = std::variant<CFixedSpriteNode, CBackSpriteGroup, CBackNestedGroup>;

    BackLayerSpec spec_;
    std::array<int, BackVelocityCount> speeds_{};
    std::array<Element, MaxElements> elements_;
    int elementCount_ = 0;
};

// Tile 0 moves; tiles 1 and 2 follow edge to edge on the side that the sign
// of tile 0's x chooses.
class CBackChainLayer : public CBackLayer {
public:
    using CBackLayer::CBackLayer;
    void Update(CSceneContext& context) override;
};

// Both elements move; one that leaves its range is put one spacing beyond
// the other.
class CBackPairLayer : public CBackLayer {
public:
    using CBackLayer::CBackLayer;
    void Update(CSceneContext& context) override;
};

// Element 0 moves; element 1 stands one spacing left or right of it.
class CBackAnchoredPairLayer : public CBackLayer {
public:
    static constexpr int Hi = 640;
    using CBackLayer::CBackLayer;
    void Update(CSceneContext& context) override;
};

class CBackSingleLayer : public CBackLayer {
public:
    using CBackLayer::CBackLayer;
    void Update(CSceneContext& context) override;
};

} // namespace QLN::Battle
