// The battle demo's cut-in banners: a pennant of 98 x 24 in its kind's two
// colours with a bold outlined label. A banner of the left side points right
// (it slides in from the left edge); the right side's is its mirror image.
//   cutin SIDE LABEL BODY ACCENT      SIDE: L or R
//   cutinglow SIDE COLOUR             the blink layer: the same shape, lit
#include <utility>

#include "tools/mkdemo/recipes.h"

namespace QLN::DemoMaker {
namespace {

constexpr int TipLength = 12;

// The pennant's outline shrunk by `inset`, pointing right or left.
std::vector<std::pair<double, double>> Pennant(int width, int height, bool pointsRight, double inset)
{
    const double tip = width - TipLength;
    std::vector<std::pair<double, double>> points = {{inset, inset},
                                                     {tip - inset * 0.5, inset},
                                                     {width - inset * 1.8, height / 2.0},
                                                     {tip - inset * 0.5, height - inset},
                                                     {inset, height - inset}};
    if (!pointsRight)
        for (auto& [x, y] : points) x = width - x;
    return points;
}

std::vector<CFastPlane> CutIn(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const bool pointsRight = Arg(row, 0, "L") == "L";
    const Argb body = ColourArg(row, 2, "red");
    const Argb accent = ColourArg(row, 3, "gold");
    painter.Polygon(Pennant(row.width, row.height, pointsRight, 0), Shade(body, -110));
    painter.Polygon(Pennant(row.width, row.height, pointsRight, 1), accent);
    painter.Polygon(Pennant(row.width, row.height, pointsRight, 3), Shade(body, -30));
    // Soft light from above: the upper half lighter.
    for (int y = 3; y < row.height / 2; ++y)
        for (int x = 0; x < row.width; ++x)
            if ((plane.GetPixel(x, y) & 0xFFFFFF) == (Shade(body, -30) & 0xFFFFFF))
                painter.Blend(x, y, Rgb(Shade(body, 40) & 0xFFFFFF, 200 - 14 * y));
    // Speed lines at the trailing end.
    for (int line = 0; line < 3; ++line) {
        const int x = pointsRight ? 4 + line * 3 : row.width - 7 - line * 3;
        painter.FillRect(x, 6 + line * 2, 2, row.height - 12 - line * 4, Rgb(accent & 0xFFFFFF, 120 - 30 * line));
    }
    TextStyle style;
    style.size = 13;
    style.colour = Rgb(0xFFFFFF);
    style.outline = Rgb(Shade(body, -120) & 0xFFFFFF, 255);
    const int left = pointsRight ? 8 : TipLength + 2;
    const int width = row.width - TipLength - 10;
    // Bold: the label twice, a pixel apart.
    painter.Text(Arg(row, 1, "?"), left, 0, width, row.height, style);
    painter.Text(Arg(row, 1, "?"), left + 1, 0, width, row.height, style);
    return One(std::move(plane));
}

std::vector<CFastPlane> CutInGlow(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const bool pointsRight = Arg(row, 0, "L") == "L";
    const Argb colour = ColourArg(row, 1, "yellow");
    painter.Polygon(Pennant(row.width, row.height, pointsRight, 0), Rgb(colour & 0xFFFFFF, 90));
    painter.Polygon(Pennant(row.width, row.height, pointsRight, 2), Rgb(0xFFFFFF, 70));
    return One(std::move(plane));
}

} // namespace

void AddCutInRecipes(RecipeTable& table)
{
    table["cutin"] = CutIn;
    table["cutinglow"] = CutInGlow;
}

} // namespace QLN::DemoMaker
