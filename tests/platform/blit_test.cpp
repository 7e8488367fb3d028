// The compositor's arithmetic and geometry: colour key, alpha and ratio
// blends per pixel, then clipping, stretching and source rectangles.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/plane.h"

namespace QLN {
namespace {

// How a source plane is made: plain, with the default colour key set, or with an alpha channel.
enum class Kind { Opaque, Keyed, Alpha };

// Every pixel gets the same argb value, so one source value decides the blend for the whole plane.
CFastPlane MakeSource(int width, int height, Kind kind, uint32_t argb)
{
    CFastPlane plane(width, height, kind == Kind::Alpha);
    if (kind == Kind::Keyed) plane.SetColorKey(CFastPlane::DefaultColorKey);
    plane.Fill(argb);
    return plane;
}

// Widths 9 and 3 reach both the four-pixel path and the pixel-by-pixel rest.
constexpr int RowWidths[] = {9, 3};

// One source colour blitted at one ratio over one destination colour; every destination pixel must
// become expected.
struct PixelCase {
    const char* name;
    Kind kind;
    uint32_t source;
    uint8_t ratio;
    uint32_t destination;
    uint32_t expected;
};

// Worked rounding: key plane at ratio 128 gives red (255*128+127)/255 = 128 and blue
// (255*127+127)/255 = 127. A fade at ratio 1 gives (255*254+127)/255 = 254. Alpha 0x80 at ratio
// 128 gives a weight of 64 and 0x40, and alpha 1 at ratio 127 gives a weight of (127+127)/255 = 0,
// so nothing changes.
const PixelCase PixelCases[] = {
    {"key plane copies a non-key pixel", Kind::Keyed, 0xFF123456, 255, 0xFF000000, 0xFF123456},
    {"key plane skips the key", Kind::Keyed, 0xFF00FF00, 255, 0xFF0000FF, 0xFF0000FF},
    {"key matches exactly, not nearly", Kind::Keyed, 0xFF00FF01, 255, 0xFF0000FF, 0xFF00FF01},
    {"key ignores the alpha byte", Kind::Keyed, 0x0000FF00, 255, 0xFF0000FF, 0xFF0000FF},
    {"key plane with ratio 128 blends", Kind::Keyed, 0xFFFF0000, 128, 0xFF0000FF, 0xFF80007F},
    {"key plane with ratio still skips the key", Kind::Keyed, 0xFF00FF00, 128, 0xFF0000FF, 0xFF0000FF},
    {"plane without key or alpha copies", Kind::Opaque, 0x0000FF00, 255, 0xFF0000FF, 0xFF00FF00},
    {"plane without key blends every pixel", Kind::Opaque, 0xFF00FF00, 128, 0xFF000000, 0xFF008000},
    {"fade plane at ratio 1", Kind::Opaque, 0xFF000000, 1, 0xFFFFFFFF, 0xFFFEFEFE},
    {"fade plane at ratio 254", Kind::Opaque, 0xFF000000, 254, 0xFFFFFFFF, 0xFF010101},
    {"solid alpha pixel copies", Kind::Alpha, 0xFF123456, 255, 0xFF000000, 0xFF123456},
    {"clear alpha pixel leaves the destination", Kind::Alpha, 0x00FFFFFF, 255, 0xFF123456, 0xFF123456},
    {"half alpha blends", Kind::Alpha, 0x80FFFFFF, 255, 0xFF000000, 0xFF808080},
    {"alpha times ratio", Kind::Alpha, 0x80FFFFFF, 128, 0xFF000000, 0xFF404040},
    {"solid alpha with ratio 128", Kind::Alpha, 0xFFFFFFFF, 128, 0xFF000000, 0xFF808080},
    {"alpha ratio rounding to zero leaves the destination", Kind::Alpha, 0x01FFFFFF, 127, 0xFF000000, 0xFF000000},
    {"destination alpha ends opaque", Kind::Alpha, 0x80FFFFFF, 255, 0x00000000, 0xFF808080},
};

// Each case runs at widths 9 and 3 over two rows, and every pixel is compared.
TEST(BltAuto, BlendsEachPixelByKindAndRatio)
{
    for (const PixelCase& c : PixelCases) {
        for (int width : RowWidths) {
            CFastPlane source = MakeSource(width, 2, c.kind, c.source);
            CFastPlane destination(width, 2);
            destination.Fill(c.destination);
            // Drawn at the origin with no size or rectangle, so the source covers the whole
            // destination.
            destination.BltAuto(&source, 0, 0, c.ratio);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(destination.GetPixel(x, y), c.expected)
                        << c.name << " at (" << x << ", " << y << ") width " << width;
        }
    }
}

// For each kind, ratio 0 must return 1, as a blit that draws nothing does, and leave the new
// plane's opaque black.
TEST(BltAuto, RatioZeroDrawsNothing)
{
    for (Kind kind : {Kind::Opaque, Kind::Keyed, Kind::Alpha}) {
        CFastPlane source = MakeSource(4, 4, kind, 0xFFFFFFFF);
        CFastPlane destination(4, 4);
        EXPECT_EQ(destination.BltAuto(&source, 0, 0, 0), 1);
        EXPECT_EQ(destination.GetPixel(2, 2), 0xFF000000u);
    }
}

// A 6x4 source whose every pixel is distinct, drawn opaque onto an 8x8 plane
// of one colour: each destination pixel must be the nearest source pixel of
// the (stretched, clipped) rectangle, or untouched.
constexpr uint32_t Background = 0xFF010203;

// The green byte holds y*16+x+1 (1 to 54) and blue is zero, so every pixel is distinct and none
// equals Background, whose blue is 3.
CFastPlane NumberedSource()
{
    CFastPlane source(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) source.SetPixel(x, y, 0xFF000000 | uint32_t(y * 16 + x + 1) << 8);
    return source;
}

// The destination position, an optional stretch size and an optional source rectangle; drawn says
// whether BltAuto must return 0 and change pixels.
struct GeometryCase {
    const char* name;
    int x, y;
    std::optional<SIZE> size;
    std::optional<RECT> rect;
    // The rectangle after clipping to the source, as the blit should use it.
    RECT used;
    bool drawn;
};

// Where drawn is false, used is never read. In the far-outside case, adding the size to the
// position would pass the int range. The partly-outside rectangle {-3,2,9,7} is clipped to
// {0,2,6,4}.
const GeometryCase GeometryCases[] = {
    {"inside", 1, 2, {}, {}, {0, 0, 6, 4}, true},
    {"past the left edge", -4, 0, {}, {}, {0, 0, 6, 4}, true},
    {"past the top edge", 0, -3, {}, {}, {0, 0, 6, 4}, true},
    {"past the right edge", 5, 1, {}, {}, {0, 0, 6, 4}, true},
    {"past the bottom edge", 1, 6, {}, {}, {0, 0, 6, 4}, true},
    {"over every edge", -1, -1, SIZE{10, 10}, {}, {0, 0, 6, 4}, true},
    {"wholly left", -6, 0, {}, {}, {0, 0, 6, 4}, false},
    {"wholly right", 8, 0, {}, {}, {0, 0, 6, 4}, false},
    {"wholly above", 0, -4, {}, {}, {0, 0, 6, 4}, false},
    {"wholly below", 0, 8, {}, {}, {0, 0, 6, 4}, false},
    {"far outside without overflow", 2147483600, 2147483600, SIZE{1000, 1000}, {}, {0, 0, 6, 4}, false},
    {"source rectangle", 2, 2, {}, RECT{1, 1, 4, 3}, {1, 1, 4, 3}, true},
    {"source rectangle partly outside is clipped", 0, 0, {}, RECT{-3, 2, 9, 7}, {0, 2, 6, 4}, true},
    {"inverted source rectangle", 0, 0, {}, RECT{4, 1, 2, 3}, {}, false},
    {"empty source rectangle", 0, 0, {}, RECT{2, 2, 2, 3}, {}, false},
    {"rectangle wholly outside the source", 0, 0, {}, RECT{10, 10, 12, 12}, {}, false},
    {"stretched twice", 0, 0, SIZE{12, 8}, {}, {0, 0, 6, 4}, true},
    {"shrunk to half", 1, 1, SIZE{3, 2}, {}, {0, 0, 6, 4}, true},
    {"stretched unevenly", 0, 1, SIZE{7, 3}, RECT{1, 0, 4, 4}, {1, 0, 4, 4}, true},
    {"stretched past the left and top", -5, -3, SIZE{9, 7}, {}, {0, 0, 6, 4}, true},
    {"zero width draws nothing", 0, 0, SIZE{0, 4}, {}, {}, false},
    {"negative height draws nothing", 0, 0, SIZE{6, -4}, {}, {}, false},
};

// Nearest-neighbour mapping: offset i inside the drawn width maps to used.left +
// i*sourceWidth/width, truncated. When a 6-wide source is shrunk to 3, offset 2 maps to column 4.
// Values are 64-bit so that subtracting the far-outside position cannot overflow.
uint32_t ExpectedAt(const GeometryCase& c, const CFastPlane& source, int x, int y)
{
    if (!c.drawn) return Background;
    int64_t sourceWidth = c.used.right - c.used.left;
    int64_t sourceHeight = c.used.bottom - c.used.top;
    int64_t width = c.size ? c.size->cx : sourceWidth;
    int64_t height = c.size ? c.size->cy : sourceHeight;
    int64_t i = int64_t(x) - c.x;
    int64_t j = int64_t(y) - c.y;
    if (i < 0 || j < 0 || i >= width || j >= height) return Background;
    return source.GetPixel(int(c.used.left + i * sourceWidth / width), int(c.used.top + j * sourceHeight / height));
}

// Each case starts from a fresh plane filled with Background and checks all 64 pixels, so pixels
// the blit must leave alone are checked too.
TEST(BltAuto, ClipsStretchesAndTakesTheSourceRectangle)
{
    CFastPlane source = NumberedSource();
    for (const GeometryCase& c : GeometryCases) {
        CFastPlane destination(8, 8);
        destination.Fill(Background);
        int result = destination.BltAuto(&source, c.x, c.y, 255, c.size ? &*c.size : nullptr, c.rect ? &*c.rect : nullptr);
        EXPECT_EQ(result, c.drawn ? 0 : 1) << c.name;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(destination.GetPixel(x, y), ExpectedAt(c, source, x, y))
                    << c.name << " at (" << x << ", " << y << ")";
    }
}

// 600 columns from 3 source pixels, so each source pixel covers 200 columns. Column 249 gives
// 199*3/600 = 0 and value 1, and column 250 gives 1 and value 2; columns outside 50 to 649 stay
// black.
TEST(BltAuto, StretchesWiderThanOneGatherRun)
{
    CFastPlane source(3, 1);
    for (int x = 0; x < 3; ++x) source.SetPixel(x, 0, 0xFF000000 | uint32_t(x + 1));
    CFastPlane destination(700, 1);
    SIZE size{600, 1};
    destination.BltAuto(&source, 50, 0, 255, &size);
    for (int x = 0; x < 700; ++x) {
        uint32_t expected = x < 50 || x >= 650 ? 0xFF000000 : 0xFF000000 | uint32_t((x - 50) * 3 / 600 + 1);
        ASSERT_EQ(destination.GetPixel(x, 0), expected) << "column " << x;
    }
}

// A null source, an empty source and an empty destination each return 1.
TEST(BltAuto, EmptyOrMissingSourceDrawsNothing)
{
    CFastPlane destination(4, 4);
    CFastPlane empty;
    EXPECT_EQ(destination.BltAuto(nullptr, 0, 0), 1);
    EXPECT_EQ(destination.BltAuto(&empty, 0, 0), 1);
    CFastPlane source(2, 2);
    EXPECT_EQ(empty.BltAuto(&source, 0, 0), 1);
}

// A new alpha plane has no colour key and reads as opaque black. Clear takes a COLORREF-ordered
// value and stores it as ARGB, so 0x2525DA becomes 0xFFDA2525.
TEST(CFastPlane, CreateFillsOpaqueBlackAndClearTakesAColorRef)
{
    CFastPlane plane(3, 2, true);
    EXPECT_TRUE(plane.HasAlpha());
    EXPECT_FALSE(plane.GetColorKey());
    EXPECT_EQ(plane.GetPixel(2, 1), 0xFF000000u);
    plane.Clear(0x2525DA);
    EXPECT_EQ(plane.GetPixel(0, 0), 0xFFDA2525u);
    // A negative width leaves a 0 by 0 empty plane in place of the old 3 by 2 one.
    plane.Create(-1, 5);
    EXPECT_TRUE(plane.IsEmpty());
    EXPECT_EQ(plane.GetWidth(), 0);
    EXPECT_EQ(plane.GetHeight(), 0);
}

} // namespace
} // namespace QLN
