// Decoding through SDL_image, then a conversion to ARGB8888. A palette with a
// transparent index comes out with an alpha channel, as SDL_image reports it
// through the surface's colour key.
#include "platform/image_decoder.h"

#include <climits>
#include <cstring>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

namespace QLN {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHolder = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool SurfaceHasAlpha(SDL_Surface* surface)
{
    return surface->format->Amask != 0 || SDL_HasColorKey(surface);
}

} // namespace

bool DecodeImage(const void* data, size_t size, CFastPlane& out, uint32_t colorKey)
{
    if (!data || size == 0 || size > INT_MAX) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!stream) return false;
    SurfaceHolder decoded(IMG_Load_RW(stream, 1));
    if (!decoded) return false;
    bool hasAlpha = SurfaceHasAlpha(decoded.get());
    SurfaceHolder converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted || converted->w <= 0 || converted->h <= 0) return false;

    CFastPlane plane(converted->w, converted->h, hasAlpha);
    if (!hasAlpha) plane.SetColorKey(colorKey);
    for (int row = 0; row < converted->h; ++row) {
        const auto* source = static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(row) * converted->pitch;
        std::memcpy(plane.GetRow(row), source, static_cast<size_t>(converted->w) * 4);
    }
    out = std::move(plane);
    return true;
}

} // namespace QLN
