// The face recipe: a portrait on a coloured card, head and shoulders, in the
// character's own colours and hairstyle, with its expression (DEFAULT, SMILE
// or ANGRY) in two frames, the second speaking with the mouth open.
//   face EXPRESSION HAIRSTYLE HAIR SKIN EYES CLOTHES BACKDROP
// and, for the hero selection, the same face larger without its card.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/mkdemo/recipes.h"

namespace QLN::DemoMaker {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Where the head sits on the 128 x 128 picture it is drawn on; the card
// begins CardTop rows down, and the portrait keeps the card's rows: it
// stands 110 high, so the face above a summary card stays clear of the unit
// list over it, on the map too. The 100 x 75 crop from (14, 16), (14, 8) on
// the card, holds the face from the hair to the chin.
constexpr double HeadX = 64;
// With HeadX 64 and these radii the head ellipse spans x 35 to 93 and y 26 to 94, so the eyes at
// row 62 and the mouth at row 81 fall in its lower half, above the chin at 94.
constexpr double HeadY = 60;
constexpr double HeadRadiusX = 29;
constexpr double HeadRadiusY = 34;
// The eyes sit at HeadX ± EyeSpread, so at x 52 and 76, two rows below the head's centre.
constexpr double EyeY = 62;
constexpr double EyeSpread = 12;
constexpr double MouthY = 81;
constexpr int DrawnSize = 128;
// The card covers rows 8 to 117 of the 128-row picture, and CardPortrait keeps exactly these rows.
constexpr int CardTop = 8;
constexpr int CardHeight = 110;

// Portrait draws from these fields alone; expression and style are compared as exact strings, so
// an unknown style still gets the plain head and back hair but no top hair, and an unknown
// expression draws the DEFAULT eyes, brows and mouth.
struct Look {
    std::string expression;
    std::string style;
    Argb hair;
    Argb skin;
    Argb eyes;
    Argb clothes;
    Argb backdrop;
    // Has no default, so LookOf sets it to false and Face turns it on for the second frame.
    bool speaking;
    bool card = true;   // the coloured card behind the head
};

// Returns Steps + 1 = 49 points from angle `from` to `to`, so a full turn ends on its first point.
// With y growing downwards, the arc from pi to 2 pi is the upper half: pi gives (cx - rx, cy), 3
// pi / 2 gives the top (cx, cy - ry). As a polygon, a half arc closes with a straight chord into a
// dome; the arc from 0 to pi makes the lower half.
Points Ellipse(double centreX, double centreY, double radiusX, double radiusY, double from = 0,
               double to = 2 * std::numbers::pi)
{
    Points points;
    constexpr int Steps = 48;
    for (int step = 0; step <= Steps; ++step) {
        const double angle = from + (to - from) * step / Steps;
        points.emplace_back(centreX + radiusX * std::cos(angle), centreY + radiusY * std::sin(angle));
    }
    return points;
}

// Offsets both ends by half the width along the line's normal and fills the resulting quad. For
// (0, 0) to (10, 0) with width 2: length 10, nx 0, ny 1, giving the rectangle from y -1 to y 1.
void ThickLine(CPainter& painter, double x0, double y0, double x1, double y1, double width, Argb colour)
{
    const double length = std::hypot(x1 - x0, y1 - y0);
    const double nx = -(y1 - y0) / length * width / 2;
    const double ny = (x1 - x0) / length * width / 2;
    painter.Polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, colour);
}

void Card(CPainter& painter, const Look& look)
{
    // Spans the full width from CardTop for CardHeight rows, with corner 8 and four shades of the
    // backdrop colour.
    painter.RoundedPanel(0, CardTop, painter.Width(), CardHeight, 8, Shade(look.backdrop, -90),
                         Shade(look.backdrop, 40), Shade(look.backdrop, 25), Shade(look.backdrop, -40));
}

