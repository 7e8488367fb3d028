// The battle backgrounds' pieces, seen from the side: skies and a vaulted
// ceiling, far hills, ground strips, and the props that stand on a layer's
// row (lamps, houses, trees, towers, pillars...). Every picture that a layer
// repeats side by side keeps its left and right edge columns the same and
// its details off them, so the repeats join without a seam.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "tools/mkdemo/recipes.h"

namespace QLN::DemoMaker {
namespace {

// Details of a repeated picture stay this far from its left and right edges.
constexpr int EdgeMargin = 6;

int Number(const SheetRow& row, size_t index, int fallback) { return std::stoi(Arg(row, index, std::to_string(fallback))); }

// A soft cloud: overlapping discs, lighter on top.
void Cloud(CPainter& painter, double x, double y, double size, Argb colour)
{
    for (int puff = 0; puff < 5; ++puff) {
        const double offset = (puff - 2) * size * 0.55;
        const double radius = size * (0.55 + 0.25 * std::cos(puff * 1.3));
        painter.Disc(x + offset, y, radius, Shade(colour, -18));
        painter.Disc(x + offset, y - radius * 0.25, radius * 0.85, colour);
    }
}

// A bay at the sky's foot, seen between the houses of a harbour street:
// water in even rows, glints and the sails of moored boats off the edges.
void Bay(CPainter& painter, int width, int height, Argb water, unsigned seed)
{
    constexpr int Depth = 40;
    const int top = height - Depth;
    painter.VerticalGradient(0, top, width, Depth, Shade(water, 30), Shade(water, -25));
    painter.FillRect(0, top, width, 1, Rgb(0xFFFFFF, 120));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(EdgeMargin, width - EdgeMargin - 30);
    std::uniform_int_distribution<int> y(top + 4, height - 4);
    // Drawn one after the other, not as arguments of one call, whose order
    // compilers choose: the data must not depend on the compiler.
    for (int glint = 0; glint < 40; ++glint) {
        const int glintX = x(random);
        const int glintY = y(random);
        painter.FillRect(glintX, glintY, 8 + glint % 3 * 6, 1, Rgb(0xFFFFFF, 110));
    }
    for (int boat = 0; boat < 3; ++boat) {
        const double at = x(random);
        const double water = top + 10 + boat * 6;
        painter.Polygon({{at, water}, {at + 26, water}, {at + 22, water + 5}, {at + 4, water + 5}}, Rgb(0x5A3A2A));
        painter.FillRect(static_cast<int>(at) + 12, static_cast<int>(water) - 26, 2, 26, Rgb(0x4A3A30));
        painter.Polygon({{at + 14, water - 24}, {at + 26, water - 4}, {at + 14, water - 4}}, Rgb(0xF8F4E8));
    }
}

// Args: top colour, horizon colour, cloud colour, seed, "sun", "moon" or
// nothing, and "bay" for a harbour's water at its foot.
std::vector<CFastPlane> BackSky(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    painter.VerticalGradient(0, 0, row.width, row.height, ColourArg(row, 0, "blue"), ColourArg(row, 1, "white"));
    const std::string light = Arg(row, 4);
    if (light == "sun") {
        for (int ring = 5; ring >= 1; --ring) painter.Disc(470, 190, 22.0 + ring * 14, Rgb(0xFFF0C0, 22));
        painter.Disc(470, 190, 24, Rgb(0xFFF6DA));
    } else if (light == "moon") {
        painter.Disc(200, 90, 30, Rgb(0xF8F0D0, 50));
        painter.Disc(200, 90, 18, Rgb(0xFFF4DC));
    }
    std::mt19937 random(static_cast<unsigned>(Number(row, 3, 1)));
    std::uniform_real_distribution<double> x(110, row.width - 110);
    std::uniform_real_distribution<double> y(40, row.height * 0.6);
    const Argb cloud = ColourArg(row, 2, "white");
    for (int count = 0; count < 4; ++count) {
        const double cloudX = x(random);
        const double cloudY = y(random);
        Cloud(painter, cloudX, cloudY, 14 + cloudY / 12, Mix(cloud, ColourArg(row, 1, "white"), cloudY / row.height));
    }
    if (Arg(row, 5) == "bay") Bay(painter, row.width, row.height, Rgb(0x3A7AB0), static_cast<unsigned>(Number(row, 3, 1)) + 17);
    return One(std::move(plane));
}

// A ridge whose height is the same at both edges: whole sine periods only.
double RidgeHeight(int x, int width, double base, double amplitude, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> weight(0.3, 1.0);
    double height = base;
    for (int period = 1; period <= 4; ++period)
        height += amplitude * weight(random) / period * std::sin(2 * std::numbers::pi * period * x / (width - 1));
    return height;
}

// Two ridges of far hills, the back one paler; clear above. Args: colour, haze, seed.
std::vector<CFastPlane> BackHills(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb near = ColourArg(row, 0, "green");
    const Argb haze = ColourArg(row, 1, "silver");
    const unsigned seed = static_cast<unsigned>(Number(row, 2, 1));
    for (int x = 0; x < row.width; ++x) {
        const auto ridge = [&](double base, double amplitude, unsigned ridgeSeed) {
            return static_cast<int>(std::lround(RidgeHeight(x, row.width, row.height * base, row.height * amplitude, ridgeSeed)));
        };
        const int back = ridge(0.45, 0.3, seed + 7);
        const int front = ridge(0.3, 0.22, seed);
        painter.VerticalGradient(x, row.height - back, 1, back, Mix(near, haze, 0.7), Mix(near, haze, 0.5));
        painter.VerticalGradient(x, row.height - front, 1, front, Mix(near, haze, 0.25), Shade(near, -30));
    }
    return One(std::move(plane));
}

// A ground strip: a gradient, full-width lines, and details off the edges.
// Args: kind (grass, fence, cobble, flag, lawn), top colour, bottom colour, seed.
std::vector<CFastPlane> BackStrip(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    const Argb top = ColourArg(row, 1, "green");
    const Argb bottom = ColourArg(row, 2, "dark");
    painter.VerticalGradient(0, 0, row.width, row.height, top, bottom);
    const std::string kind = Arg(row, 0, "grass");
    std::mt19937 random(static_cast<unsigned>(Number(row, 3, 1)));
    std::uniform_int_distribution<int> x(EdgeMargin, row.width - EdgeMargin - 4);
    std::uniform_int_distribution<int> y(0, std::max(0, row.height - 4));
    if (kind == "fence") {
        for (int rail : {row.height / 4, row.height / 2}) painter.FillRect(0, rail, row.width, 2, Rgb(0x8A6A44));
        for (int post = 20; post < row.width - EdgeMargin; post += 40) painter.FillRect(post, 0, 4, row.height * 3 / 4, Rgb(0x6A4A2A));
    } else if (kind == "cobble" || kind == "flag") {
        const int stone = kind == "cobble" ? 20 : 80;
        const int course = kind == "cobble" ? 8 : std::max(8, row.height / 2);
        for (int line = course; line < row.height; line += course) painter.FillRect(0, line, row.width, 1, Shade(bottom, -20));
        for (int line = 0; line * course < row.height; ++line)
            for (int joint = EdgeMargin + (line % 2) * stone / 2; joint < row.width - EdgeMargin; joint += stone)
                painter.FillRect(joint, line * course, 1, course, Shade(bottom, -20));
        return One(std::move(plane));
    }
    const int tufts = row.width * row.height / 40;
    for (int tuft = 0; tuft < tufts; ++tuft) {
        const int tuftX = x(random);
        const int tuftY = y(random);
        const bool flower = kind == "lawn" && tuft % 23 == 0;
        painter.FillRect(tuftX, tuftY, flower ? 2 : 1, flower ? 2 : 3,
                         flower ? Rgb(0xF8F0A0) : Shade(Mix(top, bottom, double(tuftY) / row.height), tuft % 2 ? 24 : -24));
    }
    return One(std::move(plane));
}

// Whether any of the row's arguments is the word.
bool HasWord(const SheetRow& row, const std::string& word) { return std::ranges::find(row.args, word) != row.args.end(); }

// A lamp post with its lantern lit, or by day ("day") unlit.
std::vector<CFastPlane> BackLamp(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const int centre = row.width / 2;
    const bool day = HasWord(row, "day");
    painter.FillRect(centre - 2, 18, 4, row.height - 18, Rgb(0x1A1822));
    painter.FillRect(centre - 6, row.height - 8, 12, 8, Rgb(0x1A1822));
    if (!day)
        for (int ring = 3; ring >= 1; --ring) painter.Disc(centre, 12, 6.0 + ring * 4, Rgb(0xFFD080, 40));
    painter.FillRect(centre - 5, 4, 10, 14, day ? Rgb(0xC8D8E4) : Rgb(0xFFE0A0));
    painter.FillRect(centre - 7, 2, 14, 3, Rgb(0x1A1822));
    return One(std::move(plane));
}

// A house or, with "shop", a shop with an awning; its windows lit, or by
// day ("day") glass that shows the sky. Args: wall, roof, "shop", "day".
std::vector<CFastPlane> BackHouse(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb wall = ColourArg(row, 0, "cream");
    const int roof = row.height / 4;
    const bool day = HasWord(row, "day");
    painter.Polygon({{0, double(roof)}, {row.width / 2.0, 0}, {double(row.width), double(roof)}}, ColourArg(row, 1, "wine"));
    painter.VerticalGradient(4, roof, row.width - 8, row.height - roof, wall, Shade(wall, -40));
    for (int x = 14; x + 16 < row.width - 8; x += 30) {
        if (day) painter.VerticalGradient(x, roof + 10, 14, 18, Rgb(0xB8D4EC), Rgb(0x6A8AA8));
        else painter.FillRect(x, roof + 10, 14, 18, Rgb(0xFFC870));
    }
    if (HasWord(row, "shop")) {
        for (int stripe = 0; stripe < (row.width - 8) / 12; ++stripe)
            painter.FillRect(4 + stripe * 12, roof + 36, 12, 12, stripe % 2 ? Rgb(0xF4EBD0) : Rgb(0x2F68C8));
        painter.FillRect(12, roof + 52, row.width - 24, row.height - roof - 52, day ? Rgb(0xE8DCC0, 220) : Rgb(0xFFD890, 200));
    } else {
        painter.FillRect(row.width / 2 - 10, row.height - 34, 20, 34, Rgb(0x3A2414));
    }
    return One(std::move(plane));
}

std::vector<CFastPlane> BackTree(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const double centre = row.width / 2.0;
    painter.FillRect(static_cast<int>(centre) - 6, row.height / 2, 12, row.height / 2, Rgb(0x5A3A22));
    const Argb leaves = ColourArg(row, 0, "green");
    const double radius = row.width * 0.28;
    for (const auto& [dx, dy] : {std::pair{-0.5, 0.0}, {0.5, 0.0}, {0.0, -0.45}, {-0.25, -0.8}, {0.25, -0.8}})
        painter.Disc(centre + dx * radius * 1.2, row.height * 0.42 + dy * radius, radius, Shade(leaves, -20));
    painter.Disc(centre - radius * 0.3, row.height * 0.3, radius * 0.6, Shade(leaves, 24));
    return One(std::move(plane));
}

// Bushes: a row of rounded leaves on the ground.
std::vector<CFastPlane> BackBush(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb leaves = ColourArg(row, 0, "green");
    const double radius = row.height * 0.42;
    for (double x = radius; x < row.width - radius + 1; x += radius)
        painter.Disc(x, row.height - radius, radius, Shade(leaves, static_cast<int>(x) % 3 * 12 - 12));
    return One(std::move(plane));
}

std::vector<CFastPlane> BackFountain(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const int centre = row.width / 2;
    for (int jet = -2; jet <= 2; ++jet)
        painter.Line(centre, 10, centre + jet * 18, row.height - 24, Rgb(0xBFE3F5, 200));
    painter.Disc(centre, 10, 6, Rgb(0xE0F4FF, 220));
    painter.FillRect(centre - 6, 14, 12, row.height - 30, Rgb(0xA8A8B0));
    painter.RoundedPanel(0, row.height - 24, row.width, 24, 6, Rgb(0x6A6A78), Rgb(0xE0E0E8), Rgb(0xC8C8D0), Rgb(0x8A8A98));
    painter.FillRect(6, row.height - 22, row.width - 12, 4, Rgb(0x50A8E0));
    return One(std::move(plane));
}

std::vector<CFastPlane> BackBench(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.FillRect(0, 8, row.width, 5, Rgb(0x8A5A30));
    painter.FillRect(0, 18, row.width, 5, Rgb(0x7A4A24));
    for (int leg : {6, row.width - 10}) painter.FillRect(leg, 8, 4, row.height - 8, Rgb(0x2A2A30));
    return One(std::move(plane));
}

// Stonework: courses of blocks in the colour, joints darker. A width that is
// a multiple of 32 repeats without a seam.
void Masonry(CPainter& painter, int left, int top, int width, int height, Argb stone)
{
    painter.VerticalGradient(left, top, width, height, Shade(stone, 16), Shade(stone, -24));
    for (int course = 0; course * 16 < height; ++course) {
        painter.FillRect(left, top + course * 16, width, 1, Shade(stone, -50));
        for (int joint = (course % 2) * 16; joint < width; joint += 32) painter.FillRect(left + joint, top + course * 16, 1, 16, Shade(stone, -50));
    }
}

// Merlons along the top edge, one every two merlon widths: 16 keeps a
// 64-wide piece repeating without a seam.
void Crenels(CPainter& painter, int width, int merlon, Argb stone)
{
    for (int x = 0; x < width; x += merlon * 2) painter.FillRect(x, 0, std::min(merlon, width - x), merlon, stone);
}

// A castle tower with a pointed roof. Args: stone colour.
std::vector<CFastPlane> BackTower(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb stone = ColourArg(row, 0, "grey");
    const int roof = row.height / 4;
    painter.Polygon({{0, double(roof)}, {row.width / 2.0, 0}, {double(row.width), double(roof)}}, Rgb(0x22386E));
    Masonry(painter, 8, roof, row.width - 16, row.height - roof, stone);
    painter.RoundedPanel(row.width / 2 - 8, roof + 24, 16, 28, 8, Rgb(0x1A1A26), Rgb(0x1A1A26), Rgb(0x2A2A40), Rgb(0x101018));
    return One(std::move(plane));
}

// A piece of wall: "merlons" on its own, "end" with a pilaster, "middle" plain.
std::vector<CFastPlane> BackWall(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb stone = ColourArg(row, 1, "grey");
    const std::string piece = Arg(row, 0, "middle");
    const int crenel = piece == "merlons" ? row.height / 2 : 16;
    Crenels(painter, row.width, crenel, Shade(stone, 8));
    Masonry(painter, 0, crenel, row.width, row.height - crenel, stone);
    if (piece == "end") painter.HorizontalGradient(row.width / 2 - 8, 0, 16, row.height, Shade(stone, 30), Shade(stone, -30));
    return One(std::move(plane));
}

// The hall's vault: dark stone, ribs and, with "window", a high window's light.
std::vector<CFastPlane> BackCeiling(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    const Argb stone = ColourArg(row, 0, "navy");
    painter.VerticalGradient(0, 0, row.width, row.height, Shade(stone, -40), stone);
    for (int rib = 80; rib < row.width; rib += 160) painter.HorizontalGradient(rib - 10, 0, 20, row.height, Shade(stone, 20), Shade(stone, -30));
    for (int course = 40; course < row.height; course += 40) painter.FillRect(0, course, row.width, 1, Shade(stone, -50));
    if (Arg(row, 1) == "window") {
        painter.RoundedPanel(280, 50, 80, 130, 40, Rgb(0x1A1A26), Rgb(0xD8E8FF), Rgb(0xB8D0F0), Rgb(0x6A8AC0));
        painter.Polygon({{280, 180}, {360, 180}, {420, 300}, {220, 300}}, Rgb(0xD8E8FF, 40));
    }
    return One(std::move(plane));
}

// The hall's far wall: panels between full-width mouldings.
std::vector<CFastPlane> BackFarWall(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    const Argb stone = ColourArg(row, 0, "steel");
    painter.VerticalGradient(0, 0, row.width, row.height, stone, Shade(stone, -40));
    painter.FillRect(0, 2, row.width, 2, Shade(stone, 40));
    painter.FillRect(0, row.height - 6, row.width, 3, Shade(stone, -60));
    for (int panel = EdgeMargin + 14; panel + 40 < row.width - EdgeMargin; panel += 80)
        painter.FillRect(panel, 10, 40, row.height - 20, Shade(stone, -20));
    return One(std::move(plane));
}

std::vector<CFastPlane> BackThrone(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const int centre = row.width / 2;
    painter.FillRect(0, row.height - 14, row.width, 14, Rgb(0x8A1A24));
    painter.RoundedPanel(centre - 30, 0, 60, row.height - 30, 12, Rgb(0x5A3A10), Rgb(0xF8E090), Rgb(0xE8C050), Rgb(0x9A7A2A));
    painter.FillRect(centre - 22, 16, 44, row.height - 56, Rgb(0xA8283A));
    painter.FillRect(centre - 36, row.height - 48, 72, 18, Rgb(0xC8A040));
    painter.Disc(centre, 8, 5, Rgb(0x50C8E0));
    return One(std::move(plane));
}

std::vector<CFastPlane> BackPillar(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb stone = ColourArg(row, 0, "silver");
    painter.HorizontalGradient(8, 10, row.width - 16, row.height - 20, Shade(stone, 20), Shade(stone, -70));
    painter.FillRect(0, 0, row.width, 12, Shade(stone, -10));
    painter.FillRect(0, row.height - 12, row.width, 12, Shade(stone, -30));
    return One(std::move(plane));
}

// A banner hanging from its rod, swallow-tailed. Args: colour.
std::vector<CFastPlane> BackBanner(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const double w = row.width;
    const double h = row.height;
    painter.FillRect(0, 0, row.width, 4, Rgb(0xC8A040));
    painter.Polygon({{2, 4}, {w - 2, 4}, {w - 2, h}, {w / 2, h - 18}, {2, h}}, ColourArg(row, 0, "blue"));
    painter.Disc(w / 2, h * 0.35, w * 0.22, Rgb(0xE8C050));
    return One(std::move(plane));
}

std::vector<CFastPlane> BackTorch(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const double centre = row.width / 2.0;
    for (int ring = 3; ring >= 1; --ring) painter.Disc(centre, 16, 4.0 + ring * 3.5, Rgb(0xFF9A40, 50));
    painter.Polygon({{centre - 5, 22}, {centre, 4}, {centre + 5, 22}}, Rgb(0xFFE0A0));
    painter.FillRect(static_cast<int>(centre) - 3, 22, 6, row.height - 22, Rgb(0x3A2A1A));
    painter.FillRect(static_cast<int>(centre) - 7, 22, 14, 5, Rgb(0x2A2A30));
    return One(std::move(plane));
}

} // namespace

void AddBattleBackRecipes(RecipeTable& table)
{
    table["backsky"] = BackSky;
    table["backhills"] = BackHills;
    table["backstrip"] = BackStrip;
    table["backlamp"] = BackLamp;
    table["backhouse"] = BackHouse;
    table["backtree"] = BackTree;
    table["backbush"] = BackBush;
    table["backfountain"] = BackFountain;
    table["backbench"] = BackBench;
    table["backtower"] = BackTower;
    table["backwall"] = BackWall;
    table["backceiling"] = BackCeiling;
    table["backfarwall"] = BackFarWall;
    table["backthrone"] = BackThrone;
    table["backpillar"] = BackPillar;
    table["backbanner"] = BackBanner;
    table["backtorch"] = BackTorch;
}

} // namespace QLN::DemoMaker
