/*
 * Draws and measures a number node through the one walk in ForEachSlot, so the width it reports is
 * built from the same advances that place the drawn digits.
 */
#include "framework/draw/number_node.h"

#include <algorithm>
#include <cstdint>

#include "framework/draw/sprite_blit.h"

namespace QLN {

template <typename Visit>
void CNumberNode::ForEachSlot(Visit&& visit) const
{
    // 64 bits, so the most negative value has a magnitude too.
    int64_t remaining = value_;
    const bool negative = remaining < 0;
    if (negative) remaining = -remaining;
    // A do-while, so a value of 0 still draws the single digit 0.
    do {
        const Draw::CSprite& digit = sprites_[remaining % 10];
        // A digit 10 wide with offsetX 2 puts the next digit's right edge 8 pixels to the left, so
        // the two overlap by 2.
        visit(digit, int64_t{digit.GetWidth()} - digit.offsetX);
        remaining /= 10;
    } while (remaining != 0);
    if (negative || showPlus_) {
        const Draw::CSprite& sign = sprites_[negative ? MinusSlot : PlusSlot];
        // The sign is the last slot drawn, so its own offsetX has nothing to overlap and its full
        // width is used.
        visit(sign, int64_t{sign.GetWidth()});
    }
}

void CNumberNode::Draw(CSceneContext& context)
{
    CFastPlane* screen = GetScreen(context);
    if (!screen) return;
    const NodeTransform transform = GetTransform(true);
    int64_t right = transform.x;
    ForEachSlot([&](const Draw::CSprite& sprite, int64_t advance) {
        // Each sprite's right edge sits at `right` and its bottom at y. For -12 at x 100 with
        // digits 10 wide and offsetX 2, "2" covers 90 to 100, "1" covers 82 to 92, and the minus
        // ends at 84.
        BlitSprite(*screen, sprite, right - sprite.GetWidth(), int64_t{transform.y} - sprite.GetHeight(),
                   transform.alpha);
        right -= advance;
    });
}

void CNumberNode::GetSize(int& width, int& height)
{
    int64_t totalWidth = 0;
    int tallest = 0;
    ForEachSlot([&](const Draw::CSprite& sprite, int64_t advance) {
        totalWidth += advance;
        tallest = std::max(tallest, sprite.GetHeight());
    });
    // Summed in 64 bits, then saturated, so a long run of wide digits cannot wrap the int.
    width = SaturateToInt(totalWidth);
    height = tallest;
}

} // namespace QLN
