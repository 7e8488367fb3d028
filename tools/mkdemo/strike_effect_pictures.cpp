// The battle demo's strike effects: slash arcs and claw marks (turned by the
// ROTATE type), bullet streaks, bursts for muzzles, sparks and guards, and
// the orbs and bolts of spells (grown by the SIZE type). Bright cores with
// soft coloured glows, so they read over any background.
//   slasharc COLOUR    clawmarks COLOUR    streak COLOUR [left]
//   burst COLOUR       orb COLOUR          bolt COLOUR [left]
// Streaks and bolts run to the right, or to the left when asked.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "tools/mkdemo/recipes.h"

namespace QLN::DemoMaker {
namespace {

// Brightness from the core (white) through the colour to transparent.
Argb Glow(Argb colour, double strength)
{
    strength = std::clamp(strength, 0.0, 1.0);
    const Argb tint = strength > 0.6 ? Mix(colour, Rgb(0xFFFFFF), (strength - 0.6) / 0.4) : colour;
    return Rgb(tint & 0xFFFFFF, static_cast<uint32_t>(255 * std::min(1.0, strength * 1.6)));
}

// A crescent opening to the left: the blade's path, thick in its middle and
// sharp at both tips, brightest on its outer edge.
std::vector<CFastPlane> SlashArc(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb colour = ColourArg(row, 0, "cyan");
    const double c = row.width / 2.0;
    const double outer = c - 2;
    for (int y = 0; y < row.height; ++y)
        for (int x = 0; x < row.width; ++x) {
            const double dx = x + 0.5 - c, dy = y + 0.5 - c;
            const double radius = std::hypot(dx, dy);
            const double angle = std::atan2(dy, dx);   // 0 at the front
            const double spread = std::cos(angle);
            if (spread <= 0 || radius > outer) continue;
            // The inner edge comes closer to the rim towards the tips.
            const double thickness = outer * 0.42 * spread * spread;
            const double depth = (outer - radius) / std::max(thickness, 0.5);
            if (depth > 1) continue;
            painter.Blend(x, y, Glow(colour, (1 - depth) * (0.4 + 0.6 * spread)));
        }
    return One(std::move(plane));
}

// Three parallel rakes, slightly curved.
std::vector<CFastPlane> ClawMarks(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb colour = ColourArg(row, 0, "red");
    const double w = row.width, h = row.height;
    for (int claw = 0; claw < 3; ++claw) {
        const double offset = (claw - 1) * w * 0.2;
        for (int step = 0; step <= 60; ++step) {
            const double t = step / 60.0;
            const double x = w * 0.5 + offset + std::sin(t * std::numbers::pi - std::numbers::pi / 2) * w * 0.12;
            const double y = h * (0.1 + 0.8 * t);
            const double thick = 1 + 4 * std::sin(t * std::numbers::pi);
            painter.Disc(x, y, thick + 2, Rgb(colour & 0xFFFFFF, 70));
            painter.Disc(x, y, thick, Glow(colour, 0.7 + 0.3 * std::sin(t * std::numbers::pi)));
        }
    }
    return One(std::move(plane));
}

// A bullet's trail: a fading tail to the left, a hot head on the right.
std::vector<CFastPlane> Streak(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb colour = ColourArg(row, 0, "yellow");
    const double middle = row.height / 2.0;
    for (int x = 0; x < row.width; ++x) {
        const double along = (x + 0.5) / row.width;
        for (int y = 0; y < row.height; ++y) {
            const double across = std::abs(y + 0.5 - middle) / (middle * (0.35 + 0.65 * along));
            if (across >= 1) continue;
            painter.Blend(x, y, Glow(colour, along * along * (1 - across)));
        }
    }
    painter.Disc(row.width - middle, middle, middle * 0.8, Rgb(0xFFFFFF));
    if (Arg(row, 1) == "left") MirrorPicture(plane);
    return One(std::move(plane));
}

// A burst: a glowing disc with eight uneven rays (muzzle flash, impact
// spark, the blue flash of a guard).
std::vector<CFastPlane> Burst(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb colour = ColourArg(row, 0, "yellow");
    const double c = row.width / 2.0;
    for (int ray = 0; ray < 8; ++ray) {
        const double angle = ray * std::numbers::pi / 4 + 0.2;
        const double reach = (ray % 2 ? 0.62 : 0.95) * (c - 1);
        const double side = angle + std::numbers::pi / 2;
        painter.Polygon({{c + 3 * std::cos(side), c + 3 * std::sin(side)},
                         {c + reach * std::cos(angle), c + reach * std::sin(angle)},
                         {c - 3 * std::cos(side), c - 3 * std::sin(side)}},
                        Rgb(colour & 0xFFFFFF, 210));
    }
    painter.Disc(c, c, c * 0.55, Rgb(colour & 0xFFFFFF, 120));
    painter.Disc(c, c, c * 0.36, Glow(colour, 0.8));
    painter.Disc(c, c, c * 0.2, Rgb(0xFFFFFF));
    return One(std::move(plane));
}

// A spell's orb: a soft glow, a bright core and a ring of light.
std::vector<CFastPlane> Orb(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb colour = ColourArg(row, 0, "cyan");
    const double c = row.width / 2.0;
    for (int y = 0; y < row.height; ++y)
        for (int x = 0; x < row.width; ++x) {
            const double distance = std::hypot(x + 0.5 - c, y + 0.5 - c) / c;
            if (distance >= 1) continue;
            const double ring = std::exp(-std::pow((distance - 0.62) / 0.07, 2));
            painter.Blend(x, y, Glow(colour, std::max((1 - distance) * (1 - distance) * 1.4, ring * 0.8)));
        }
    painter.Disc(c - c * 0.18, c - c * 0.18, c * 0.12, Rgb(0xFFFFFF, 220));
    return One(std::move(plane));
}

// A bolt of lightning across the picture from left to right, with a glow.
std::vector<CFastPlane> Bolt(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb colour = ColourArg(row, 0, "cyan");
    std::mt19937 random(static_cast<unsigned>(row.width * 31 + row.height));
    std::uniform_real_distribution<double> swing(-0.38, 0.38);
    const double middle = row.height / 2.0;
    std::vector<std::pair<double, double>> points{{0, middle}};
    for (int x = 10; x < row.width; x += 10) points.emplace_back(x, middle + swing(random) * row.height);
    points.emplace_back(row.width, middle);
    for (size_t index = 1; index < points.size(); ++index) {
        const auto [x0, y0] = points[index - 1];
        const auto [x1, y1] = points[index];
        for (int step = 0; step <= 12; ++step) {
            const double x = x0 + (x1 - x0) * step / 12, y = y0 + (y1 - y0) * step / 12;
            painter.Disc(x, y, 5, Rgb(colour & 0xFFFFFF, 40));
            painter.Disc(x, y, 2.6, Glow(colour, 0.75));
            painter.Disc(x, y, 1.2, Rgb(0xFFFFFF));
        }
    }
    if (Arg(row, 1) == "left") MirrorPicture(plane);
    return One(std::move(plane));
}

} // namespace

void AddStrikeEffectRecipes(RecipeTable& table)
{
    table["slasharc"] = SlashArc;
    table["clawmarks"] = ClawMarks;
    table["streak"] = Streak;
    table["burst"] = Burst;
    table["orb"] = Orb;
    table["bolt"] = Bolt;
}

} // namespace QLN::DemoMaker
