// A picture in our own memory: ARGB8888 pixels, row by row. The back buffer,
// every loaded image and every rendered text is one of these; the compositor
// draws them into each other and only the finished frame reaches the display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/draw_types.h"
#include "platform/smart_pointer.h"

namespace QLN {

class CFastPlane {
public:
    // The colour key of every image without an alpha channel.
    static constexpr uint32_t DefaultColorKey = 0x00FF00;

    CFastPlane() = default;
    CFastPlane(int width, int height, bool hasAlpha = false) { Create(width, height, hasAlpha); }

    // Sizes the plane and fills it opaque black; a size of zero or less on
    // either side gives an empty plane. Keeps no colour key.
    void Create(int width, int height, bool hasAlpha = false);
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    bool IsEmpty() const { return width_ == 0 || height_ == 0; }

    // How the plane is drawn onto another: with its alpha channel when it has
    // one, else with its colour key (0x00RRGGBB, matched exactly) when set,
    // else opaque.
    bool HasAlpha() const { return hasAlpha_; }
    void SetHasAlpha(bool hasAlpha) { hasAlpha_ = hasAlpha; }
    const std::optional<uint32_t>& GetColorKey() const { return colorKey_; }
    void SetColorKey(uint32_t rgb) { colorKey_ = rgb & 0xFFFFFF; }

    uint32_t* GetPixels() { return pixels_.data(); }
    const uint32_t* GetPixels() const { return pixels_.data(); }
    uint32_t* GetRow(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* GetRow(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint32_t GetPixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void SetPixel(int x, int y, uint32_t argb) { pixels_[static_cast<size_t>(y) * width_ + x] = argb; }

    // Sets every pixel to a raw ARGB value.
    void Fill(uint32_t argb);
    // Sets every pixel to an opaque COLORREF colour.
    void Clear(COLORREF colour) { Fill(ColorRefToArgb(colour)); }

    // Draws `source` (or its `sourceRect`, clipped to it) with its top-left
    // corner at (x, y), stretched to `destinationSize` when given, blended by
    // `ratio` (255 opaque, 0 nothing). The destination stays opaque.
    // Returns 0 when something was drawn, 1 when nothing was.
    int BltAuto(const CFastPlane* source, int x, int y, uint8_t ratio = 255, const SIZE* destinationSize = nullptr,
                const RECT* sourceRect = nullptr);
    // Draws `source` (or its `sourceRect`) turned by `angle` (512 steps per
    // turn, clockwise on screen) and zoomed by `zoom` (16.16), with the middle
    // of the rectangle on (x, y). Every centre code places the middle there:
    // the game uses no other. Returns 0 when something was drawn, 1 when not.
    int RotateZoomBlt(const CFastPlane* source, int x, int y, int angle, int zoom, int centre,
                      const RECT* sourceRect = nullptr);

private:
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    std::optional<uint32_t> colorKey_;
    std::vector<uint32_t> pixels_;
};

using CPlane = CSmartPointer<CFastPlane>;

} // namespace QLN