void Shoulders(CPainter& painter, const Look& look)
{
    // The darker outline goes first and the clothes polygon, 2 px inside it, over it; then the
    // collar's V, then a neck block at x 55 to 72, y 86 to 99 that joins the chin to the collar.
    painter.Polygon({{6, 128}, {16, 108}, {42, 97}, {86, 97}, {112, 108}, {122, 128}}, Shade(look.clothes, -60));
    painter.Polygon({{9, 128}, {18, 110}, {43, 99}, {85, 99}, {110, 110}, {119, 128}}, look.clothes);
    painter.Polygon({{50, 99}, {64, 116}, {78, 99}}, Shade(look.clothes, -45));
    painter.FillRect(55, 86, 18, 14, Shade(look.skin, -25));
}

// Hair that falls behind the head and over the shoulders.
void BackHair(CPainter& painter, const Look& look)
{
    // These tests are separate ifs, so "long" and "tied" also get the hair mass at 86; the "tied"
    // bun sits at row 60 - 34 - 4 = 22, just above the head's top at 26.
    if (look.style == "long") painter.Polygon({{31, 44}, {24, 118}, {104, 118}, {97, 44}}, Shade(look.hair, -20));
    if (look.style == "hood") painter.Polygon(Ellipse(HeadX, HeadY - 2, HeadRadiusX + 12, HeadRadiusY + 12), Shade(look.clothes, -30));
    if (look.style == "tied") painter.Disc(HeadX, HeadY - HeadRadiusY - 4, 11, Shade(look.hair, -15));
    // The hair mass is 4 px wider than the head and raised by 6, so once Head paints over it only
    // a rim shows above and beside the face; stone, hood and helm get none.
    if (look.style != "stone" && look.style != "hood" && look.style != "helm")
        painter.Polygon(Ellipse(HeadX, HeadY - 6, HeadRadiusX + 4, HeadRadiusY + 1), look.hair);
}

void Head(CPainter& painter, const Look& look)
{
    // The stone head is a rounded 68 x 76 block with three crack lines; it returns before the
    // ellipse and ears, which the other styles get.
    if (look.style == "stone") {
        painter.RoundedPanel(30, 22, 68, 76, 12, Shade(look.skin, -80), Shade(look.skin, 40), Shade(look.skin, 15),
                             Shade(look.skin, -30));
        painter.Line(40, 30, 50, 44, Shade(look.skin, -70));
        painter.Line(50, 44, 46, 52, Shade(look.skin, -70));
        painter.Line(88, 70, 80, 88, Shade(look.skin, -70));
        return;
    }
    // A dark ellipse 1.5 px larger under the skin ellipse leaves a thin outline round the face.
    painter.Polygon(Ellipse(HeadX, HeadY, HeadRadiusX + 1.5, HeadRadiusY + 1.5), Shade(look.skin, -90));
    painter.Polygon(Ellipse(HeadX, HeadY, HeadRadiusX, HeadRadiusY), look.skin);
    // Ears.
    painter.Disc(HeadX - HeadRadiusX, EyeY + 4, 5, Shade(look.skin, -15));
    // The ears sit on the head's left and right edges (x 35 and 93) at row 66.
    painter.Disc(HeadX + HeadRadiusX, EyeY + 4, 5, Shade(look.skin, -15));
}

