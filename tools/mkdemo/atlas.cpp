/*
 * Turns queued sprite pictures into packed sheet images, and turns pictures into image file bytes.
 * Add records each sprite with the index of its sheet image and queues its picture under that
 * image. Pack lays out each image's queue on shelves, writes each sprite's rectangle back into the
 * sprite list, and draws the pictures into one new image per sheet image, in the sheet's order.
 * Rectangles and images exist only once Pack has run.
 */
#include "tools/mkdemo/atlas.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "tools/mkdemo/painter.h"
#include "tools/pack/pack.h"

namespace QLN::DemoMaker {
namespace {

constexpr int SheetWidth = 1024;
constexpr int Gap = 1;   // between sprites, so no sampling reaches a neighbour
constexpr uint32_t GreenKey = CFastPlane::DefaultColorKey;

// Writes the value's low bytes, least significant first: 54 in 4 bytes gives 36 00 00 00.
void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int index = 0; index < bytes; ++index) out.push_back(static_cast<uint8_t>(value >> (8 * index)));
}

// A 24-bit bottom-up BMP: pixels at least half opaque keep their colour,
// the rest become the green key. Pure green in a picture would turn
// transparent, so it is nudged.
std::vector<uint8_t> EncodeBmp(const CFastPlane& picture)
{
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    // Each BMP row is padded to a multiple of four bytes: a width of 5 needs 15 bytes, which round
    // up to 16.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = static_cast<uint32_t>(rowSize) * height;
    std::vector<uint8_t> out = {'B', 'M'};
    // The 54 counts the 14-byte file header plus the 40-byte info header that come before the
    // pixels.
    PutLittle(out, 54 + pixelBytes, 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 54, 4);
    PutLittle(out, 40, 4);
    PutLittle(out, static_cast<uint32_t>(width), 4);
    // A positive height means rows are stored bottom-up, so the loop below starts at the last row.
    PutLittle(out, static_cast<uint32_t>(height), 4);
    PutLittle(out, 1, 2);
    PutLittle(out, 24, 2);
    PutLittle(out, 0, 4);
    PutLittle(out, pixelBytes, 4);
    PutLittle(out, 2835, 4);
    PutLittle(out, 2835, 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = picture.GetPixel(x, y);
            // Alpha is the top byte: 128 or more keeps the colour, anything less becomes the key.
            uint32_t rgb = (pixel >> 24) >= 128 ? pixel & 0xFFFFFF : GreenKey;
            if ((pixel >> 24) >= 128 && rgb == GreenKey) rgb = 0x00FE00;
            // Three little-endian bytes of 0xRRGGBB come out blue, green, red, which is BMP's
            // order.
            PutLittle(out, rgb, 3);
        }
        out.resize(rowStart + rowSize, 0);
    }
    return out;
}

std::vector<uint8_t> EncodeYga(const CFastPlane& picture, bool compress)
{
    // Rows go top-down, and each 32-bit pixel is written little-endian before PackYga is called.
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(picture.GetWidth()) * picture.GetHeight() * 4);
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x) PutLittle(pixels, picture.GetPixel(x, y), 4);
    return Pack::PackYga(static_cast<uint32_t>(picture.GetWidth()), static_cast<uint32_t>(picture.GetHeight()), pixels,
                         compress);
}

} // namespace

size_t CAtlas::Add(const std::string& name, const std::string& imageKey, CFastPlane picture, int offsetX, int offsetY)
{
    const SheetImage* image = sheet_.FindImage(imageKey);
    if (!image) throw std::runtime_error("unknown image " + imageKey);
    PlacedSprite sprite;
    sprite.name = name;
    // The index comes from pointer subtraction, so it holds only if FindImage points into
    // sheet_.images.
    sprite.image = static_cast<size_t>(image - sheet_.images.data());
    sprite.offsetX = offsetX;
    sprite.offsetY = offsetY;
    sprites_.push_back(sprite);
    pending_[sprite.image].emplace_back(sprites_.size() - 1, std::move(picture));
    // The returned index stays valid, since Pack sorts only the queues and never reorders
    // sprites_.
    return sprites_.size() - 1;
}

void CAtlas::Pack()
{
    images_.clear();
    for (auto& queued : pending_) {
        // Tallest first keeps the shelves full; sprite order in the files
        // stays the sheet's.
        std::stable_sort(queued.begin(), queued.end(),
                         [](const auto& a, const auto& b) { return a.second.GetHeight() > b.second.GetHeight(); });
        // A lone sprite gets an image exactly its width. Otherwise the width is 1024, widened to
        // the widest sprite so that each sprite fits on a shelf.
        const bool single = queued.size() == 1;
        int width = single ? queued[0].second.GetWidth() : SheetWidth;
        for (const auto& [index, picture] : queued) width = std::max(width, picture.GetWidth());
        int x = 0;
        int shelfTop = 0;
        int shelfHeight = 0;
        for (const auto& [index, picture] : queued) {
            // With width 1024, a 600-wide sprite followed by a 500-wide one would end at 1101, so
            // the second starts a new shelf at the first shelf's height plus the gap.
            if (x + picture.GetWidth() > width) {
                x = 0;
                shelfTop += shelfHeight + Gap;
                shelfHeight = 0;
            }
            sprites_[index].rect = {x, shelfTop, x + picture.GetWidth(), shelfTop + picture.GetHeight()};
            x += picture.GetWidth() + Gap;
            shelfHeight = std::max(shelfHeight, picture.GetHeight());
        }
        // The minimum of 1 gives an empty queue a 1×1 image.
        CFastPlane image = ClearPicture(std::max(1, width), std::max(1, shelfTop + shelfHeight));
        CPainter painter(image);
        for (const auto& [index, picture] : queued)
            for (int y = 0; y < picture.GetHeight(); ++y)
                for (int column = 0; column < picture.GetWidth(); ++column)
                    painter.Put(sprites_[index].rect.left + column, sprites_[index].rect.top + y, picture.GetPixel(column, y));
        images_.push_back(std::move(image));
    }
}

std::vector<uint8_t> EncodeImage(const CFastPlane& picture, ImageFormat format)
{
    switch (format) {
    case ImageFormat::Bmp: return EncodeBmp(picture);
    case ImageFormat::YgaRaw: return EncodeYga(picture, false);
    case ImageFormat::YgaLzss: return EncodeYga(picture, true);
    }
    return {};
}

} // namespace QLN::DemoMaker
