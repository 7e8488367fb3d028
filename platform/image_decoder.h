// Turns the bytes of a BMP, PNG or JPEG file into a plane. A picture with an
// alpha channel draws with it; any other gets the colour key, matched
// exactly. The header's size is checked before anything is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/plane.h"

struct SDL_Surface;

namespace QLN {

// A picture decoded from a file's bytes but not yet made a plane. It no
// longer needs those bytes: a caller frees them first, so a large picture is
// never held as file, decoded copy and plane at once.
class CDecodedImage {
public:
    CDecodedImage();
    explicit CDecodedImage(SDL_Surface* surface);
    CDecodedImage(CDecodedImage&&) noexcept;
    CDecodedImage& operator=(CDecodedImage&&) noexcept;
    ~CDecodedImage();

    explicit operator bool() const { return surface_ != nullptr; }
    // Makes the plane (ARGB8888) and frees the decoded copy. False, with `out`
    // untouched, when nothing was decoded or the conversion fails.
    bool MoveTo(CFastPlane& out, uint32_t colorKey);

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
};

// Decodes `size` bytes at `data`; an empty result when the bytes are not a
// picture SDL_image can read, or when their header claims a size they cannot
// plausibly hold: then `refusal`, when given, tells why.
CDecodedImage DecodeImageBytes(const void* data, size_t size, std::string* refusal = nullptr);

// Both steps at once: false (and `out` untouched) when either fails.
bool DecodeImage(const void* data, size_t size, CFastPlane& out, uint32_t colorKey = CFastPlane::DefaultColorKey,
                 std::string* refusal = nullptr);

} // namespace QLN
