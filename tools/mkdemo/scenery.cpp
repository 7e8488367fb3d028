// The shared scenery of the full-screen pictures. Random details come from
// fixed seeds, so every build draws the same pictures.
#include "tools/mkdemo/scenery.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace QLN::DemoMaker {

void Stars(CPainter& painter, int count, int bottom, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, painter.Width());
    std::uniform_real_distribution<double> y(0, bottom);
    std::uniform_int_distribution<int> brightness(90, 255);
    for (int index = 0; index < count; ++index) {
        const double starY = y(random);
        // Fewer and dimmer towards the horizon.
        const auto alpha = static_cast<uint32_t>(brightness(random) * (1.0 - starY / bottom * 0.8));
        painter.Disc(x(random), starY, index % 9 == 0 ? 1.1 : 0.6, Rgb(0xFFF8E8, alpha));
    }
}

void Sea(CPainter& painter, int horizon, Argb near, Argb far, Argb glint, double lightX, unsigned seed)
{
    const int height = painter.Height() - horizon;
    painter.VerticalGradient(0, horizon, painter.Width(), height, far, near);
    std::mt19937 random(seed);
    for (int y = horizon + 2; y < painter.Height(); y += 3) {
        const double depth = (y - horizon) / double(height);
        std::uniform_real_distribution<double> length(6, 20 + 60 * depth);
        std::uniform_real_distribution<double> spread(-1, 1);
        const int glints = 3 + static_cast<int>(6 * (1 - depth));
        for (int index = 0; index < glints; ++index) {
            const double centre = lightX + spread(random) * (40 + 260 * depth) * (index % 3 == 0 ? 2.5 : 1);
            const double span = length(random);
            const double closeness = 1 - std::min(1.0, std::abs(centre - lightX) / 400);
            const auto alpha = static_cast<uint32_t>(40 + 150 * closeness * (1 - depth * 0.5));
            painter.FillRect(static_cast<int>(centre - span / 2), y, static_cast<int>(span), 1, (glint & 0xFFFFFF) | alpha << 24);
        }
    }
}

void Island(CPainter& painter, int horizon, Argb colour)
{
    painter.Polygon({{400, horizon + 1.0}, {450, horizon - 22.0}, {500, horizon - 38.0}, {540, horizon - 44.0},
                     {585, horizon - 30.0}, {640, horizon - 12.0}, {640, horizon + 1.0}}, colour);
    painter.Polygon({{528, horizon - 42.0}, {531, horizon - 92.0}, {541, horizon - 92.0}, {544, horizon - 42.0}}, colour);
    painter.FillRect(527, horizon - 98, 18, 6, colour);
    painter.Disc(536, horizon - 103, 5, Rgb(0xFFE8A0));
    painter.Disc(536, horizon - 103, 12, Rgb(0xFFE8A0, 60));
}

} // namespace QLN::DemoMaker
