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

// Plain pixels convert straight into the plane. A palette or a colour key
// goes through SDL's surface conversion, which turns the key into alpha, and
// is copied from there.
bool ConvertInto(SDL_Surface* decoded, CFastPlane& plane)
{
    const Uint32 format = decoded->format->format;
    if (!SDL_ISPIXELFORMAT_INDEXED(format) && !SDL_HasColorKey(decoded))
        return SDL_ConvertPixels(decoded->w, decoded->h, format, decoded->pixels, decoded->pitch,
                                 SDL_PIXELFORMAT_ARGB8888, plane.GetPixels(), decoded->w * 4) == 0;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return false;
    for (int row = 0; row < converted->h; ++row) {
        const auto* source = static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(row) * converted->pitch;
        std::memcpy(plane.GetRow(row), source, static_cast<size_t>(converted->w) * 4);
    }
    SDL_FreeSurface(converted);
    return true;
}

} // namespace

void CDecodedImage::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

CDecodedImage::CDecodedImage() = default;
CDecodedImage::CDecodedImage(SDL_Surface* surface) : surface_(surface) {}
CDecodedImage::CDecodedImage(CDecodedImage&&) noexcept = default;
CDecodedImage& CDecodedImage::operator=(CDecodedImage&&) noexcept = default;
CDecodedImage::~CDecodedImage() = default;

bool CDecodedImage::MoveTo(CFastPlane& out, uint32_t colorKey)
{
    if (!surface_ || surface_->w <= 0 || surface_->h <= 0) return false;
    const bool hasAlpha = SurfaceHasAlpha(surface_.get());
    CFastPlane plane(surface_->w, surface_->h, hasAlpha);
    if (!ConvertInto(surface_.get(), plane)) return false;
    surface_.reset();
    if (!hasAlpha) plane.SetColorKey(colorKey);
    out = std::move(plane);
    return true;
}

CDecodedImage DecodeImageBytes(const void* data, size_t size, std::string* refusal)
{
    if (!data || size == 0 || size > INT_MAX) return {};
    const ImageHeader header = ReadImageHeader({static_cast<const uint8_t*>(data), size});
    if (header.format == ImageFormat::Unknown) return {};
    if (std::string reason = RefusalReason(header, size); !reason.empty()) {
        if (refusal) *refusal = std::move(reason);
        return {};
    }
    return CDecodedImage(Decode(header.format, data, size));
}

bool DecodeImage(const void* data, size_t size, CFastPlane& out, uint32_t colorKey, std::string* refusal)
{
    return DecodeImageBytes(data, size, refusal).MoveTo(out, colorKey);
}

} // namespace QLN
