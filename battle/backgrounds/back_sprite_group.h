// The tile groups of the scrolling backgrounds: a row of tiles laid out edge
// to edge with gaps, and the nested group of a short and a long row. Tiles
// are 16.16 sprites held by value, so a background allocates nothing once
// built.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "framework/draw/gui_library.h"
#include "framework/draw/sprite_node.h"

namespace QLN::Battle {

inline constexpr int MaxGroupTiles = 10;

// A group's tiles from left to right: the graphic of each and the gap in
// pixels before it (the first tile's gap is unused).
struct BackGroupSpec {
    int tileCount = 0;
    std::array<int, MaxGroupTiles> graphics{};
    std::array<int, MaxGroupTiles> gapsBefore{};
};

// Written as the row reads: graphic, gap, graphic, gap, ..., graphic.
constexpr BackGroupSpec Group(std::initializer_list<int> graphicsAndGaps)
{
    BackGroupSpec group;
    int position = 0;
    for (const int value : graphicsAndGaps) {
        if (position % 2 == 0)
            group.graphics[group.tileCount++] = value;
        else
            group.gapsBefore[group.tileCount] = value;
        ++position;
    }
    return group;
}

// A pixel count as 16.16.
constexpr int Fixed(int pixels) { return pixels * 65536; }

// A 16.16 position moved by a whole number of pixels, held to the int range
// (widths come from data files).
int AddPixels(int position, int64_t pixels);

class CBackSpriteGroup : public CNode {
public:
    // 2, 3, 4, 5 or 10 tiles, each linked to the group.
    explicit CBackSpriteGroup(int tileCount);

    // Tile k at the previous tile's x plus its width plus the gap before k.
    void AttachGraphics(GUI::CGuiLibrary& library, const BackGroupSpec& spec);
    // Forwards to each tile in order, in either pass.
    void Dispatch(CSceneContext& context) override;

    int GetTileCount() const { return tileCount_; }
    CFixedSpriteNode& GetTile(int index) { return tiles_[index]; }

private:
    std::array<CFixedSpriteNode, MaxGroupTiles> tiles_;
    int tileCount_;
};

// A 3-tile group at x 0 and a 10-tile group at x 485, moving as one element.
class CBackNestedGroup : public CNode {
public:
    static constexpr int LongRowX = 485;

    CBackNestedGroup();

    void AttachGraphics(GUI::CGuiLibrary& library, const BackGroupSpec& shortRow, const BackGroupSpec& longRow);
    void Dispatch(CSceneContext& context) override;

    CBackSpriteGroup& GetShortRow() { return shortRow_; }
    CBackSpriteGroup& GetLongRow() { return longRow_; }

private:
    CBackSpriteGroup shortRow_{3};
    CBackSpriteGroup longRow_{10};
};

} // namespace QLN::Battle
