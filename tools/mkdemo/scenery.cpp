// The shared scenery of the full-screen pictures. Random details come from
// fixed seeds, so every build draws the same pictures.
#include "tools/mkdemo/scenery.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace QLN::DemoMaker {

// Every star takes three draws from the seeded generator, in the order y, brightness, x, so the
// same seed always gives the same sky. Brightness is drawn from 90 to 255 and scaled by 1 -
// 0.8·y/bottom: a draw of 200 at y = bottom/2 gives alpha 120. Stars 0, 9, 18… get radius 1.1; the
// rest get 0.6.
void Stars(CPainter& painter, int count, int bottom, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, painter.Width());
    std::uniform_real_distribution<double> y(0, bottom);
    std::uniform_int_distribution<int> brightness(90, 255);
    for (int index = 0; index < count; ++index) {
        // Drawn before brightness and x; reordering these draws moves every star for the same
        // seed.
        const double starY = y(random);
        // Fewer and dimmer towards the horizon.
        const auto alpha = static_cast<uint32_t>(brightness(random) * (1.0 - starY / bottom * 0.8));
        painter.Disc(x(random), starY, index % 9 == 0 ? 1.1 : 0.6, Rgb(0xFFF8E8, alpha));
    }
}

// The water shades from `far` at the horizon to `near` at the bottom. Glint rows start two pixels
// below the horizon and repeat every third pixel. `depth` runs from 0 at the horizon to almost 1
// at the bottom.
void Sea(CPainter& painter, int horizon, Argb near, Argb far, Argb glint, double lightX, unsigned seed)
{
    const int height = painter.Height() - horizon;
    painter.VerticalGradient(0, horizon, painter.Width(), height, far, near);
    std::mt19937 random(seed);
    for (int y = horizon + 2; y < painter.Height(); y += 3) {
        const double depth = (y - horizon) / double(height);
        // Strokes grow longer lower down: at most 20 pixels at the horizon and 80 at the bottom.
        std::uniform_real_distribution<double> length(6, 20 + 60 * depth);
        std::uniform_real_distribution<double> spread(-1, 1);
        // Truncated, this gives 9 glints per row at the horizon, 6 at depth 0.5 and 3 near the
        // bottom.
        const int glints = 3 + static_cast<int>(6 * (1 - depth));
        for (int index = 0; index < glints; ++index) {
            // The scatter around the light widens with depth, to ±(40 + 260·depth), and glints 0,
            // 3 and 6 scatter 2.5 times as far. At depth 0.5 that is ±170, or ±425.
            const double centre = lightX + spread(random) * (40 + 260 * depth) * (index % 3 == 0 ? 2.5 : 1);
            const double span = length(random);
            // Closeness is 1 directly under the light and falls to 0 at 400 pixels away. Alpha
            // ranges from 40 to 190 and is halved again at the bottom: at depth 1, 200 pixels off,
            // 40 + 150·0.5·0.5 gives 77.
            const double closeness = 1 - std::min(1.0, std::abs(centre - lightX) / 400);
            const auto alpha = static_cast<uint32_t>(40 + 150 * closeness * (1 - depth * 0.5));
            // The glint colour keeps its RGB; its alpha is replaced by the computed one.
            painter.FillRect(static_cast<int>(centre - span / 2), y, static_cast<int>(span), 1, (glint & 0xFFFFFF) | alpha << 24);
        }
    }
}

// The hill is fixed at x 400 to 640 and rests one pixel below the horizon so no gap shows at the
// waterline. The tower stands on it, topped by a cap 6 pixels high.
void Island(CPainter& painter, int horizon, Argb colour)
{
    painter.Polygon({{400, horizon + 1.0}, {450, horizon - 22.0}, {500, horizon - 38.0}, {540, horizon - 44.0},
                     {585, horizon - 30.0}, {640, horizon - 12.0}, {640, horizon + 1.0}}, colour);
    painter.Polygon({{528, horizon - 42.0}, {531, horizon - 92.0}, {541, horizon - 92.0}, {544, horizon - 42.0}}, colour);
    painter.FillRect(527, horizon - 98, 18, 6, colour);
    painter.Disc(536, horizon - 103, 5, Rgb(0xFFE8A0));
    // The halo is drawn after the lamp, as a wider faint disc over it.
    painter.Disc(536, horizon - 103, 12, Rgb(0xFFE8A0, 60));
}

// The moon is painted alone into a transparent square 2·ceil(radius) + 4 wide, aligned to whole
// pixels. Only its alpha is then cut where the shade disc lies, so the sky shows through the
// shaded part. Example: radius 10 and centreX 100.3 give size 24 and left = floor(88.3) = 88.
void Crescent(CPainter& painter, double centreX, double centreY, double radius, double shadeX, double shadeY,
              double shadeRadius, Argb colour)
{
    const int size = static_cast<int>(std::ceil(radius)) * 2 + 4;
    const double left = std::floor(centreX - size / 2.0);
    const double top = std::floor(centreY - size / 2.0);
    CFastPlane moon = ClearPicture(size, size);
    CPainter lit(moon);
    lit.Disc(centreX - left, centreY - top, radius, colour);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // How much of the pixel the shade covers, soft over one pixel.
            const double distance = std::hypot(left + x + 0.5 - shadeX, top + y + 0.5 - shadeY);
            // Coverage is 1 when a pixel centre lies more than half a pixel inside the shade and 0
            // when it lies more than half a pixel outside. At distance = shadeRadius it is 0.5,
            // which halves that pixel's alpha.
            const double shaded = std::clamp(shadeRadius + 0.5 - distance, 0.0, 1.0);
            const uint32_t pixel = moon.GetPixel(x, y);
            const auto alpha = static_cast<uint32_t>(std::lround((pixel >> 24) * (1.0 - shaded)));
            lit.Put(x, y, (pixel & 0xFFFFFF) | alpha << 24);
        }
    painter.Draw(moon, static_cast<int>(left), static_cast<int>(top));
}

} // namespace QLN::DemoMaker
