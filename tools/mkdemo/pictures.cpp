// Picture recipes: the loading screen, the shared background, the game's
// logo, the title's sea at dusk with its menu, and the ending's night sea.
// Random details (stars, glints) come from fixed seeds, so every build
// draws the same pictures.
#include <cmath>
#include <numbers>

#include "tools/mkdemo/recipes.h"
#include "tools/mkdemo/scenery.h"

namespace QLN::DemoMaker {
namespace {

// The sky is two gradients that share their colour at y = 160, so no seam shows where they meet;
// the lower one ends at the horizon, row 300, which Sea and Island are also given.
std::vector<CFastPlane> TitleBack(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    const int horizon = 300;
    painter.VerticalGradient(0, 0, row.width, 160, Rgb(0x0E1030), Rgb(0x3A2A5E));
    painter.VerticalGradient(0, 160, row.width, horizon - 160, Rgb(0x3A2A5E), Rgb(0xE88A4A));
    Stars(painter, 140, 200, 7);
    // The sun is a wide faint disc (alpha 40) under a smaller opaque one, both centred 4 pixels
    // below the horizon; Sea and Island are painted after them, so anything they draw lies over
    // the sun.
    painter.Disc(200, horizon + 4, 60, Rgb(0xFFD080, 40));
    painter.Disc(200, horizon + 4, 34, Rgb(0xFFC060));
    Sea(painter, horizon, Rgb(0x050A1C), Rgb(0x4A3050), Rgb(0xFFC070), 200, 11);
    Island(painter, horizon, Rgb(0x120C1C));
    // Dark water under the menu keeps its labels easy to read.
    painter.VerticalGradient(0, 330, row.width, 150, Rgb(0x000000, 0), Rgb(0x000000, 140));
    return One(std::move(plane));
}

// One gradient covers the sky from row 0 down to the horizon at 330, and the stars are scattered
// before the moon so that the moon can cover them.
std::vector<CFastPlane> EndBack(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    const int horizon = 330;
    const Argb zenith = Rgb(0x02040E);
    const Argb skyline = Rgb(0x1A2850);
    painter.VerticalGradient(0, 0, row.width, horizon, zenith, skyline);
    Stars(painter, 260, horizon - 20, 23);
    // The moon's unlit part hides the stars behind it in the sky's own colour.
    constexpr int MoonX = 470;
    constexpr int MoonY = 110;
    constexpr int MoonRadius = 30;
    // Put rather than Blend, so every star pixel inside the disc is replaced outright. t = y /
    // (horizon − 1) is 0 on the top row and 1 on the last sky row, e.g. the moon's centre row 110
    // gets t ≈ 0.334. The scan is a 61 × 61 square, and the inclusive test keeps points at
    // distance exactly 30.
    for (int y = MoonY - MoonRadius; y <= MoonY + MoonRadius; ++y)
        for (int x = MoonX - MoonRadius; x <= MoonX + MoonRadius; ++x)
            if ((x - MoonX) * (x - MoonX) + (y - MoonY) * (y - MoonY) <= MoonRadius * MoonRadius)
                painter.Put(x, y, Mix(zenith, skyline, y / double(horizon - 1)));
    Crescent(painter, MoonX, MoonY, MoonRadius, 482, 102, 26, Rgb(0xF8F4E0));
    Sea(painter, horizon, Rgb(0x01020A), Rgb(0x101C40), Rgb(0xE8E8FF), 470, 29);
    return One(std::move(plane));
}

// Deep blue with slanted bands of light and a faint compass rose.
std::vector<CFastPlane> Background(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    painter.VerticalGradient(0, 0, row.width, row.height, Rgb(0x0C1A3A), Rgb(0x06303A));
    // Five slanted bands start at x = −200, −10, 180, 370 and 560. Each is a quad from the top
    // edge down to y = 480 that widens with its index, and odd bands are a little stronger (alpha
    // 16 against 10).
    for (int band = 0; band < 5; ++band) {
        const double x = -200 + band * 190;
        painter.Polygon({{x, 0}, {x + 70 + band * 12, 0}, {x + 330 + band * 12, 480.0}, {x + 260, 480.0}},
                        Rgb(0x80C0FF, 10 + band % 2 * 6));
    }
    const double cx = 520;
    const double cy = 380;
    // Three faint rings of radius 70, 104 and 138 around (520, 380). 720 steps of π/360 make one
    // full turn, and dots that truncate to the same pixel are blended twice and show brighter.
    for (int ring = 0; ring < 3; ++ring) {
        const double radius = 70 + ring * 34;
        for (int step = 0; step < 720; ++step) {
            const double angle = step * std::numbers::pi / 360;
            painter.Blend(static_cast<int>(cx + radius * std::cos(angle)), static_cast<int>(cy + radius * std::sin(angle)),
                          Rgb(0xA0D0FF, 28));
        }
    }
    // Sixteen points start straight up (−π/2) and step by 22.5°. Every fourth point reaches 150
    // for the four main tips, the other even points reach 60 and the odd ones 24, so Polygon fills
    // a concave star.
    std::vector<std::pair<double, double>> rose;
    for (int index = 0; index < 16; ++index) {
        const double radius = index % 4 == 0 ? 150 : index % 2 == 0 ? 60 : 24;
        const double angle = index * std::numbers::pi / 8 - std::numbers::pi / 2;
        rose.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    painter.Polygon(rose, Rgb(0xA0D0FF, 22));
    return One(std::move(plane));
}

std::vector<CFastPlane> Loading(const SheetRow& row)
{
    CFastPlane plane = OpaquePicture(row.width, row.height);
    CPainter painter(plane);
    painter.VerticalGradient(0, 0, row.width, row.height, Rgb(0x060A18), Rgb(0x101E3C));
    // Three sine lines at rows 380, 398 and 416 swing 6 pixels either way with a period of about
    // 251 pixels (80π). They fade from alpha 60 to 30, and each x gets one blended pixel.
    for (int wave = 0; wave < 3; ++wave)
        for (int x = 0; x < row.width; ++x) {
            const double y = 380 + wave * 18 + 6 * std::sin(x / 40.0 + wave * 1.7);
            painter.Blend(x, static_cast<int>(y), Rgb(0x6090D0, 60 - wave * 15));
        }
    TextStyle style;
    style.size = 20;
    style.colour = Rgb(0xE8E0C8);
    style.shadow = Rgb(0x000000, 200);
    // The label is row argument 0, with the string shown passed as its default.
    painter.Text(Arg(row, 0, "読み込み中"), 0, 220, row.width, 30, style);
    // Three dots at x = 300, 320 and 340 grow more opaque: alpha 120, 180, then 240.
    for (int dot = 0; dot < 3; ++dot) painter.Disc(300 + dot * 20, 265, 3, Rgb(0xE8C050, 120 + dot * 60));
    return One(std::move(plane));
}

// The game's mark: a compass star in a ring over waves, with the name.
std::vector<CFastPlane> Logo(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const double cx = row.width / 2.0;
    const double cy = 78;
    // Three stacked discs of radius 62, 58 and 53 leave a soft dark rim and a 5-pixel coloured
    // ring around the inner field.
    painter.Disc(cx, cy, 62, Rgb(0x0A1020, 200));
    painter.Disc(cx, cy, 58, Rgb(0xE8C050));
    painter.Disc(cx, cy, 53, Rgb(0x14306A));
    std::vector<std::pair<double, double>> star;
    // Eight points alternate between radius 50 and 12, with the first pointing up, giving a
    // four-pointed star that stays inside the field of radius 53.
    for (int index = 0; index < 8; ++index) {
        const double radius = index % 2 == 0 ? 50 : 12;
        const double angle = index * std::numbers::pi / 4 - std::numbers::pi / 2;
        star.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    painter.Polygon(star, Rgb(0xF8F0D8));
    // Two wave lines run 8 pixels apart below the star. Each 1 × 2 dab is kept only within 52 of
    // the centre, so the waves stay inside the field.
    for (int wave = 0; wave < 2; ++wave)
        for (int x = -40; x <= 40; ++x) {
            const double y = cy + 24 + wave * 8 + 3 * std::sin(x / 6.0);
            if (std::hypot(x, y - cy) < 52) painter.FillRect(static_cast<int>(cx + x), static_cast<int>(y), 1, 2, Rgb(0x50C8E0));
        }
    TextStyle name;
    name.size = 44;
    name.gothic = false;
    name.colour = Rgb(0xF4E4B0);
    name.outline = Rgb(0x101830);
    name.shadow = Rgb(0x000000, 160);
    painter.Text(Arg(row, 0, "Quelmarin"), 0, 146, row.width, 52, name);
    // The reading keeps the name's font, outline and shadow and changes only its size and colour;
    // Arg(row, 1) is given no default.
    TextStyle kana = name;
    kana.size = 22;
    kana.colour = Rgb(0xE8C050);
    painter.Text(Arg(row, 1), 0, 200, row.width, 30, kana);
    return One(std::move(plane));
}

// Large writing with a rim and a shadow: title logo, sub-title, endings.
std::vector<CFastPlane> BigText(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    TextStyle style;
    // The arguments are 0 text, 1 size, 2 colour and 3 face. The size defaults to three quarters
    // of the height, e.g. 64 → 48, and std::stoi throws if argument 1 is not a number. Only the
    // exact word "gothic" picks the gothic face; anything else gives mincho.
    style.size = std::stoi(Arg(row, 1, std::to_string(row.height * 3 / 4)));
    style.gothic = Arg(row, 3, "mincho") == "gothic";
    style.colour = ColourArg(row, 2, "cream");
    style.outline = Rgb(0x0A0E20, 220);
    style.shadow = Rgb(0x000000, 170);
    painter.Text(Arg(row, 0), 0, 0, row.width, row.height, style);
    return One(std::move(plane));
}

// The title's menu bar: faint at rest, golden under the pointer, brighter
// while pressed.
std::vector<CFastPlane> MenuBar(const SheetRow& row)
{
    std::vector<CFastPlane> frames;
    // The three frames come out in the order rest, pointer over, then pressed, each as a colour
    // with its peak alpha.
    for (const auto& [colour, alpha] : {std::pair{0x203060u, 90u}, {0xE8A040u, 170u}, {0xFFD070u, 220u}}) {
        CFastPlane plane = ClearPicture(row.width, row.height);
        CPainter painter(plane);
        for (int x = 0; x < row.width; ++x) {
            // fade is a half sine across the width, near 0 at both ends and 1 in the middle. For
            // width 200, x = 0 gives about 0.008, so alpha 90 × 0.008 truncates to 0. The bottom
            // row gets a light line blended over the fill at the same strength.
            const double fade = std::sin(std::numbers::pi * (x + 0.5) / row.width);
            painter.FillRect(x, 0, 1, row.height, Rgb(colour, static_cast<uint32_t>(alpha * fade)));
            painter.FillRect(x, row.height - 1, 1, 1, Rgb(0xFFE8B0, static_cast<uint32_t>(alpha * fade)));
        }
        frames.push_back(std::move(plane));
    }
    return frames;
}

// A four-pointed sparkle.
std::vector<CFastPlane> Sparkle(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    // The centre is (c, c), with c half the width. The four tips touch the picture's edges, and
    // the waist points sit 0.16c off the centre diagonally. For example, width 32 gives c = 16,
    // waists 2.56 away and a glow disc of radius 7.2 behind.
    const double c = row.width / 2.0;
    painter.Disc(c, c, c * 0.45, Rgb(0xFFF0C0, 70));
    painter.Polygon({{c, 0}, {c + c * 0.16, c - c * 0.16}, {row.width + 0.0, c}, {c + c * 0.16, c + c * 0.16},
                     {c, row.height + 0.0}, {c - c * 0.16, c + c * 0.16}, {0, c}, {c - c * 0.16, c - c * 0.16}},
                    Rgb(0xFFF8E0));
    return One(std::move(plane));
}

} // namespace

void AddPictureRecipes(RecipeTable& table)
{
    // Each recipe goes under the name that a sheet row gives in its recipe field.
    table["loading"] = Loading;
    table["background"] = Background;
    table["logo"] = Logo;
    table["titleback"] = TitleBack;
    table["endback"] = EndBack;
    table["bigtext"] = BigText;
    table["menubar"] = MenuBar;
    table["sparkle"] = Sparkle;
}

} // namespace QLN::DemoMaker
