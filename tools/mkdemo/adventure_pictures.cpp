// The adventure backgrounds, in the title's style: an inn room by
// lamplight, the harbour street with the lighthouse at dusk, a castle hall
// with torches, and the sea at night.
#include <cmath>
#include <random>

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
    // The window: the night harbour outside.
    painter.FillRect(396, 84, 150, 130, Rgb(0x2A1808));
    painter.VerticalGradient(404, 92, 134, 114, Rgb(0x0E1636), Rgb(0x2A3A6A));
    painter.FillRect(404, 170, 134, 36, Rgb(0x0A1028));
    std::mt19937 random(5);
    std::uniform_int_distribution<int> x(406, 534);
    std::uniform_int_distribution<int> y(94, 160);
    for (int star = 0; star < 24; ++star) {
        // Drawn one after the other: argument order differs between compilers.
        const int starX = x(random);
        const int starY = y(random);
        painter.Disc(starX, starY, 0.7, Rgb(0xFFF8E8, 200));
    }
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
    // The lamp hanging from the beam, and its light over the room.
    painter.Line(250, 54, 250, 120, Rgb(0x1A0E06));
    painter.Polygon({{236, 120}, {264, 120}, {258, 146}, {242, 146}}, Rgb(0x3A2A1A));
    Glow(painter, 250, 136, 40, 0xFFC060);
    painter.VerticalGradient(0, 0, row.width, row.height, Rgb(0xFFB050, 10), Rgb(0x000000, 60));
    return One(std::move(plane));
}

void House(CPainter& painter, int left, int width, int roofY, int ground, Argb wall, unsigned seed)
{
    painter.Polygon({{left - 6.0, roofY + 30.0}, {left + width / 2.0, roofY * 1.0}, {left + width + 6.0, roofY + 30.0}},
                    Shade(wall, -50));
    painter.FillRect(left, roofY + 30, width, ground - roofY - 30, wall);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lit(0, 2);
    for (int y = roofY + 44; y < ground - 40; y += 46)
        for (int x = left + 12; x < left + width - 20; x += 34)
            painter.FillRect(x, y, 16, 22, lit(random) ? Rgb(0xFFC870) : Rgb(0x1A1420));
    painter.FillRect(left + width / 2 - 10, ground - 36, 20, 36, Rgb(0x24160C));
}

std::vector<CFastPlane> HarbourStreet(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    const int horizon = 250;
    painter.VerticalGradient(0, 0, row.width, 130, Rgb(0x1A1A44), Rgb(0x4A3A6A));
    painter.VerticalGradient(0, 130, row.width, horizon - 130, Rgb(0x4A3A6A), Rgb(0xE89A5A));
    Stars(painter, 60, 110, 13);
    Sea(painter, horizon, Rgb(0x0A1230), Rgb(0x4A3A5A), Rgb(0xFFC070), 520, 17);
    Island(painter, horizon, Rgb(0x161020));
    // The street climbs from the quay on the left; cobbles and houses.
    painter.Polygon({{0, 300.0}, {360, 280.0}, {640, 340.0}, {640, 480.0}, {0, 480.0}}, Rgb(0x3A3034));
    for (int y = 300; y < row.height; y += 12)
        for (int x = (y / 12 % 2) * 14; x < row.width; x += 28) painter.FillRect(x, y, 24, 1, Rgb(0x1A1418, 120));
    House(painter, 10, 110, 150, 300, Rgb(0x6A4A3A), 3);
    House(painter, 130, 90, 176, 292, Rgb(0x5A5A6A), 4);
    House(painter, 230, 100, 196, 286, Rgb(0x7A5A40), 5);
    // Street lamps along the quay.
    for (int lamp : {96, 300}) {
        painter.FillRect(lamp, 230 + lamp / 20, 4, 90, Rgb(0x14101A));
        Glow(painter, lamp + 2, 226 + lamp / 20, 18, 0xFFD080);
    }
    painter.VerticalGradient(0, 380, row.width, 100, Rgb(0x000000, 0), Rgb(0x000000, 120));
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
    table["castlehall"] = CastleHall;
    table["nightsea"] = NightSea;
}

} // namespace QLN::DemoMaker