// Hair, hats and helmets over the forehead.
void TopHair(CPainter& painter, const Look& look)
{
    const Argb hair = look.hair;
    // The else-if chain draws at most one topping; styles not named here, such as stone, get none.
    if (look.style == "short" || look.style == "long" || look.style == "tied")
        painter.Polygon({{34, 54}, {38, 36}, {52, 27}, {64, 25}, {80, 28}, {92, 38}, {94, 54}, {84, 42}, {70, 40},
                         {60, 44}, {48, 41}, {40, 46}}, hair);
    else if (look.style == "spiky")
        painter.Polygon({{33, 54}, {30, 30}, {42, 36}, {44, 16}, {56, 30}, {64, 12}, {72, 30}, {84, 16}, {86, 36},
                         {98, 30}, {95, 54}, {86, 42}, {64, 38}, {42, 42}}, hair);
    else if (look.style == "hood")
        painter.Polygon({{36, 50}, {44, 32}, {64, 27}, {84, 32}, {92, 50}, {76, 40}, {52, 40}}, hair);
    else if (look.style == "helm") {
        // Both helm layers are upper half domes, the darker one larger so it shows as a rim; the
        // band covers rows 48 to 53 and the nose guard runs from row 48 to 65.
        painter.Polygon(Ellipse(HeadX, HeadY - 2, HeadRadiusX + 4, HeadRadiusY + 2, std::numbers::pi, 2 * std::numbers::pi),
                        Shade(hair, -40));
        painter.Polygon(Ellipse(HeadX, HeadY - 4, HeadRadiusX + 2, HeadRadiusY - 2, std::numbers::pi, 2 * std::numbers::pi),
                        hair);
        painter.FillRect(32, static_cast<int>(HeadY) - 12, 64, 6, Shade(hair, 45));
        painter.FillRect(62, static_cast<int>(HeadY) - 12, 4, 18, Shade(hair, 25));
    } else if (look.style == "cap") {
        // The cap's brim reaches x 108, past the head's right edge at 93, so it juts out on one
        // side.
        painter.Polygon(Ellipse(HeadX, HeadY - 8, HeadRadiusX + 2, HeadRadiusY - 6, std::numbers::pi, 2 * std::numbers::pi), hair);
        painter.Polygon({{30, 52}, {98, 52}, {108, 58}, {30, 57}}, Shade(hair, -35));
    }
}

void Eye(CPainter& painter, const Look& look, double x)
{
    const Argb line = Rgb(0x201818);
    // The stone face shows only a dark socket and a coloured disc, with no lid or highlight.
    if (look.style == "stone") {
        painter.Disc(x, EyeY, 6, Rgb(0x000000, 160));
        painter.Disc(x, EyeY, 4, look.eyes);
        return;
    }
    if (look.expression == "SMILE") {
        // Closed, happy eyes.
        ThickLine(painter, x - 5, EyeY + 1, x, EyeY - 3, 2, line);
        ThickLine(painter, x, EyeY - 3, x + 5, EyeY + 1, 2, line);
        return;
    }
    painter.Polygon(Ellipse(x, EyeY, 6, 4), Rgb(0xFFFFFF));
    painter.Disc(x, EyeY, 3.2, look.eyes);
    painter.Disc(x, EyeY, 1.4, Rgb(0x101010));
    painter.Disc(x + 1, EyeY - 1.2, 0.8, Rgb(0xFFFFFF));
    ThickLine(painter, x - 6, EyeY - 3.5, x + 6, EyeY - 3.5, 1.2, line);
}

void Brows(CPainter& painter, const Look& look)
{
    // The stone face takes its brow colour from its skin, since it has no hair.
    const Argb colour = look.style == "stone" ? Shade(look.skin, -80) : Shade(look.hair, -50);
    for (const int side : {-1, 1}) {
        // side -1 gives the left brow from x 58 out to 46, side 1 the right from 70 to 82, both
        // around row 53.
        const double inner = HeadX + side * 6;
        const double outer = HeadX + side * 18;
        const double browY = EyeY - 9;
        // For ANGRY the inner end is 3 px below the row and the outer 3 px above, so both brows
        // slope down towards the nose.
        if (look.expression == "ANGRY") ThickLine(painter, inner, browY + 3, outer, browY - 3, 3, colour);
        else if (look.expression == "SMILE") ThickLine(painter, inner, browY - 2, outer, browY - 1, 2.5, colour);
        else ThickLine(painter, inner, browY, outer, browY - 1, 2.5, colour);
    }
}

