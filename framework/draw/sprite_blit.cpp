/*
 * Small helpers shared by the drawing elements, turning 64-bit positions and composed alpha into a
 * clipped blit.
 */
#include "framework/draw/sprite_blit.h"

#include <algorithm>

namespace QLN {

CFastPlane* GetScreen(CSceneContext& context) { return context.screen ? context.screen->get() : nullptr; }

uint8_t AlphaToRatio(int alpha) { return static_cast<uint8_t>(std::clamp(alpha, 0, 255)); }

int64_t RoundFixed(int64_t value, int64_t unit)
{
    const int64_t half = unit / 2;
    // Rounds the magnitude, then restores the sign: 384/256 gives 2 and -384/256 gives -2.
    return value < 0 ? -((-value + half) / unit) : (value + half) / unit;
}

void BlitSprite(CFastPlane& screen, const Draw::CSprite& sprite, int64_t x, int64_t y, int alpha)
{
    screen.BltAuto(sprite.plane.get(), SaturateToInt(x), SaturateToInt(y), AlphaToRatio(alpha), nullptr,
                   &sprite.rect);
}

} // namespace QLN
