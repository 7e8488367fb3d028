// CNumberNode: a number drawn from twelve sprites (digits 0 to 9, minus,
// plus), right-aligned at its x and bottom-aligned at its y. The digits are
// worked out each frame; nothing is cached.
#pragma once

#include <array>
#include <span>

#include "framework/draw/sprite_set.h"
#include "framework/node.h"

namespace QLN {

class CNumberNode : public CNode {
public:
    static constexpr int MinusSlot = 10;
    static constexpr int PlusSlot = 11;
    static constexpr int SlotCount = 12;

    int GetValue() const { return value_; }
    void SetValue(int value) { value_ = value; }
    bool IsPlusShown() const { return showPlus_; }
    void SetPlusShown(bool shown) { showPlus_ = shown; }
    // Slot d < 10 is the digit d. A digit's offsetX is how many pixels the
    // next, more significant digit overlaps it; offsetY is not used.
    std::span<Draw::CSprite, SlotCount> GetSprites() { return sprites_; }

    void Draw(CSceneContext& context) override;
    // The drawn digits less their overlaps, plus the sign; the tallest of them.
    void GetSize(int& width, int& height) override;
    void GetExtent(int& width, int& height) override { GetSize(width, height); }

private:
    // Calls visit(sprite, advance) for each slot drawn, from the right: the
    // least significant digit first, the sign (if any) last. `advance` is how
    // far the next slot's right edge lies left of this one's.
    template <typename Visit>
    void ForEachSlot(Visit&& visit) const;

    int value_ = 0;
    bool showPlus_ = false;
    std::array<Draw::CSprite, SlotCount> sprites_;
};

} // namespace QLN
