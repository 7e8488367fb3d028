// Map effect recipes: the arrival's rings and flash, the explosion's frames,
// the spirit auras, the cut-in panels and the trap's chains of light, drawn in the demo's night-harbour colours (the
// logo's star over the waves).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/mkdemo/recipes.h"

namespace QLN::DemoMaker {
namespace {

// A soft ring: its radius a fraction of the half width.
std::vector<CFastPlane> EffectRing(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const double centre = row.width / 2.0;
    const double radius = centre * std::stod(Arg(row, 0, "0.8"));
    const Argb colour = ColourArg(row, 1, "cyan");
    painter.Disc(centre, centre, radius + 2, Rgb(colour & 0xFFFFFF, 90));
    painter.Disc(centre, centre, radius, colour);
    painter.Disc(centre, centre, radius - 3, Rgb(0xF8F8F4));
    // Punch the middle out again: only the rim stays.
    for (int y = 0; y < row.height; ++y)
        for (int x = 0; x < row.width; ++x)
            if (std::hypot(x + 0.5 - centre, y + 0.5 - centre) < radius - 5) painter.Put(x, y, Rgb(0, 0));
    return One(std::move(plane));
}

// A bright burst with eight rays.
std::vector<CFastPlane> EffectFlash(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const double c = row.width / 2.0;
    for (int ray = 0; ray < 8; ++ray) {
        const double angle = ray * std::numbers::pi / 4;
        const double side = angle + std::numbers::pi / 2;
        painter.Polygon({{c + 4 * std::cos(side), c + 4 * std::sin(side)},
                         {c + (c - 1) * std::cos(angle), c + (c - 1) * std::sin(angle)},
                         {c - 4 * std::cos(side), c - 4 * std::sin(side)}},
                        Rgb(0xF4E048, 200));
    }
    painter.Disc(c, c, c * 0.5, Rgb(0xFFF8E0, 220));
    painter.Disc(c, c, c * 0.3, Rgb(0xFFFFFF));
    return One(std::move(plane));
}

// Explosion frame 1 to 5: a fireball that swells, then smoke that thins.
std::vector<CFastPlane> EffectBlast(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const int step = std::stoi(Arg(row, 0, "1"));
    const double c = row.width / 2.0;
    const double grown = std::min(1.0, step / 3.0);
    const double fire = std::max(0.0, 1.0 - (step - 3) / 2.0);
    const uint32_t smokeAlpha = static_cast<uint32_t>(200 - 30 * step);
    for (int puff = 0; puff < 6; ++puff) {
        const double angle = puff * std::numbers::pi / 3 + step * 0.4;
        const double reach = c * 0.45 * grown;
        painter.Disc(c + reach * std::cos(angle), c + reach * std::sin(angle), c * 0.35 * grown + 3,
                     Rgb(0x4A4048, smokeAlpha));
    }
    if (fire > 0) {
        painter.Disc(c, c, c * 0.7 * grown * fire + 2, Rgb(0xF09030, 230));
        painter.Disc(c, c, c * 0.45 * grown * fire + 1, Rgb(0xF4E048));
        painter.Disc(c, c, c * 0.2 * grown * fire + 1, Rgb(0xFFFFFF));
    }
    return One(std::move(plane));
}

// A rising aura around a figure: a soft column of the row's colour that is
// brightest at its foot and fades upwards, with a pale core.
std::vector<CFastPlane> EffectAura(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb colour = ColourArg(row, 0, "blue");
    const double centre = row.width / 2.0;
    for (int y = 0; y < row.height; ++y) {
        const double rise = 1.0 - static_cast<double>(y) / row.height;   // 1 at the top
        const double halfWidth = centre * (0.55 + 0.45 * std::sin((1.0 - rise) * std::numbers::pi / 2));
        for (int x = 0; x < row.width; ++x) {
            const double across = std::abs(x + 0.5 - centre) / halfWidth;
            if (across >= 1.0) continue;
            const double glow = (1.0 - across * across) * (1.0 - rise * 0.85);
            const uint32_t alpha = static_cast<uint32_t>(170 * glow);
            painter.Blend(x, y, Rgb(colour & 0xFFFFFF, alpha));
            if (across < 0.25) painter.Blend(x, y, Rgb(0xF8F8F4, static_cast<uint32_t>(90 * glow)));
        }
    }
    return One(std::move(plane));
}

// A full-width band: the sea at night with the harbour's star, in the row's
// colours (band, then star and rims).
std::vector<CFastPlane> EffectCutIn(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb band = ColourArg(row, 0, "navy");
    const Argb accent = ColourArg(row, 1, "gold");
    painter.VerticalGradient(0, 8, row.width, row.height - 16, Shade(band, 40), Shade(band, -50));
    painter.FillRect(0, 4, row.width, 4, accent);
    painter.FillRect(0, row.height - 8, row.width, 4, accent);
    for (int wave = 0; wave < 3; ++wave)
        for (int x = 0; x < row.width; ++x) {
            const double y = row.height - 40 + wave * 9 + 4 * std::sin(x / 14.0 + wave);
            painter.FillRect(x, static_cast<int>(y), 1, 2, Rgb(0x50C8E0, 160 - 40 * wave));
        }
    const double cx = row.width * 0.78;
    const double cy = row.height * 0.42;
    std::vector<std::pair<double, double>> star;
    for (int index = 0; index < 8; ++index) {
        const double radius = index % 2 == 0 ? 52 : 13;
        const double angle = index * std::numbers::pi / 4 - std::numbers::pi / 2;
        star.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    painter.Disc(cx, cy, 40, Rgb(accent & 0xFFFFFF, 60));
    painter.Polygon(star, accent);
    for (int streak = 0; streak < 5; ++streak)
        painter.FillRect(40 + streak * 70, 30 + streak * 17, 220 - streak * 30, 3, Rgb(0xF8F8F4, 120));
    return One(std::move(plane));
}

// A phase or end banner: a band across the screen that fades out towards
// both sides, with rims in the accent colour, a large caption (its "_"
// written as spaces) and a small line under it. The arguments: caption, line,
// band colour, accent colour.
std::vector<CFastPlane> EffectBanner(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb band = ColourArg(row, 2, "navy");
    const Argb accent = ColourArg(row, 3, "gold");
    for (int x = 0; x < row.width; ++x) {
        const double middle = std::abs(x + 0.5 - row.width / 2.0) / (row.width / 2.0);
        const double fade = std::clamp((1.0 - middle) * 2.5, 0.0, 1.0);
        const auto alpha = [&](uint32_t full) { return static_cast<uint32_t>(full * fade); };
        painter.FillRect(x, 10, 1, row.height / 2 - 10, Rgb(Shade(band, 30) & 0xFFFFFF, alpha(220)));
        painter.FillRect(x, row.height / 2, 1, row.height / 2 - 10, Rgb(Shade(band, -30) & 0xFFFFFF, alpha(220)));
        painter.FillRect(x, 6, 1, 3, Rgb(accent & 0xFFFFFF, alpha(255)));
        painter.FillRect(x, row.height - 9, 1, 3, Rgb(accent & 0xFFFFFF, alpha(255)));
    }
    std::string caption = Arg(row, 0);
    std::replace(caption.begin(), caption.end(), '_', ' ');
    TextStyle large;
    large.size = row.height * 2 / 5;
    large.gothic = false;
    large.colour = Rgb(0xF8F4E8);
    large.outline = Rgb(Shade(band, -70) & 0xFFFFFF, 230);
    large.shadow = Rgb(0x000000, 150);
    painter.Text(caption, 0, 12, row.width, row.height * 11 / 20, large);
    TextStyle small = large;
    small.size = row.height / 6;
    small.gothic = true;
    small.colour = Rgb(0xF4EBD0);
    painter.Text(Arg(row, 1), 0, row.height * 3 / 5, row.width, row.height / 4, small);
    return One(std::move(plane));
}

// One link of a chain, seen from the side (a small ring) or edge-on (a bar).
void ChainLink(CPainter& painter, double x, double y, double angle, bool broadside, Argb colour)
{
    const double along = std::cos(angle);
    const double across = std::sin(angle);
    if (!broadside) {
        for (double t = -3.5; t <= 3.5; t += 0.5)
            painter.Blend(static_cast<int>(x + t * along), static_cast<int>(y + t * across), colour);
        return;
    }
    for (double turn = 0; turn < 2 * std::numbers::pi; turn += 0.2) {
        const double u = 4.0 * std::cos(turn);
        const double v = 2.2 * std::sin(turn);
        painter.Blend(static_cast<int>(x + u * along - v * across), static_cast<int>(y + u * across + v * along), colour);
    }
}

// Step 1 to 4 of the trap: three chains of light loop around a standing
// figure (its foot at the bottom middle, 32 x 50 above it) and draw tighter
// and brighter with each step, the far half of each loop dimmer.
std::vector<CFastPlane> EffectChains(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const int step = std::clamp(std::stoi(Arg(row, 0, "1")), 1, 4);
    const Argb colour = ColourArg(row, 1, "gold");
    const double centreX = row.width / 2.0;
    const double foot = row.height - 6.0;
    const double halfWidth = 17.0 + (4 - step) * 5.0;
    const uint32_t brightness = static_cast<uint32_t>(120 + 33 * step);
    if (step == 4) painter.Disc(centreX, foot - 25, 22, Rgb(colour & 0xFFFFFF, 50));
    for (const double height : {12.0, 26.0, 40.0}) {
        const double centreY = foot - height - (4 - step) * 2.0;
        const int links = 14;
        for (int link = 0; link < links; ++link) {
            const double theta = (link + 0.5 * step) * 2 * std::numbers::pi / links;
            const double x = centreX + halfWidth * std::cos(theta);
            const double y = centreY + halfWidth * 0.3 * std::sin(theta);
            const uint32_t alpha = std::sin(theta) < 0 ? brightness / 2 : brightness;
            const double tangent = std::atan2(0.3 * std::cos(theta), -std::sin(theta));
            ChainLink(painter, x, y, tangent, link % 2 == 0, Rgb(colour & 0xFFFFFF, alpha));
            if (step == 4 && link % 4 == 0) painter.Disc(x, y, 1.5, Rgb(0xFFFFF0, 230));
        }
    }
    return One(std::move(plane));
}

} // namespace

void AddEffectRecipes(RecipeTable& table)
{
    table["effring"] = EffectRing;
    table["effflash"] = EffectFlash;
    table["effblast"] = EffectBlast;
    table["effcutin"] = EffectCutIn;
    table["effbanner"] = EffectBanner;
    table["effaura"] = EffectAura;
    table["effchains"] = EffectChains;
}

} // namespace QLN::DemoMaker
