// Decoding through SDL_image, then a conversion to ARGB8888. A palette with a
// transparent index comes out with an alpha channel, as SDL_image reports it
// through the surface's colour key. Only the formats whose header size is
// checked reach SDL_image: any other could still claim a size without bound.
#include "platform/image_decoder.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/image_header.h"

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

SDL_Surface* Decode(ImageFormat format, const void* data, size_t size)
{
    std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> stream(SDL_RWFromConstMem(data, static_cast<int>(size)), SDL_RWclose);
    if (!stream) return nullptr;
    switch (format) {
    case ImageFormat::Bmp: return IMG_LoadBMP_RW(stream.get());
    case ImageFormat::Png: return IMG_LoadPNG_RW(stream.get());
    case ImageFormat::Jpeg: return IMG_LoadJPG_RW(stream.get());
    case ImageFormat::Unknown: break;
    }
    return nullptr;
}

} // namespace

bool DecodeImage(const void* data, size_t size, CFastPlane& out, uint32_t colorKey, std::string* refusal)
{
    if (!data || size == 0 || size > INT_MAX) return false;
    const ImageHeader header = ReadImageHeader({static_cast<const uint8_t*>(data), size});
    if (header.format == ImageFormat::Unknown) return false;
    if (std::string reason = RefusalReason(header, size); !reason.empty()) {
        if (refusal) *refusal = std::move(reason);
        return false;
    }
    SurfaceHolder decoded(Decode(header.format, data, size));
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
