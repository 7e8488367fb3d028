// The adventure backgrounds, in the title's style: an inn room in the
// morning sun, the harbour street with the lighthouse in the morning, the
// high road through the hills, a castle hall with torches, and the sea at
// night.
#include <cmath>
#include <random>
#include <tuple>

#include "tools/mkdemo/recipes.h"
#include "tools/mkdemo/scenery.h"

namespace QLN::DemoMaker {
namespace {

// A warm glow: a few discs that fade outwards.
void Glow(CPainter& painter, double x, double y, double radius, uint32_t rgb)
{
    for (int ring = 4; ring >= 1; --ring) painter.Disc(x, y, radius * ring / 2.0, Rgb(rgb, 18 + (4 - ring) * 10));
    painter.Disc(x, y, radius / 3, Rgb(0xFFF4C8));
}

void Planks(CPainter& painter, int top, int bottom, Argb light, Argb dark)
{
    painter.VerticalGradient(0, top, painter.Width(), bottom - top, light, dark);
    for (int y = top; y < bottom; y += 14 + (y - top) / 10) painter.FillRect(0, y, painter.Width(), 1, Rgb(0x1A0E06, 120));
}

std::vector<CFastPlane> InnRoom(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    painter.VerticalGradient(0, 0, row.width, 330, Rgb(0x3A2414), Rgb(0x6A4424));
    for (int x = 0; x < row.width; x += 64) painter.FillRect(x, 0, 3, 330, Rgb(0x24140A, 90));
    painter.FillRect(0, 40, row.width, 14, Rgb(0x2A1808));
    Planks(painter, 330, row.height, Rgb(0x5A3A1E), Rgb(0x24140A));
    // The window: the harbour in the morning sun, its light on the floor.
    painter.FillRect(396, 84, 150, 130, Rgb(0x2A1808));
    painter.VerticalGradient(404, 92, 134, 78, Rgb(0x78B4E8), Rgb(0xF4E4B8));
    Glow(painter, 430, 128, 10, 0xFFF0B0);
    painter.VerticalGradient(404, 170, 134, 36, Rgb(0x4A88B8), Rgb(0x2A5A88));
    for (int glint = 0; glint < 6; ++glint) painter.FillRect(412 + glint * 21, 176 + glint % 3 * 9, 10, 1, Rgb(0xFFF8E0, 200));
    painter.Polygon({{396, 214.0}, {546, 214.0}, {600, 330.0}, {350, 330.0}}, Rgb(0xFFE8B0, 40));
    painter.Polygon({{360, 340.0}, {610, 340.0}, {640, 420.0}, {330, 420.0}}, Rgb(0xFFE0A0, 45));
    painter.FillRect(469, 92, 4, 114, Rgb(0x2A1808));
    painter.FillRect(404, 147, 134, 4, Rgb(0x2A1808));
    // The table with a jug and two cups, and a bench.
    painter.Polygon({{120, 300}, {380, 300}, {410, 336}, {90, 336}}, Rgb(0x4A2A12));
    painter.FillRect(90, 336, 320, 10, Rgb(0x2E1A0A));
    painter.FillRect(110, 346, 12, 70, Rgb(0x2E1A0A));
    painter.FillRect(378, 346, 12, 70, Rgb(0x2E1A0A));
    painter.Polygon({{220, 262}, {246, 262}, {252, 304}, {214, 304}}, Rgb(0x8A5A3A));
    painter.FillRect(170, 290, 14, 14, Rgb(0xC8B090));
    painter.FillRect(300, 290, 14, 14, Rgb(0xC8B090));
    // The lamp hangs unlit from the beam; the daylight comes from the window.
    painter.Line(250, 54, 250, 120, Rgb(0x1A0E06));
    painter.Polygon({{236, 120}, {264, 120}, {258, 146}, {242, 146}}, Rgb(0x3A2A1A));
    painter.Disc(250, 136, 6, Rgb(0x8A7050));
    painter.VerticalGradient(0, 0, row.width, row.height, Rgb(0xFFE8C0, 30), Rgb(0x000000, 40));
    return One(std::move(plane));
}

// A house with a pitched roof; in daylight some shutters are open (light
// panes) and some closed.
void House(CPainter& painter, int left, int width, int roofY, int ground, Argb wall, unsigned seed)
{
    painter.Polygon({{left - 6.0, roofY + 30.0}, {left + width / 2.0, roofY * 1.0}, {left + width + 6.0, roofY + 30.0}},
                    Shade(wall, -50));
    painter.FillRect(left, roofY + 30, width, ground - roofY - 30, wall);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lit(0, 2);
    for (int y = roofY + 44; y < ground - 40; y += 46)
        for (int x = left + 12; x < left + width - 20; x += 34)
            painter.FillRect(x, y, 16, 22, lit(random) ? Rgb(0x9AC8E8) : Rgb(0x5A3A24));
    painter.FillRect(left + width / 2 - 10, ground - 36, 20, 36, Rgb(0x24160C));
}

// A soft cloud of a few overlapping discs.
void Cloud(CPainter& painter, double x, double y, double size)
{
    for (int puff = 0; puff < 5; ++puff)
        painter.Disc(x + (puff - 2) * size * 0.55, y - (puff % 2) * size * 0.3, size * (0.5 + 0.12 * (puff % 3)),
                     Rgb(0xFFFFFF, 150));
}

// A clear morning sky down to the horizon, with a few clouds.
void MorningSky(CPainter& painter, int horizon)
{
    painter.VerticalGradient(0, 0, painter.Width(), horizon, Rgb(0x5A9ADC), Rgb(0xEAF0E8));
    Cloud(painter, 120, 60, 30);
    Cloud(painter, 420, 96, 22);
    Cloud(painter, 560, 40, 26);
}

std::vector<CFastPlane> HarbourStreet(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    const int horizon = 250;
    MorningSky(painter, horizon);
    Glow(painter, 560, 170, 14, 0xFFF4C0);
    Sea(painter, horizon, Rgb(0x1A5A8A), Rgb(0x6AA0C8), Rgb(0xFFF8E0), 560, 17);
    Island(painter, horizon, Rgb(0x3A5A4A));
    // The street climbs from the quay on the left; cobbles and houses.
    painter.Polygon({{0, 300.0}, {360, 280.0}, {640, 340.0}, {640, 480.0}, {0, 480.0}}, Rgb(0x8A7A6A));
    for (int y = 300; y < row.height; y += 12)
        for (int x = (y / 12 % 2) * 14; x < row.width; x += 28) painter.FillRect(x, y, 24, 1, Rgb(0x4A3A30, 120));
    House(painter, 10, 110, 150, 300, Rgb(0xC89A7A), 3);
    House(painter, 130, 90, 176, 292, Rgb(0xB0B4C0), 4);
    House(painter, 230, 100, 196, 286, Rgb(0xD0B080), 5);
    // Street lamps along the quay, out by day.
    for (int lamp : {96, 300}) {
        painter.FillRect(lamp, 230 + lamp / 20, 4, 90, Rgb(0x2A2630));
        painter.Disc(lamp + 2, 226 + lamp / 20, 6, Rgb(0xD8D0B0));
    }
    painter.VerticalGradient(0, 380, row.width, 100, Rgb(0x000000, 0), Rgb(0x000000, 70));
    return One(std::move(plane));
}

// The high road inland: green hills under a morning sky, a dirt road that
// winds to the horizon, trees beside it and a signpost.
std::vector<CFastPlane> HighRoad(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    const int horizon = 230;
    MorningSky(painter, horizon + 20);
    for (int x = 0; x < row.width; ++x) {
        const double far = horizon - 30 + 18 * std::sin(x / 70.0) + 8 * std::sin(x / 23.0 + 1);
        painter.FillRect(x, static_cast<int>(far), 1, row.height, Rgb(0x7AA878));
        const double near = horizon + 10 + 22 * std::sin(x / 110.0 + 2);
        painter.FillRect(x, static_cast<int>(near), 1, row.height, Rgb(0x5A9050));
    }
    painter.VerticalGradient(0, horizon + 60, row.width, row.height - horizon - 60, Rgb(0x5A9050), Rgb(0x3A6A34));
    // The road: wide at the bottom, a thin bend at the horizon.
    std::vector<std::pair<double, double>> road;
    for (int y = row.height; y >= horizon + 14; y -= 6) {
        const double depth = static_cast<double>(y - horizon) / (row.height - horizon);
        road.emplace_back(330 + 90 * std::sin(depth * 3.0) - 10 - 150 * depth, y);
    }
    for (int y = horizon + 14; y <= row.height; y += 6) {
        const double depth = static_cast<double>(y - horizon) / (row.height - horizon);
        road.emplace_back(330 + 90 * std::sin(depth * 3.0) + 10 + 150 * depth, y);
    }
    painter.Polygon(road, Rgb(0xB8A070));
    // Trees: a trunk and a round crown, smaller towards the horizon.
    for (const auto& [x, foot, size] : {std::tuple{70.0, 420.0, 60.0}, {170.0, 330.0, 38.0}, {560.0, 400.0, 54.0},
                                        {470.0, 300.0, 28.0}, {250.0, 276.0, 20.0}}) {
        painter.FillRect(static_cast<int>(x - size / 10), static_cast<int>(foot - size), static_cast<int>(size / 5),
                         static_cast<int>(size), Rgb(0x4A3020));
        painter.Disc(x, foot - size * 1.3, size * 0.7, Rgb(0x2A6A30));
        painter.Disc(x - size * 0.2, foot - size * 1.45, size * 0.4, Rgb(0x4A8A40));
    }
    // The signpost by the road.
    painter.FillRect(520, 300, 6, 90, Rgb(0x5A3A20));
    painter.Polygon({{470, 306.0}, {560, 306.0}, {574, 318.0}, {560, 330.0}, {470, 330.0}}, Rgb(0x8A6A40));
    TextStyle sign;
    sign.size = 13;
    sign.colour = Rgb(0x2A1A0A);
    painter.Text("王都へ", 470, 306, 90, 24, sign);
    return One(std::move(plane));
}

std::vector<CFastPlane> CastleHall(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    painter.VerticalGradient(0, 0, row.width, 320, Rgb(0x20243A), Rgb(0x3A3E54));
    for (int y = 0; y < 320; y += 22)
        for (int x = (y / 22 % 2) * 30; x < row.width; x += 60) painter.FillRect(x, y, 1, 22, Rgb(0x14162A, 140));
    for (int y = 0; y < 320; y += 22) painter.FillRect(0, y, row.width, 1, Rgb(0x14162A, 140));
    painter.VerticalGradient(0, 320, row.width, 160, Rgb(0x4A4A5A), Rgb(0x1A1A26));
    // The carpet to the throne, the throne under a window of light.
    painter.Polygon({{290, 250.0}, {350, 250.0}, {470, 480.0}, {170, 480.0}}, Rgb(0x8A1A24));
    painter.Polygon({{298, 250.0}, {342, 250.0}, {452, 480.0}, {188, 480.0}}, Rgb(0xA8283A));
    painter.Polygon({{300, 40.0}, {340, 40.0}, {360, 140.0}, {280, 140.0}}, Rgb(0xB8C8F0, 90));
    painter.FillRect(296, 180, 48, 70, Rgb(0x6A4A1A));
    painter.FillRect(290, 228, 60, 22, Rgb(0x8A2A2A));
    // Pillars with banners and torches.
    for (int pillar : {60, 170, 440, 550}) {
        painter.HorizontalGradient(pillar, 0, 40, 330, Rgb(0x5A5E70), Rgb(0x2A2C3A));
        painter.Polygon({{pillar + 6.0, 60.0}, {pillar + 34.0, 60.0}, {pillar + 34.0, 170.0}, {pillar + 20.0, 156.0},
                         {pillar + 6.0, 170.0}},
                        Rgb(0x1A3A8A));
        Glow(painter, pillar + 20, 210, 16, 0xFF9A40);
    }
    painter.VerticalGradient(0, 0, row.width, row.height, Rgb(0x000000, 40), Rgb(0x000000, 90));
    return One(std::move(plane));
}

std::vector<CFastPlane> NightSea(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    const int horizon = 290;
    painter.VerticalGradient(0, 0, row.width, horizon, Rgb(0x020614), Rgb(0x182A58));
    Stars(painter, 220, horizon - 30, 31);
    painter.Disc(150, 100, 46, Rgb(0xF8F0D0, 40));
    painter.Disc(150, 100, 28, Rgb(0xF8F4E0));
    Sea(painter, horizon, Rgb(0x01030C), Rgb(0x12204A), Rgb(0xE8E8FF), 150, 37);
    // A ship with a lantern on its way out.
    painter.Polygon({{380, horizon + 30.0}, {500, horizon + 30.0}, {486, horizon + 44.0}, {394, horizon + 44.0}},
                    Rgb(0x06080E));
    painter.FillRect(438, horizon - 60, 3, 90, Rgb(0x06080E));
    painter.Polygon({{442, horizon - 56.0}, {490, horizon + 20.0}, {442, horizon + 20.0}}, Rgb(0x1A2238));
    painter.Polygon({{436, horizon - 50.0}, {436, horizon + 20.0}, {398, horizon + 20.0}}, Rgb(0x141A30));
    Glow(painter, 496, horizon + 24, 8, 0xFFD080);
    return One(std::move(plane));
}

} // namespace

void AddAdventureRecipes(RecipeTable& table)
{
    table["innroom"] = InnRoom;
    table["harbourstreet"] = HarbourStreet;
    table["highroad"] = HighRoad;
    table["castlehall"] = CastleHall;
    table["nightsea"] = NightSea;
}

} // namespace QLN::DemoMaker
