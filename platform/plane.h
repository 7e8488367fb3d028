// A picture in our own memory: ARGB8888 pixels, row by row. The back buffer,
// every loaded image and every rendered text is one of these; the compositor
// draws them into each other and only the finished frame reaches the display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QLN {

class CFastPlane {
public:
    CFastPlane() = default;
    CFastPlane(int width, int height) { Resize(width, height); }

    void Resize(int width, int height);
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    bool IsEmpty() const { return width_ == 0 || height_ == 0; }

    uint32_t* GetPixels() { return pixels_.data(); }
    const uint32_t* GetPixels() const { return pixels_.data(); }
    uint32_t GetPixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void SetPixel(int x, int y, uint32_t argb) { pixels_[static_cast<size_t>(y) * width_ + x] = argb; }

    void Fill(uint32_t argb);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

} // namespace QLN
