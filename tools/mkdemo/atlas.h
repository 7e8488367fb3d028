// Packs the sprites of a sheet onto its image files, row by row in shelves,
// and encodes each image in its format: BMP with the green key, YGA raw or
// YGA with LZSS.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_types.h"
#include "platform/plane.h"
#include "tools/mkdemo/sheet.h"

namespace QLN::DemoMaker {

struct PlacedSprite {
    std::string name;
    size_t image = 0;      // index into the sheet's images
    RECT rect;
    int offsetX = 0;
    int offsetY = 0;
};

class CAtlas {
public:
    explicit CAtlas(const Sheet& sheet) : sheet_(sheet), pending_(sheet.images.size()) {}

    // Queues a sprite for the image of that key; returns its index.
    size_t Add(const std::string& name, const std::string& imageKey, CFastPlane picture, int offsetX, int offsetY);
    // Places every queued sprite and draws the images.
    void Pack();

    const std::vector<PlacedSprite>& Sprites() const { return sprites_; }
    const CFastPlane& Image(size_t index) const { return images_[index]; }

private:
    const Sheet& sheet_;
    std::vector<PlacedSprite> sprites_;
    std::vector<std::vector<std::pair<size_t, CFastPlane>>> pending_;   // per image: sprite, picture
    std::vector<CFastPlane> images_;
};

// The bytes of an image file in the format.
std::vector<uint8_t> EncodeImage(const CFastPlane& picture, ImageFormat format);

} // namespace QLN::DemoMaker
