/*
 * Wraps the plane's pixels, without copying them, in an SDL surface of 32-bit ARGB rows and saves
 * it as PNG through SDL_image.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "platform/platform.h"

namespace QLN {

bool SaveScreenshot(const CFastPlane& plane, const std::string& path)
{
    if (plane.IsEmpty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(plane.GetPixels()), plane.GetWidth(), plane.GetHeight(), 32, plane.GetWidth() * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    // Only the surface is freed; its pixels stay the plane's.
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace QLN
