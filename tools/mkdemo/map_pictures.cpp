// Map recipes: the 64 x 32 terrain tiles, the objects standing on and
// around the maps, the backdrops behind them and the unit figures. Flat
// shapes with outlines and soft gradients, like the rest of the demo; random
// details come from fixed seeds.
//   tile KIND [WALL HEIGHT]   grass road lawn floor court rubble wall river hill peak forest camp dais gate
//   mapobject KIND            tree house fountain tower gate pillar
//   backdrop KIND             field castle
//   figure FACING STATE HAIRSTYLE HAIR SKIN EYES CLOTHES
#include <algorithm>
#include <cmath>
#include <random>

#include "tools/mkdemo/recipes.h"

namespace QLN::DemoMaker {
namespace {

// Speckles of two shades, for grass, stone and earth.
void Speckle(CPainter& painter, int count, Argb light, Argb dark, unsigned seed)
{
    // The fixed seed makes every run produce the same speckles, so the pictures come out identical
    // from one build to the next. The ranges 1 to Width()-2 and 1 to Height()-2 keep each 2 x 1
    // speck off the top, left and bottom edges.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(1, painter.Width() - 2);
    std::uniform_int_distribution<int> y(1, painter.Height() - 2);
    for (int index = 0; index < count; ++index) {
        // Drawn one after the other: argument order differs between compilers.
        const int left = x(random);
        const int top = y(random);
        // Odd indices take the light shade and even ones the dark, so the two shades come out
        // about half and half.
        painter.FillRect(left, top, 2, 1, index % 2 ? light : dark);
    }
}

// A tile's body: a soft vertical gradient with a lighter top edge and a
// darker bottom and right edge, so neighbouring cells read apart.
void TileBody(CPainter& painter, Argb colour)
{
    const int w = painter.Width();
    const int h = painter.Height();
    // The body runs from 18 above the base colour at the top row to 14 below it at the bottom row;
    // Shade clamps each channel to 0..255.
    painter.VerticalGradient(0, 0, w, h, Shade(colour, 18), Shade(colour, -14));
    painter.FillRect(0, 0, w, 1, Shade(colour, 40));
    painter.FillRect(0, h - 1, w, 1, Shade(colour, -45));
    // The right edge is drawn after the bottom edge, so it sets the bottom-right corner pixel.
    painter.FillRect(w - 1, 0, 1, h, Shade(colour, -35));
}

// Stone slabs 32 wide and 8 high, with horizontal joints every 8 rows. The vertical joints of
// alternate rows are offset by 16, so on a 64-wide tile even rows get joints at x 24 and 56 and
// odd rows at x 8 and 40.
void Slabs(CPainter& painter, Argb joint)
{
    for (int y = 8; y < painter.Height(); y += 8) painter.FillRect(0, y, painter.Width(), 1, joint);
    for (int row = 0; row < painter.Height() / 8; ++row)
        for (int x = row % 2 ? 8 : 24; x < painter.Width(); x += 32) painter.FillRect(x, row * 8, 1, 8, joint);
}

// The vertex coordinates in the branches below are fixed numbers laid out for a 64 x 32 tile.
// `height` is used only by the wall branch. A kind that matches no branch returns the plane
// exactly as OpaquePicture filled it.
CFastPlane Tile(const std::string& kind, int height, int width, int tileHeight)
{
    CFastPlane plane = OpaquePicture(width, tileHeight);
    CPainter painter(plane);
    if (kind == "grass") {
        TileBody(painter, Rgb(0x6CB04A));
        Speckle(painter, 26, Rgb(0x8ED06A), Rgb(0x4E8A36), 11);
    } else if (kind == "road") {
        TileBody(painter, Rgb(0xC8A878));
        painter.FillRect(0, 14, width, 4, Rgb(0xB89060, 140));
        Speckle(painter, 14, Rgb(0xDCC098), Rgb(0xA08058), 12);
    } else if (kind == "lawn") {
        TileBody(painter, Rgb(0x7CC45C));
        for (int x = 0; x < width; x += 16) painter.FillRect(x, 0, 8, tileHeight, Rgb(0xFFFFFF, 22));
    } else if (kind == "floor") {
        TileBody(painter, Rgb(0xB8A890));
        Slabs(painter, Rgb(0x8A7A64, 160));
    } else if (kind == "court") {
        TileBody(painter, Rgb(0x9C9C94));
        Slabs(painter, Rgb(0x6C6C66, 150));
        Speckle(painter, 10, Rgb(0xB4B4AC), Rgb(0x7C7C76), 13);
    } else if (kind == "rubble") {
        TileBody(painter, Rgb(0x9C9C94));
        std::mt19937 random(14);
        // Stone centres keep about 6 pixels from the left, right and top edges and 5 from the
        // bottom, so most of each stone of radius 2.5 to 5 stays on the tile.
        std::uniform_real_distribution<double> x(6, width - 6), y(6, tileHeight - 5), r(2.5, 5);
        for (int stone = 0; stone < 9; ++stone) {
            const double sx = x(random), sy = y(random), sr = r(random);
            // Each stone is drawn as an offset dark shadow, then the stone itself, then a
            // half-size highlight nudged up and left.
            painter.Disc(sx + 1, sy + 1, sr, Rgb(0x4C4C48, 160));
            painter.Disc(sx, sy, sr, Rgb(0x8A8078));
            painter.Disc(sx - 1, sy - 1, sr / 2, Rgb(0xB0A8A0));
        }
    } else if (kind == "wall") {
        // Higher walls are lighter: their top catches more light.
        const Argb stone = Shade(Rgb(0x6E6A78), 12 * height);
        // With the default height of 3, the stone is lifted by 36 on every channel.
        TileBody(painter, stone);
        for (int y = 0; y < tileHeight; y += 6) painter.FillRect(0, y, width, 1, Shade(stone, -40));
        // Brick courses are 6 rows high. Alternate rows start their vertical joints at 6 or 18,
        // with a step of 24, so joints in neighbouring rows sit 12 apart.
        for (int row = 0; row * 6 < tileHeight; ++row)
            for (int x = row % 2 ? 6 : 18; x < width; x += 24) painter.FillRect(x, row * 6, 1, 6, Shade(stone, -40));
        painter.FillRect(0, 0, width, 3, Shade(stone, 50));
    } else if (kind == "river") {
        TileBody(painter, Rgb(0x3A7EC8));
        // Each ripple row starts at (y * 5) % 16, so successive rows begin at x 9, 12, 15, 2 and
        // so on, and the ripples do not line up into columns.
        for (int y = 5; y < tileHeight; y += 7)
            for (int x = (y * 5) % 16; x < width; x += 20) painter.FillRect(x, y, 9, 1, Rgb(0xCFE8FF, 150));
        // The 2-row banks at the top and bottom use the grass tile's base colour.
        painter.FillRect(0, 0, width, 2, Rgb(0x6CB04A));
        painter.FillRect(0, tileHeight - 2, width, 2, Rgb(0x6CB04A));
    } else if (kind == "hill" || kind == "peak") {
        TileBody(painter, Rgb(0x8CC050));
        // The summit's y: 2 for a peak, so it nearly touches the tile's top, and 9 for a hill.
        const double top = kind == "peak" ? 2 : 9;
        painter.Polygon({{4, tileHeight - 2.0}, {24, top + 4}, {34, top}, {44, top + 5}, {60, tileHeight - 2.0}},
                        kind == "peak" ? Rgb(0x9A8A6A) : Rgb(0x6E9E3E));
        // The lit face of the summit: nearly opaque white on a peak, reading as snow, and only a
        // faint sheen on a hill.
        painter.Polygon({{24, top + 4}, {34, top}, {44, top + 5}, {36, top + 8}}, Rgb(0xFFFFFF, kind == "peak" ? 200 : 70));
    } else if (kind == "forest") {
        TileBody(painter, Rgb(0x4E8A36));
        Speckle(painter, 30, Rgb(0x6CA84A), Rgb(0x386A28), 15);
    } else if (kind == "camp") {
        TileBody(painter, Rgb(0x6CB04A));
        // The tent is drawn as a dark outline triangle, then a canvas triangle inset by about two
        // pixels, then a door. A pole and a red flag follow at the apex.
        painter.Polygon({{16, 28}, {32, 5}, {48, 28}}, Rgb(0x6A3A22));
        painter.Polygon({{18, 27}, {32, 8}, {46, 27}}, Rgb(0xE8D8A8));
        painter.Polygon({{29, 27}, {32, 16}, {35, 27}}, Rgb(0x5A4030));
        painter.FillRect(31, 2, 1, 6, Rgb(0x5A4030));
        painter.Polygon({{32, 2}, {40, 4}, {32, 6}}, Rgb(0xD03030));
    } else if (kind == "dais") {
        TileBody(painter, Rgb(0xA04848));
        // The inner panel is inset by 4 on every side, and the two gold trims sit 2 pixels inside
        // it, at the top and the bottom.
        painter.FillRect(4, 4, width - 8, tileHeight - 8, Rgb(0xC86060));
        painter.FillRect(6, 6, width - 12, 1, Rgb(0xE8C050));
        painter.FillRect(6, tileHeight - 7, width - 12, 1, Rgb(0xE8C050));
    }
    return plane;
}

std::vector<CFastPlane> TileRecipe(const SheetRow& row)
{
    // Defaults are kind "grass" and height "3". std::stoi throws std::invalid_argument or
    // std::out_of_range if the height is not a number.
    return One(Tile(Arg(row, 0, "grass"), std::stoi(Arg(row, 1, "3")), row.width, row.height));
}

void Tree(CPainter& painter)
{
    const double cx = painter.Width() / 2.0;
    // A translucent shadow offset to the right, at the foot of the trunk.
    painter.Disc(cx + 3, painter.Height() - 5, 10, Rgb(0x000000, 60));
    painter.FillRect(static_cast<int>(cx) - 3, painter.Height() - 20, 6, 18, Rgb(0x6A4A2A));
    // The crown is layered: a dark disc shows as an outline around the lighter disc over it, two
    // side lobes follow, and a translucent highlight sits at the upper left.
    painter.Disc(cx, 22, 17, Rgb(0x24541E));
    painter.Disc(cx, 21, 15.5, Rgb(0x3C8A30));
    painter.Disc(cx - 8, 26, 10, Rgb(0x3C8A30));
    painter.Disc(cx + 8, 27, 10, Rgb(0x347A2A));
    painter.Disc(cx - 4, 15, 6, Rgb(0x6CBA50, 200));
}

void House(CPainter& painter)
{
    const int w = painter.Width();
    const int h = painter.Height();
    // The walls fill the lower half of the plane, inset by 6 on each side. The roof below is an
    // outline triangle with a lighter triangle 2 to 4 pixels inside it.
    painter.RoundedPanel(6, h / 2 - 2, w - 12, h / 2, 2, Rgb(0x5A4030), Rgb(0xFFF4D8), Rgb(0xF0E0B8), Rgb(0xD8C090));
    painter.Polygon({{2, h / 2.0}, {w / 2.0, 4}, {w - 2.0, h / 2.0}}, Rgb(0x8A2A22));
    painter.Polygon({{6, h / 2.0 - 2}, {w / 2.0, 8}, {w - 6.0, h / 2.0 - 2}}, Rgb(0xC04A38));
    painter.FillRect(w / 2 - 5, h - 16, 10, 15, Rgb(0x6A4A2A));
    painter.FillRect(12, h / 2 + 6, 9, 8, Rgb(0x7AB0E0));
    painter.FillRect(w - 21, h / 2 + 6, 9, 8, Rgb(0x7AB0E0));
}

void Fountain(CPainter& painter)
{
    const double cx = painter.Width() / 2.0;
    // The basin is a stone rim disc with water 3 pixels smaller inside it. A centre post carries a
    // translucent jet that rises to a spray disc at y 6.
    painter.Disc(cx, 26, 18, Rgb(0x8A8A90));
    painter.Disc(cx, 25, 15, Rgb(0x5AA8E8));
    painter.Disc(cx, 22, 5, Rgb(0xB8B8C0));
    painter.FillRect(static_cast<int>(cx) - 1, 6, 3, 16, Rgb(0xCFE8FF, 200));
    painter.Disc(cx, 6, 4, Rgb(0xE8F4FF, 220));
}

void Tower(CPainter& painter)
{
    const int w = painter.Width();
    const int h = painter.Height();
    painter.RoundedPanel(6, 16, w - 12, h - 16, 2, Rgb(0x3C3A44), Rgb(0xB8B4C4), Rgb(0x9894A8), Rgb(0x6E6A7C));
    // Battlements are 5 wide every 8 pixels, standing on the body, which starts at y 16.
    for (int x = 6; x < w - 6; x += 8) painter.FillRect(x, 8, 5, 9, Rgb(0x8884A0));
    painter.FillRect(w / 2 - 4, 28, 8, 12, Rgb(0x2A2830));
    painter.Polygon({{w / 2.0, 0}, {w / 2.0 + 12, 4}, {w / 2.0, 8}}, Rgb(0x2F68C8));
    painter.FillRect(w / 2, 0, 1, 10, Rgb(0x3C3A44));
}

void Gate(CPainter& painter)
{
    const int w = painter.Width();
    const int h = painter.Height();
    painter.FillRect(0, 0, 10, h, Rgb(0x6E6A78));
    painter.FillRect(w - 10, 0, 10, h, Rgb(0x6E6A78));
    painter.FillRect(0, 0, w, 8, Rgb(0x807C8C));
    // Portcullis bars are spaced 8 apart between the two 10-wide posts and hang down half the
    // height.
    for (int x = 14; x < w - 12; x += 8) painter.FillRect(x, 8, 3, h / 2, Rgb(0x3A3A40));
}

void Pillar(CPainter& painter)
{
    const int w = painter.Width();
    const int h = painter.Height();
    painter.Disc(w / 2.0 + 3, h - 5, 11, Rgb(0x000000, 60));
    // The shaft's horizontal gradient lights its left side. The capital and the base are wider
    // slabs drawn over its ends.
    painter.HorizontalGradient(w / 2 - 8, 6, 16, h - 10, Rgb(0xE8E0D0), Rgb(0x9A9284));
    painter.FillRect(w / 2 - 11, 2, 22, 5, Rgb(0xD8D0C0));
    painter.FillRect(w / 2 - 11, h - 7, 22, 5, Rgb(0xB8B0A0));
}

std::vector<CFastPlane> MapObjectRecipe(const SheetRow& row)
{
    // A kind that names no object leaves the plane fully transparent. The ifs test exclusive
    // strings, so at most one of them draws.
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const std::string kind = Arg(row, 0, "tree");
    if (kind == "tree") Tree(painter);
    if (kind == "house") House(painter);
    if (kind == "fountain") Fountain(painter);
    if (kind == "tower") Tower(painter);
    if (kind == "gate") Gate(painter);
    if (kind == "pillar") Pillar(painter);
    return One(std::move(plane));
}

// Meadow around the field with the sea below it; courtyard stone left and
// hall floor right for the castle.
std::vector<CFastPlane> BackdropRecipe(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    const int w = row.width;
    const int h = row.height;
    // Any argument other than "field", including a missing one once its default is applied, draws
    // the castle.
    if (Arg(row, 0, "field") == "field") {
        painter.VerticalGradient(0, 0, w, h, Rgb(0x5E9E42), Rgb(0x78B452));
        // One speck per 90 pixels of area, for example 6000 on a 900 x 600 backdrop.
        Speckle(painter, w * h / 90, Rgb(0x8CC866), Rgb(0x4A8234), 21);
        // The sea takes the bottom 190 rows. The 12-row sand strip starts 10 rows above the shore,
        // and the sea gradient then covers its lowest 2 rows.
        const int shore = h - 190;
        painter.FillRect(0, shore - 10, w, 12, Rgb(0xE8D8A0));
        painter.VerticalGradient(0, shore, w, h - shore, Rgb(0x4A9AD8), Rgb(0x1E4E90));
        for (int y = shore + 6; y < h; y += 9)
            for (int x = (y * 7) % 40; x < w; x += 56) painter.FillRect(x, y, 14, 1, Rgb(0xD8EEFF, 110));
    } else {
        const int split = w / 2;
        painter.VerticalGradient(0, 0, split, h, Rgb(0x8C8C86), Rgb(0x7A7A74));
        // Speckles are spread over the whole plane, so some land on the right half. The floor
        // gradient drawn next covers that half.
        Speckle(painter, split * h / 70, Rgb(0xA0A09A), Rgb(0x6A6A64), 22);
        painter.VerticalGradient(split, 0, w - split, h, Rgb(0x9A8A74), Rgb(0x86765E));
        for (int y = 0; y < h; y += 16) painter.FillRect(split, y, w - split, 1, Rgb(0x6A5C48, 140));
        // An 8-wide dividing wall is centred on the seam between the courtyard and the hall.
        painter.FillRect(split - 4, 0, 8, h, Rgb(0x4E4A58));
    }
    return One(std::move(plane));
}

struct FigureLook {
    int facing;   // 0 top (its back), 1 left, 2 bottom (its face), 3 right
    // Styles the drawing code tests for are stone, hood, long, helm and cap. Any other string,
    // such as the default "short", gets the plain head and hair.
    std::string style;
    Argb hair, skin, eyes, clothes;
};

// The "after" pose: on the map it marks a unit that has acted, and the unit
// lists show it for every unit that is not pointed at. So it is dimmed
// rather than grey: darker and paler, yet in the unit's own colours.
Argb Dimmed(Argb colour)
{
    // Each channel is averaged with the luma level (weights 30/59/11 percent), scaled to three
    // quarters and raised by 16. Alpha is kept. For example, opaque pure red gives a level of 76,
    // red (255+76)/2*3/4+16 = 139 and green and blue 38*3/4+16 = 44, so 0xFF8B2C2C.
    const uint32_t r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    const uint32_t level = (r * 30 + g * 59 + b * 11) / 100;
    // Even with a channel and the level both at 255, the result is only 191+16 = 207.
    const auto dim = [level](uint32_t channel) { return std::min((channel + level) / 2 * 3 / 4 + 16, 255u); };
    return (colour & 0xFF000000u) | dim(r) << 16 | dim(g) << 8 | dim(b);
}

void FigureBody(CPainter& painter, const FigureLook& look)
{
    // Side views bring the legs together and narrow the body from a half-width of 8 to 6.
    // Coordinates assume a figure 32 pixels wide, centred on x 16.
    const bool side = look.facing == 1 || look.facing == 3;
    const double lean = look.facing == 1 ? -1 : look.facing == 3 ? 1 : 0;
    painter.Disc(16, 48, 9, Rgb(0x000000, 70));
    // Legs, then the body and arms.
    painter.FillRect(side ? 13 : 11, 36, 4, 12, Shade(look.clothes, -70));
    painter.FillRect(side ? 16 : 17, 36, 4, 12, Shade(look.clothes, -55));
    const double bodyHalf = side ? 6 : 8;
    // The darker quad is drawn first, one pixel larger, so it shows as an outline around the
    // clothes quad.
    painter.Polygon({{16 - bodyHalf, 38}, {16 - bodyHalf - 1, 22}, {16 + bodyHalf + 1, 22}, {16 + bodyHalf, 38}},
                    Shade(look.clothes, -50));
    painter.Polygon({{16 - bodyHalf + 1, 37}, {16 - bodyHalf, 23}, {16 + bodyHalf, 23}, {16 + bodyHalf - 1, 37}}, look.clothes);
    if (side) {
        // In side view only one arm shows, moved 5 pixels toward the facing side.
        painter.FillRect(static_cast<int>(16 + lean * 5) - 2, 25, 4, 10, Shade(look.clothes, -30));
    } else {
        painter.FillRect(5, 24, 3, 11, Shade(look.clothes, -30));
        painter.FillRect(24, 24, 3, 11, Shade(look.clothes, -30));
    }
    // A dark belt across the waist.
    painter.FillRect(10, 33, 12, 2, Shade(look.clothes, -80));
}

void FigureHead(CPainter& painter, const FigureLook& look)
{
    // The head leans 1.5 pixels toward the facing side, a little more than the body's arm shift.
    const double lean = look.facing == 1 ? -1.5 : look.facing == 3 ? 1.5 : 0;
    const double cx = 16 + lean;
    if (look.style == "stone") {
        // Stone figures get a rounded square head with a shaded border and highlight. Other styles
        // get a disc head with a darker one-pixel outline.
        painter.RoundedPanel(static_cast<int>(cx) - 8, 6, 16, 16, 4, Shade(look.skin, -80), Shade(look.skin, 40), look.skin,
                             Shade(look.skin, -30));
    } else {
        painter.Disc(cx, 14, 8, Shade(look.skin, -80));
        painter.Disc(cx, 14, 7, look.skin);
    }
    // Hair, hat or helmet: all over the head seen from behind, on top otherwise.
    const Argb top = look.style == "hood" ? Shade(look.clothes, -20) : look.hair;
    if (look.style != "stone") {
        if (look.facing == 0)
            painter.Disc(cx, 13, 7.5, top);
        else
            painter.Polygon({{cx - 8, 14}, {cx - 7, 8}, {cx, 5}, {cx + 7, 8}, {cx + 8, 14}, {cx + 4, 10}, {cx - 4, 10}}, top);
        // Long hair or a hood hangs behind the head. For facing 1 the 9-wide piece starts at cx-1,
        // on the right; for facing 3 it starts at cx-8, on the left. Front and back views get a
        // 16-wide piece.
        if (look.style == "long" || look.style == "hood")
            painter.FillRect(static_cast<int>(cx) - (look.facing == 3 ? 8 : look.facing == 1 ? 1 : 8), 12,
                             look.facing == 1 || look.facing == 3 ? 9 : 16, 9, top);
        if (look.style == "helm" || look.style == "cap") painter.FillRect(static_cast<int>(cx) - 8, 9, 16, 2, Shade(top, 40));
    }
    // A figure seen from behind has no eyes.
    if (look.facing == 0) return;
    // Only stone figures use their own eye colour; every other style has near-black eyes.
    const Argb eye = look.style == "stone" ? look.eyes : Rgb(0x201818);
    if (look.facing == 2) {
        painter.FillRect(static_cast<int>(cx) - 4, 15, 2, 2, eye);
        painter.FillRect(static_cast<int>(cx) + 2, 15, 2, 2, eye);
    } else {
        // In side view one eye shows, pushed a further 3.75 pixels toward the facing side.
        painter.FillRect(static_cast<int>(cx + lean * 2.5) - 1, 15, 2, 2, eye);
    }
}

std::vector<CFastPlane> FigureRecipe(const SheetRow& row)
{
    // Arguments are FACING STATE HAIRSTYLE HAIR SKIN EYES CLOTHES, and STATE (index 1) is read
    // below. std::stoi throws on a facing that is not a number.
    FigureLook look{std::stoi(Arg(row, 0, "2")), Arg(row, 2, "short"), ColourArg(row, 3, "wine"),
                    ColourArg(row, 4, "cream"), ColourArg(row, 5, "blue"), ColourArg(row, 6, "navy")};
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    // Seen from behind, the body is drawn after the head, so the shoulders cover the bottom of the
    // head. Otherwise the head goes on top of the body.
    if (look.facing == 0) {
        FigureHead(painter, look);
        FigureBody(painter, look);
    } else {
        FigureBody(painter, look);
        FigureHead(painter, look);
    }
    // Dimming runs over every pixel, transparent ones included. Their alpha stays as it was, so
    // they remain invisible.
    if (Arg(row, 1, "before") == "after")
        for (int y = 0; y < plane.GetHeight(); ++y)
            for (int x = 0; x < plane.GetWidth(); ++x) plane.SetPixel(x, y, Dimmed(plane.GetPixel(x, y)));
    return One(std::move(plane));
}

} // namespace

void AddMapRecipes(RecipeTable& table)
{
    // The keys are the first word of each recipe line.
    table["tile"] = TileRecipe;
    table["mapobject"] = MapObjectRecipe;
    table["backdrop"] = BackdropRecipe;
    table["figure"] = FigureRecipe;
}

} // namespace QLN::DemoMaker
