// What every drawing element shares: the pass's screen plane, the ratio
// made from a composed alpha, fixed-point rounding, and a sprite's blit.
// Positions and sizes come from data and from composed transforms, so they
// are worked out in 64 bits and saturated before the blit clips them.
#pragma once

#include <cstdint>

#include "framework/draw/sprite_set.h"
#include "framework/node.h"
#include "framework/scene_context.h"

namespace QLN {

// The screen plane of the pass; null when the context has none.
CFastPlane* GetScreen(CSceneContext& context);
// The blit ratio of a composed alpha, clamped to 0..255 (an alpha above 255
// would otherwise wrap round to nearly transparent).
uint8_t AlphaToRatio(int alpha);
// `value` divided by `unit` (256 or 65536), halves away from zero.
int64_t RoundFixed(int64_t value, int64_t unit);
// The sprite's rectangle with its top-left corner at (x, y); subtracting the
// offset is the caller's.
void BlitSprite(CFastPlane& screen, const Draw::CSprite& sprite, int64_t x, int64_t y, int alpha);

} // namespace QLN
