/*
 * Draws each sprite element at its composed transform. The scaling elements round their 256ths
 * scale and 16.16 positions with RoundFixed, and every coordinate is saturated to int before the
 * blit.
 */
#include "framework/draw/sprite_node.h"

#include "framework/draw/sprite_blit.h"

namespace QLN {
namespace {

SIZE ScaledSize(const Draw::CSprite& sprite, const NodeTransform& transform)
{
    // Scale is in 256ths: a width of 40 at scale 384 gives 60.
    return {SaturateToInt(RoundFixed(int64_t{sprite.GetWidth()} * transform.scaleX, 256)),
            SaturateToInt(RoundFixed(int64_t{sprite.GetHeight()} * transform.scaleY, 256))};
}

} // namespace

void CSpriteNode::Draw(CSceneContext& context)
{
    CFastPlane* screen = GetScreen(context);
    if (!screen) return;
    const NodeTransform transform = GetTransform(true);
    // Only the position of the transform is used; scale and angle are ignored.
    BlitSprite(*screen, sprite_, int64_t{transform.x} - sprite_.offsetX, int64_t{transform.y} - sprite_.offsetY,
               transform.alpha);
}

void CSpriteNode::GetSize(int& width, int& height)
{
    // The unscaled rectangle, even for the subclasses; the stretched size comes from GetExtent.
    width = sprite_.GetWidth();
    height = sprite_.GetHeight();
}

void CSizeSpriteNode::Draw(CSceneContext& context)
{
    CFastPlane* screen = GetScreen(context);
    if (!screen) return;
    const Draw::CSprite& sprite = GetSprite();
    const NodeTransform transform = GetTransform(true);
    const SIZE size = ScaledSize(sprite, transform);
    // The offset is scaled too, so the anchor stays under the position: offsetX 8 at scale 512
    // moves the sprite 16 left.
    const int64_t x = transform.x - RoundFixed(int64_t{sprite.offsetX} * transform.scaleX, 256);
    const int64_t y = transform.y - RoundFixed(int64_t{sprite.offsetY} * transform.scaleY, 256);
    // A size of zero or less (a gauge scaled below zero) draws nothing.
    screen->BltAuto(sprite.plane.get(), SaturateToInt(x), SaturateToInt(y), AlphaToRatio(transform.alpha), &size,
                    &sprite.rect);
}

void CSizeSpriteNode::GetExtent(int& width, int& height)
{
    const SIZE size = ScaledSize(GetSprite(), GetTransform(true));
    width = size.cx;
    height = size.cy;
}

void CRotateSpriteNode::Draw(CSceneContext& context)
{
    CFastPlane* screen = GetScreen(context);
    if (!screen) return;
    const Draw::CSprite& sprite = GetSprite();
    const NodeTransform transform = GetTransform(true);
    const int64_t x = transform.x - RoundFixed(int64_t{sprite.offsetX} * transform.scaleX, 256);
    // The zoom is uniform, so scaleX scales both offsets.
    const int64_t y = transform.y - RoundFixed(int64_t{sprite.offsetY} * transform.scaleX, 256);
    constexpr int CentreOnPoint = 4;
    // scaleX in 256ths is multiplied by 256 for the call, so a scale of 256 is passed as 65536.
    screen->RotateZoomBlt(sprite.plane.get(), SaturateToInt(x), SaturateToInt(y), transform.angle,
                          SaturateToInt(int64_t{transform.scaleX} * 256), CentreOnPoint, &sprite.rect);
}

void CFixedSpriteNode::Draw(CSceneContext& context)
{
    CFastPlane* screen = GetScreen(context);
    if (!screen) return;
    const Draw::CSprite& sprite = GetSprite();
    const NodeTransform transform = GetTransform(true);
    // The 16.16 position is rounded to whole pixels before the pixel offset is subtracted: 0x18000
    // (1.5) gives 2.
    BlitSprite(*screen, sprite, RoundFixed(transform.x, 65536) - sprite.offsetX,
               RoundFixed(transform.y, 65536) - sprite.offsetY, transform.alpha);
}

} // namespace QLN