void Mouth(CPainter& painter, const Look& look)
{
    const Argb line = look.style == "stone" ? Rgb(0x000000, 180) : Shade(look.skin, -110);
    const Argb inside = Rgb(0x5A1A1A);
    // Speaking frames draw an open mouth and return before the closed-mouth lines.
    if (look.speaking) {
        if (look.expression == "SMILE") {
            // The lower half-ellipse from 0 to pi makes a grin whose flat top edge, at row 79,
            // takes the teeth strip on rows 79 and 80.
            painter.Polygon(Ellipse(HeadX, MouthY - 2, 8, 7, 0, std::numbers::pi), inside);
            painter.FillRect(57, static_cast<int>(MouthY) - 2, 14, 2, Rgb(0xFFFFFF));
        } else if (look.expression == "ANGRY") {
            // The full oval runs from row 76 to 86, and the teeth strip on rows 77 and 78 lies
            // along its top.
            painter.Polygon(Ellipse(HeadX, MouthY, 8, 5), inside);
            painter.FillRect(57, static_cast<int>(MouthY) - 4, 14, 2, Rgb(0xFFFFFF));
        } else {
            painter.Polygon(Ellipse(HeadX, MouthY, 5, 4), inside);
        }
        return;
    }
    if (look.expression == "SMILE") {
        // Two strokes dipping to row 83 at the centre draw a closed smile; the ANGRY pair below
        // peaks at row 80 for a frown.
        ThickLine(painter, HeadX - 8, MouthY - 2, HeadX, MouthY + 2, 2, line);
        ThickLine(painter, HeadX, MouthY + 2, HeadX + 8, MouthY - 2, 2, line);
    } else if (look.expression == "ANGRY") {
        ThickLine(painter, HeadX - 7, MouthY + 2, HeadX, MouthY - 1, 2, line);
        ThickLine(painter, HeadX, MouthY - 1, HeadX + 7, MouthY + 2, 2, line);
    } else {
        ThickLine(painter, HeadX - 6, MouthY, HeadX + 6, MouthY, 2, line);
    }
}

void Features(CPainter& painter, const Look& look)
{
    // Eyes, brows, nose, cheeks, mouth in that order; the mouth comes last.
    Eye(painter, look, HeadX - EyeSpread);
    Eye(painter, look, HeadX + EyeSpread);
    Brows(painter, look);
    // The nose is a short stroke from row 67 to 73 leaning 2 px left; the stone face gets none.
    if (look.style != "stone") ThickLine(painter, HeadX, EyeY + 5, HeadX - 2, EyeY + 11, 1.5, Shade(look.skin, -50));
    if (look.expression == "SMILE") {
        // SMILE adds pink discs on both cheeks, 19 px out from the centre at row 73.
        painter.Disc(HeadX - 19, EyeY + 11, 5, Rgb(0xF07080, 70));
        painter.Disc(HeadX + 19, EyeY + 11, 5, Rgb(0xF07080, 70));
    }
    Mouth(painter, look);
}

// Layers are painted back to front on a 128 x 128 picture: back hair before shoulders and head so
// they cover it, top hair after the head, and the features last over everything.
CFastPlane Portrait(const Look& look)
{
    CFastPlane plane = ClearPicture(DrawnSize, DrawnSize);
    CPainter painter(plane);
    if (look.card) Card(painter, look);
    BackHair(painter, look);
    Shoulders(painter, look);
    Head(painter, look);
    TopHair(painter, look);
    Features(painter, look);
    return plane;
}

// Reads the hairstyle from column firstColour - 1 and the five colours from the next five columns,
// each with a fallback; Face passes 2 (expression in column 0), HeroPortrait passes 1.
Look LookOf(const SheetRow& row, const std::string& expression, size_t firstColour)
{
    return {expression,
            Arg(row, firstColour - 1, "short"),
            ColourArg(row, firstColour, "wine"),
            ColourArg(row, firstColour + 1, "cream"),
            ColourArg(row, firstColour + 2, "blue"),
            ColourArg(row, firstColour + 3, "navy"),
            ColourArg(row, firstColour + 4, "grey"),
            false};
}

// One channel of a pixel, weighted by its alpha so transparent neighbours
// lend no colour to the edge.
double Channel(uint32_t argb, int shift) { return ((argb >> shift) & 0xFF) * ((argb >> 24) / 255.0); }

