/*
 * Places group tiles edge to edge in 16.16 fixed point from their sprite widths and forwards each
 * pass to the first tileCount_ tiles. The nested group offsets its long row and forwards to both
 * rows in turn.
 */
#include "battle/backgrounds/back_sprite_group.h"

#include <algorithm>

namespace QLN::Battle {

// Widened to 64 bits before scaling by 65536, so 100 pixels from 0 give 6553600 with no int
// overflow on the way.
int AddPixels(int position, int64_t pixels) { return SaturateToInt(int64_t{position} + pixels * 65536); }

// All ten tiles get the parent link, even those past the clamped count.
CBackSpriteGroup::CBackSpriteGroup(int tileCount) : tileCount_(std::clamp(tileCount, 0, MaxGroupTiles))
{
    for (CFixedSpriteNode& tile : tiles_) tile.SetParent(CSmartPointer<CNode>::Link(this));
}

void CBackSpriteGroup::AttachGraphics(GUI::CGuiLibrary& library, const BackGroupSpec& spec)
{
    int x = 0;
    for (int k = 0; k < tileCount_; ++k) {
        // Sprite widths 200 and 150 with gaps 80 and 10 put tile 1 at 280 pixels and tile 2 at
        // 440.
        if (k > 0) x = AddPixels(AddPixels(x, tiles_[k - 1].GetSprite().GetWidth()), spec.gapsBefore[k]);
        library.AttachSprite(tiles_[k], spec.graphics[k], 0, 0);
        tiles_[k].SetPosition(x, 0);
    }
}

void CBackSpriteGroup::Dispatch(CSceneContext& context)
{
    for (int k = 0; k < tileCount_; ++k) tiles_[k].Dispatch(context);
}

CBackNestedGroup::CBackNestedGroup()
{
    shortRow_.SetParent(CSmartPointer<CNode>::Link(this));
    longRow_.SetParent(CSmartPointer<CNode>::Link(this));
    longRow_.SetPosition(Fixed(LongRowX), 0);
}

void CBackNestedGroup::AttachGraphics(GUI::CGuiLibrary& library, const BackGroupSpec& shortRow,
                                      const BackGroupSpec& longRow)
{
    shortRow_.AttachGraphics(library, shortRow);
    longRow_.AttachGraphics(library, longRow);
}

void CBackNestedGroup::Dispatch(CSceneContext& context)
{
    shortRow_.Dispatch(context);
    longRow_.Dispatch(context);
}

} // namespace QLN::Battle
