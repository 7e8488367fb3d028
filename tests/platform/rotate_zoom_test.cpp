// Rotation and zoom: known pictures at the quarter turns and at zoom 2, the
// direction of a positive angle, the colour key and the source rectangle.
#include <gtest/gtest.h>

#include "platform/cos_table.h"
#include "platform/plane.h"

namespace QLN {
namespace {

// Zoom is 16.16 fixed point: One is zoom 1, and 2 * One doubles.
constexpr int One = 65536;
// Opaque and unlike any numbered pixel, so canvas the blit left alone shows.
constexpr uint32_t Background = 0xFF010203;

// 4 wide, 2 high, every pixel distinct.
CFastPlane NumberedSource(int width = 4, int height = 2)
{
    // Each pixel's second-lowest byte holds y × 16 + x + 1, which is never zero and is distinct
    // for widths up to 16.
    CFastPlane source(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) source.SetPixel(x, y, 0xFF000000 | uint32_t(y * 16 + x + 1) << 8);
    return source;
}

CFastPlane Canvas()
{
    CFastPlane canvas(12, 12);
    canvas.Fill(Background);
    return canvas;
}

// A failed ASSERT returns from this helper only, so one bad pixel is reported once per call rather
// than for every pixel after it.
void ExpectSamePlanes(const CFastPlane& actual, const CFastPlane& expected, const char* what)
{
    for (int y = 0; y < expected.GetHeight(); ++y)
        for (int x = 0; x < expected.GetWidth(); ++x)
            ASSERT_EQ(actual.GetPixel(x, y), expected.GetPixel(x, y)) << what << " at (" << x << ", " << y << ")";
}

// Where source pixel (sx, sy) of a w x h picture lands when turned about the
// target point (cx, cy), for the quarter turns.
struct QuarterTurnCase {
    const char* name;
    int angle;
    int (*landX)(int sx, int sy, int w, int h, int cx);
    int (*landY)(int sx, int sy, int w, int h, int cy);
};

// A turn is 512 steps. With the 4 × 2 picture at (6, 5), a quarter turn puts source (0, 0) at x =
// 6 + 1 − 1 − 0 = 6 and y = 5 − 2 + 0 = 3, the top right; 640 and −384 are both 128 modulo 512.
const QuarterTurnCase QuarterTurns[] = {
    {"no turn", 0, [](int sx, int, int w, int, int cx) { return cx - w / 2 + sx; },
     [](int, int sy, int, int h, int cy) { return cy - h / 2 + sy; }},
    // Clockwise on screen: the top row becomes the right column, read downwards.
    {"quarter turn", 128, [](int, int sy, int, int h, int cx) { return cx + h / 2 - 1 - sy; },
     [](int sx, int, int w, int, int cy) { return cy - w / 2 + sx; }},
    {"half turn", 256, [](int sx, int, int w, int, int cx) { return cx + w / 2 - 1 - sx; },
     [](int, int sy, int, int h, int cy) { return cy + h / 2 - 1 - sy; }},
    {"three quarters", 384, [](int, int sy, int, int h, int cx) { return cx - h / 2 + sy; },
     [](int sx, int, int w, int, int cy) { return cy + w / 2 - 1 - sx; }},
    {"angle taken modulo a turn", 512 + 128, [](int, int sy, int, int h, int cx) { return cx + h / 2 - 1 - sy; },
     [](int sx, int, int w, int, int cy) { return cy - w / 2 + sx; }},
    {"negative angle", -384, [](int, int sy, int, int h, int cx) { return cx + h / 2 - 1 - sy; },
     [](int sx, int, int w, int, int cy) { return cy - w / 2 + sx; }},
};

TEST(RotateZoomBlt, TurnsByQuarterTurnsClockwise)
{
    CFastPlane source = NumberedSource();
    const int cx = 6;
    const int cy = 5;
    for (const QuarterTurnCase& c : QuarterTurns) {
        CFastPlane expected = Canvas();
        for (int sy = 0; sy < 2; ++sy)
            for (int sx = 0; sx < 4; ++sx)
                expected.SetPixel(c.landX(sx, sy, 4, 2, cx), c.landY(sx, sy, 4, 2, cy), source.GetPixel(sx, sy));
        CFastPlane actual = Canvas();
        EXPECT_EQ(actual.RotateZoomBlt(&source, cx, cy, c.angle, One, 4), 0) << c.name;
        ExpectSamePlanes(actual, expected, c.name);
    }
}

// At x = 1 and 11 the 6-wide picture, placed from x − 3, runs off the left and right edges, so its
// clipping must match BltAuto's too.
TEST(RotateZoomBlt, NoTurnEqualsAPlainBlitHalfTheSizeUpAndLeft)
{
    CFastPlane source = NumberedSource(6, 4);
    for (int x : {6, 1, 11}) {
        CFastPlane expected = Canvas();
        expected.BltAuto(&source, x - 3, 4 - 2);
        CFastPlane actual = Canvas();
        actual.RotateZoomBlt(&source, x, 4, 0, One, 4);
        ExpectSamePlanes(actual, expected, "no turn");
    }
}

// Zoom 2 turns 4 × 2 into 8 × 4 centred on (6, 5), so the stretch starts at (2, 3).
TEST(RotateZoomBlt, ZoomTwoEqualsAStretchedBlit)
{
    CFastPlane source = NumberedSource();
    CFastPlane expected = Canvas();
    SIZE doubled{8, 4};
    expected.BltAuto(&source, 6 - 4, 5 - 2, 255, &doubled);
    CFastPlane actual = Canvas();
    actual.RotateZoomBlt(&source, 6, 5, 0, 2 * One, 4);
    ExpectSamePlanes(actual, expected, "zoom 2");
}

// The rectangle keeps source columns 1 and 2; centred on (6, 6), its 2 × 2 picture starts at (5,
// 5), and the keyed pixel at source (2, 0) would land at (6, 5), which must stay background.
TEST(RotateZoomBlt, UsesTheSourceRectangleAndTheKey)
{
    CFastPlane source = NumberedSource();
    source.SetColorKey(CFastPlane::DefaultColorKey);
    source.SetPixel(2, 0, 0xFF00FF00);
    RECT rect{1, 0, 3, 2};
    CFastPlane expected = Canvas();
    expected.BltAuto(&source, 5, 5, 255, nullptr, &rect);
    CFastPlane actual = Canvas();
    actual.RotateZoomBlt(&source, 6, 6, 0, One, 4, &rect);
    ExpectSamePlanes(actual, expected, "rectangle and key");
    EXPECT_EQ(actual.GetPixel(6, 5), Background);
}

// Each call returns 1 and leaves the canvas untouched: zero or negative zoom, no source, a
// rectangle whose right lies left of its left, and a centre far off the 12-wide canvas.
TEST(RotateZoomBlt, DrawsNothingWithoutZoomOrPicture)
{
    CFastPlane source = NumberedSource();
    CFastPlane canvas = Canvas();
    EXPECT_EQ(canvas.RotateZoomBlt(&source, 6, 6, 0, 0, 4), 1);
    EXPECT_EQ(canvas.RotateZoomBlt(&source, 6, 6, 0, -One, 4), 1);
    EXPECT_EQ(canvas.RotateZoomBlt(nullptr, 6, 6, 0, One, 4), 1);
    RECT inverted{3, 0, 1, 2};
    EXPECT_EQ(canvas.RotateZoomBlt(&source, 6, 6, 0, One, 4, &inverted), 1);
    EXPECT_EQ(canvas.RotateZoomBlt(&source, 100, 6, 0, One, 4), 1);
    ExpectSamePlanes(canvas, Canvas(), "nothing drawn");
}

// Any angle and zoom, with the target far over the edges: every sample must
// stay inside the source (the sanitizer build checks the reads).
TEST(RotateZoomBlt, StaysInsideTheSourceAtAnyAngle)
{
    // Angles step by 37, so most are not quarter turns; zooms run from 1/65536 to just over 3, and
    // the centres (−3, 14), (6, 5) and (14, −3) hang over the edges. Both pictures are opaque, so
    // every pixel must keep alpha 0xFF.
    CFastPlane source = NumberedSource(7, 5);
    for (int angle = 0; angle < 512; angle += 37)
        for (int zoom : {1, One / 3, One, 3 * One + 7})
            for (int x : {-3, 6, 14}) {
                CFastPlane canvas = Canvas();
                canvas.RotateZoomBlt(&source, x, 11 - x, angle, zoom, 4);
                for (int y = 0; y < 12; ++y)
                    for (int cx = 0; cx < 12; ++cx) ASSERT_EQ(canvas.GetPixel(cx, y) >> 24, 0xFFu);
            }
}

struct CosineCase {
    int step;
    int32_t expected;
};

// Entries are cos(2π · step / 512) × 65536 truncated toward zero: step 64 is 46340.95 → 46340 and
// step 1 is 65531.07 → 65531; Sin512 and Cos512 also take negative steps and steps beyond a turn.
TEST(CosTable, HoldsTruncatedFixedPointCosines)
{
    const CosineCase cases[] = {{0, 65536}, {1, 65531}, {64, 46340}, {128, 0}, {256, -65536},
                                {320, -46340}, {384, 0}, {511, 65531}};
    for (const CosineCase& c : cases) EXPECT_EQ(GetCosTable512()[c.step], c.expected) << "step " << c.step;
    EXPECT_EQ(Sin512(128), 65536);
    EXPECT_EQ(Sin512(-128), -65536);
    EXPECT_EQ(Cos512(512 + 64), 46340);
}

} // namespace
} // namespace QLN