// The picture scaled bilinearly by `scale`, its top-left corner at (left, top).
void DrawScaled(CFastPlane& target, const CFastPlane& source, double scale, double left, double top)
{
    // Maps each target pixel's centre back into the source and mixes the four nearest source
    // pixels. With scale 2.25 and left 0, x 0 gives u = 0.5 / 2.25 - 0.5 ≈ -0.28, so u0 is -1 and
    // only column 0 contributes, with weight about 0.72.
    for (int y = 0; y < target.GetHeight(); ++y) {
        for (int x = 0; x < target.GetWidth(); ++x) {
            const double u = (x + 0.5 - left) / scale - 0.5;
            const double v = (y + 0.5 - top) / scale - 0.5;
            const int u0 = static_cast<int>(std::floor(u));
            const int v0 = static_cast<int>(std::floor(v));
            double sums[4] = {};   // alpha, red, green, blue
            for (int corner = 0; corner < 4; ++corner) {
                const int su = u0 + corner % 2;
                const int sv = v0 + corner / 2;
                // Outside the source is transparent.
                if (su < 0 || sv < 0 || su >= source.GetWidth() || sv >= source.GetHeight()) continue;
                // The four weights are the bilinear fractions and add up to 1 when all four
                // corners lie inside the source.
                const double weight = (corner % 2 ? u - u0 : 1 - (u - u0)) * (corner / 2 ? v - v0 : 1 - (v - v0));
                const uint32_t pixel = source.GetPixel(su, sv);
                sums[0] += weight * (pixel >> 24);
                for (int channel = 0; channel < 3; ++channel) sums[channel + 1] += weight * Channel(pixel, 16 - 8 * channel);
            }
            // Below 0.5 the alpha would round to 0, so the target pixel is left as it was.
            if (sums[0] < 0.5) continue;
            uint32_t argb = static_cast<uint32_t>(std::lround(sums[0])) << 24;
            for (int channel = 0; channel < 3; ++channel) {
                // Dividing the alpha-weighted sums by the alpha sum undoes Channel's weighting;
                // the factor 255 restores the division inside Channel, and the min clamps any
                // rounding overshoot.
                const double value = std::min(255.0, sums[channel + 1] * 255.0 / sums[0]);
                argb |= static_cast<uint32_t>(std::lround(value)) << (16 - 8 * channel);
            }
            target.SetPixel(x, y, argb);
        }
    }
}

// The hero selection's large portrait: the face without its card, twice the
// size, standing on the picture's lower edge.
//   heroportrait HAIRSTYLE HAIR SKIN EYES CLOTHES BACKDROP
std::vector<CFastPlane> HeroPortrait(const SheetRow& row)
{
    // Hero faces always smile and read their style from column 0, as they have no expression
    // column.
    Look look = LookOf(row, "SMILE", 1);
    look.card = false;
    const CFastPlane face = Portrait(look);
    constexpr double Scale = 2.25;
    CFastPlane plane = ClearPicture(row.width, row.height);
    // At 2.25 the 128-px face becomes 288 px: left centres it across the row's width, and top puts
    // its bottom row on the picture's bottom edge; parts outside the target are never written.
    DrawScaled(plane, face, Scale, (row.width - face.GetWidth() * Scale) / 2, row.height - face.GetHeight() * Scale);
    return {std::move(plane)};
}

// The portrait on its card: the drawn picture from the card's top row.
CFastPlane CardPortrait(const Look& look)
{
    CFastPlane card = ClearPicture(DrawnSize, CardHeight);
    // Drawing the portrait CardTop rows up maps its rows 8 to 117 onto rows 0 to 109 of the 128 x
    // 110 result.
    CPainter(card).Draw(Portrait(look), 0, -CardTop);
    return card;
}

std::vector<CFastPlane> Face(const SheetRow& row)
{
    // The expression comes from column 0, defaulting to DEFAULT; the two frames differ only in
    // speaking.
    Look look = LookOf(row, Arg(row, 0, "DEFAULT"), 2);
    std::vector<CFastPlane> frames;
    frames.push_back(CardPortrait(look));
    look.speaking = true;
    frames.push_back(CardPortrait(look));
    return frames;
}

} // namespace

void AddFaceRecipes(RecipeTable& table)
{
    // Each recipe is stored under the name the sheets use in their recipe column.
    table["face"] = Face;
    table["heroportrait"] = HeroPortrait;
}

} // namespace QLN::DemoMaker
