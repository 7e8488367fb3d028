// Widget recipes: window frames with borders and soft gradients, buttons in
// three states with their labels, headings, icons and marks.
#include "tools/mkdemo/recipes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QLN::DemoMaker {
namespace {

using Points = std::vector<std::pair<double, double>>;

const Argb Cream = Rgb(0xF4EBD0);
const Argb Ink = Rgb(0x0A1020);
const Argb Gold = Rgb(0xE8C050);

// Splits UTF-8 text into its characters.
std::vector<std::string> Characters(const std::string& utf8)
{
    std::vector<std::string> characters;
    for (size_t at = 0; at < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[at]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        characters.push_back(utf8.substr(at, length));
        at += length;
    }
    return characters;
}

// Vertical writing for tall, narrow tabs: one character per line.
std::string Stacked(const std::string& utf8)
{
    std::string text;
    for (const std::string& character : Characters(utf8)) text += (text.empty() ? "" : "\n") + character;
    return text;
}

// The label size that fits the height, capped so small plates keep margins.
int FittingSize(int height, int largest) { return std::max(9, std::min(largest, height - 4)); }

// Perceived lightness, 0 to 255.
uint32_t Brightness(Argb colour) { return ((colour >> 16 & 0xFF) * 3 + (colour >> 8 & 0xFF) * 6 + (colour & 0xFF)) / 10; }

// Light surfaces carry the game's dark labels; anything baked on them is
// written in ink instead of cream.
bool IsLight(Argb colour) { return Brightness(colour) >= 0xA0; }

void Plate(CPainter& painter, int width, int height, Argb colour, Argb border, int radius)
{
    painter.RoundedPanel(0, 0, width, height, radius, border, Shade(colour, 70), Shade(colour, 30), Shade(colour, -35));
}

// A window's panel at the picture's top left corner. A light body, under dark
// writing, has a gentle, nearly opaque gradient inside the navy rim every
// window shares.
void WindowPanel(CPainter& painter, int width, int height, int radius, Argb colour)
{
    const Argb body = colour & 0xFFFFFF;
    if (IsLight(colour)) {
        painter.RoundedPanel(0, 0, width, height, radius, Rgb(Shade(NamedColour("navy"), -70)), Rgb(0xFFFFFF, 220),
                             Rgb(Shade(body, 12), 246), Rgb(Shade(body, -22), 246));
    } else {
        painter.RoundedPanel(0, 0, width, height, radius, Rgb(Shade(colour, -70)), Rgb(Shade(colour, 95), 210),
                             Rgb(Shade(body, 25), 232), Rgb(Shade(body, -45), 232));
    }
}

std::vector<CFastPlane> Frame(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    WindowPanel(painter, row.width, row.height, 6, ColourArg(row, 0, "navy"));
    return One(std::move(plane));
}

// A window per side, in the sides' order (player, enemy, neutral), each in
// its colour.
//   sideframe COLOUR COLOUR COLOUR
std::vector<CFastPlane> SideFrame(const SheetRow& row)
{
    std::vector<CFastPlane> frames;
    for (size_t side = 0; side < 3; ++side) {
        CFastPlane plane = ClearPicture(row.width, row.height);
        CPainter painter(plane);
        WindowPanel(painter, row.width, row.height, 6, ColourArg(row, side, "navy"));
        frames.push_back(std::move(plane));
    }
    return frames;
}

// The face frame, drawn over the portrait: a window rim four pixels wide
// around a clear picture area, with a sunken inner edge.
std::vector<CFastPlane> FaceBox(const SheetRow& row)
{
    constexpr int Rim = 4;
    std::vector<CFastPlane> frames = Frame(row);
    CPainter painter(frames[0]);
    painter.ReplaceRect(Rim, Rim, row.width - 2 * Rim, row.height - 2 * Rim, Rgb(0, 0));
    painter.FillRect(Rim, Rim, row.width - 2 * Rim, 1, Rgb(0x060A18, 200));
    painter.FillRect(Rim, Rim, 1, row.height - 2 * Rim, Rgb(0x060A18, 200));
    painter.FillRect(Rim, row.height - Rim - 1, row.width - 2 * Rim, 1, Rgb(0x8FA8E0, 160));
    return frames;
}

// A window with the harbour's star as a crest in the rectangle of its
// arguments 1 to 4 (x, y, width, height): the place a face covers, so
// that the place reads as the game's emblem while no one speaks.
std::vector<CFastPlane> CrestWindow(const SheetRow& row)
{
    std::vector<CFastPlane> frames = Frame(row);
    CPainter painter(frames[0]);
    const int x = std::stoi(Arg(row, 1, "0"));
    const int y = std::stoi(Arg(row, 2, "0"));
    const int width = std::stoi(Arg(row, 3, "100"));
    const int height = std::stoi(Arg(row, 4, "75"));
    painter.VerticalGradient(x, y, width, height, Rgb(0x1A2A58), Rgb(0x0A1230));
    const double cx = x + width / 2.0;
    const double cy = y + height / 2.0;
    const double reach = std::min(width, height) * 0.42;
    painter.Disc(cx, cy, reach * 0.8, Rgb(0xE8C050, 40));
    std::vector<std::pair<double, double>> star;
    for (int index = 0; index < 8; ++index) {
        const double radius = index % 2 == 0 ? reach : reach / 4;
        const double angle = index * std::numbers::pi / 4 - std::numbers::pi / 2;
        star.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    painter.Polygon(star, Rgb(0xE8C050, 150));
    return frames;
}

// A piece of a menu that stacks top, rows and lower edge: a panel cut so
// the pieces join without seams.
std::vector<CFastPlane> MenuPiece(const SheetRow& row)
{
    const std::string part = Arg(row, 0, "row");
    const int extra = 12;
    const int top = part == "top" ? 0 : -extra;
    const int height = row.height + (part == "row" ? 2 * extra : extra);
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const Argb colour = ColourArg(row, 1, "navy");
    painter.RoundedPanel(0, top, row.width, height, 6, Rgb(Shade(colour, -70)), Rgb(Shade(colour, 95), 210),
                         Rgb(Shade(colour, 0), 232), Rgb(Shade(colour, -20), 232));
    return One(std::move(plane));
}

std::vector<CFastPlane> Separator(const SheetRow& row)
{
    const Argb colour = ColourArg(row, 0, "gold");
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const bool vertical = row.height > row.width;
    const int length = vertical ? row.height : row.width;
    for (int at = 0; at < length; ++at) {
        // Bright in the middle, fading towards both ends.
        const double fade = std::sin(std::numbers::pi * (at + 0.5) / length);
        const Argb bright = (colour & 0xFFFFFF) | static_cast<uint32_t>(230 * fade) << 24;
        const Argb dark = Rgb(0x000000, static_cast<uint32_t>(150 * fade));
        if (vertical) {
            painter.FillRect(0, at, row.width / 2, 1, bright);
            painter.FillRect(row.width / 2, at, row.width - row.width / 2, 1, dark);
        } else {
            painter.FillRect(at, 0, 1, row.height / 2, bright);
            painter.FillRect(at, row.height / 2, 1, row.height - row.height / 2, dark);
        }
    }
    return One(std::move(plane));
}

TextStyle LabelStyle(int size, Align align = Align::Centre)
{
    TextStyle style;
    style.size = size;
    style.colour = Cream;
    style.shadow = Rgb(0x000000, 200);
    style.align = align;
    return style;
}

// Writing and symbols baked on a surface: cream on dark ones, ink on light ones.
Argb WritingColour(Argb surface) { return IsLight(surface) ? Rgb(0x16234A) : Cream; }

// Baked writing: on a light surface a faint light edge below replaces the shadow.
TextStyle WritingOn(Argb surface, int size, Align align = Align::Centre)
{
    TextStyle style = LabelStyle(size, align);
    style.colour = WritingColour(surface);
    if (IsLight(surface)) style.shadow = Rgb(0xFFFFFF, 150);
    return style;
}

// A groove a slider's knob runs along: a dark sunken line with a light lower edge.
void Groove(CPainter& painter, int left, int top, int width)
{
    painter.FillRect(left, top, width, 4, Rgb(0x1A2238, 200));
    painter.FillRect(left, top + 4, width, 1, Rgb(0xFFFFFF, 160));
}

// The colour of a light plate let into a dark window where the game writes
// in its dark default colour: tinted with the window's colour, so the
// window keeps it.
Argb PlateColour(Argb surface) { return Mix(surface, Rgb(0xFAFAF6), 0.8); }

void WritingPlate(CPainter& painter, const RECT& plate, Argb surface)
{
    const Argb colour = PlateColour(surface);
    painter.RoundedPanel(plate.left, plate.top, plate.right - plate.left, plate.bottom - plate.top, 3,
                         Rgb(Shade(surface, -70)), Rgb(0xFFFFFF, 200), Shade(colour, 12), Shade(colour, -10));
}

// Small captions baked in, each "RIGHT:TOP:TEXT" ending at x RIGHT (the
// column headings of a list, the words around a number), or
// "<LEFT:TOP:TEXT" starting at x LEFT; "groove:LEFT:TOP:WIDTH" is the track
// of a slider, "plate:LEFT:TOP:WIDTH:HEIGHT" a light plate for the game's
// writing. Written for the surface they lie on: a caption whose corner lies
// on a plate painted before it, for the plate.
void PaintCaptions(CPainter& painter, const std::vector<std::string>& captions, Argb surface)
{
    constexpr int CaptionWidth = 80;     // room left of a caption's right end
    constexpr int LeftCaptionWidth = 200;
    constexpr int CaptionHeight = 14;
    std::vector<RECT> plates;
    for (std::string caption : captions) {
        const bool groove = caption.starts_with("groove:");
        const bool plate = caption.starts_with("plate:");
        const bool fromLeft = caption.starts_with("<");
        if (groove) caption = caption.substr(7);
        if (plate) caption = caption.substr(6);
        if (fromLeft) caption = caption.substr(1);
        const size_t first = caption.find(':');
        const size_t second = caption.find(':', first + 1);
        if (second == std::string::npos) continue;
        const int x = std::stoi(caption.substr(0, first));
        const int top = std::stoi(caption.substr(first + 1, second - first - 1));
        const std::string rest = caption.substr(second + 1);
        const bool onPlate = std::ranges::any_of(
            plates, [&](const RECT& at) { return x >= at.left && x < at.right && top >= at.top && top < at.bottom; });
        const Argb under = onPlate ? PlateColour(surface) : surface;
        if (groove) {
            Groove(painter, x, top, std::stoi(rest));
        } else if (plate) {
            const size_t cross = rest.find(':');
            plates.push_back(RECT{x, top, x + std::stoi(rest), top + std::stoi(rest.substr(cross == std::string::npos ? 0 : cross + 1))});
            WritingPlate(painter, plates.back(), surface);
        } else if (fromLeft) {
            painter.Text(rest, x, top, LeftCaptionWidth, CaptionHeight, WritingOn(under, 12, Align::Left));
        } else {
            painter.Text(rest, x - CaptionWidth, top, CaptionWidth, CaptionHeight, WritingOn(under, 12, Align::Right));
        }
    }
}

std::vector<std::string> ArgsFrom(const SheetRow& row, size_t first)
{
    return first < row.args.size() ? std::vector<std::string>(row.args.begin() + first, row.args.end())
                                   : std::vector<std::string>();
}

// A window with captions baked in.
//   labelframe COLOUR CAPTION...
std::vector<CFastPlane> LabelFrame(const SheetRow& row)
{
    std::vector<CFastPlane> frames = Frame(row);
    CPainter painter(frames[0]);
    PaintCaptions(painter, ArgsFrom(row, 1), ColourArg(row, 0, "navy"));
    return frames;
}

// Captions alone, for a light window drawn by a picture that other screens
// share: the screen's own picture over it carries them.
//   captions CAPTION...
std::vector<CFastPlane> Captions(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    PaintCaptions(painter, ArgsFrom(row, 0), NamedColour("mist"));
    return One(std::move(plane));
}

// Three states of a plate with a label or a symbol drawn by `face`.
template <typename Face>
std::vector<CFastPlane> ThreeStates(const SheetRow& row, Argb colour, Face face)
{
    std::vector<CFastPlane> frames;
    const int radius = std::min(row.width, row.height) >= 20 ? 5 : 3;
    // A light plate changes less between states so that its writing stays readable when pressed.
    const int step = IsLight(colour) ? 15 : 35;
    const struct { int light; Argb border; int sink; } states[] = {
        {0, Rgb(Shade(colour, -80)), 0}, {step, Gold, 0}, {-step, Rgb(Shade(Gold, -60)), 1}};
    for (const auto& state : states) {
        CFastPlane plane = ClearPicture(row.width, row.height);
        CPainter painter(plane);
        Plate(painter, row.width, row.height, Shade(colour, state.light), state.border, radius);
        face(painter, state.sink);
        frames.push_back(std::move(plane));
    }
    return frames;
}

std::vector<CFastPlane> Button(const SheetRow& row)
{
    const std::string text = Arg(row, 0, "-");
    const Argb colour = ColourArg(row, 1, "steel");
    // "upper" keeps the text in the upper half, for a button whose screen
    // writes a label of its own over the lower half.
    const bool upper = Arg(row, 2, "") == "upper";
    const int textHeight = upper ? row.height / 2 : row.height;
    const bool tall = row.height > row.width * 6 / 5 && text != "-";
    const int size = tall ? std::min(12, row.width - 8) : FittingSize(textHeight, 16);
    return ThreeStates(row, colour, [&](CPainter& painter, int sink) {
        if (text == "-") return;
        const TextStyle style = WritingOn(colour, size);
        painter.Text(tall ? Stacked(text) : text, 0, sink + (upper ? 2 : 0), row.width, textHeight, style);
    });
}

// A row's outline in three states with a see-through body: what a screen
// writes on it sits on the window below, in whatever colour it writes.
std::vector<CFastPlane> OutlineButton(const SheetRow& row)
{
    const Argb colour = ColourArg(row, 0, "steel");
    const Argb clear = Rgb(0, 0);
    std::vector<CFastPlane> frames;
    for (const Argb border : {Rgb(Shade(colour, -20)), Gold, Rgb(Shade(Gold, -60))}) {
        CFastPlane plane = ClearPicture(row.width, row.height);
        CPainter(plane).RoundedPanel(0, 0, row.width, row.height, 5, border, Rgb(Shade(colour, 60)), clear, clear);
        frames.push_back(std::move(plane));
    }
    return frames;
}

// A triangle pointing left, right, up or down, filling `scale` of the box.
Points Triangle(const std::string& direction, double width, double height, double scale)
{
    const double cx = width / 2;
    const double cy = height / 2;
    const double half = std::min(width, height) * scale / 2;
    if (direction == "left") return {{cx - half, cy}, {cx + half * 0.8, cy - half}, {cx + half * 0.8, cy + half}};
    if (direction == "up") return {{cx, cy - half}, {cx + half, cy + half * 0.8}, {cx - half, cy + half * 0.8}};
    if (direction == "down") return {{cx, cy + half}, {cx - half, cy - half * 0.8}, {cx + half, cy - half * 0.8}};
    return {{cx + half, cy}, {cx - half * 0.8, cy + half}, {cx - half * 0.8, cy - half}};
}

std::vector<CFastPlane> ArrowButton(const SheetRow& row)
{
    const std::string direction = Arg(row, 0, "right");
    const Argb colour = ColourArg(row, 1, "steel");
    return ThreeStates(row, colour, [&](CPainter& painter, int sink) {
        Points points = Triangle(direction, row.width, row.height, 0.55);
        for (auto& point : points) point.second += sink;
        painter.Polygon(points, WritingColour(colour));
    });
}

// A caption over a rule that fades out to the right, written for the
// surface it lies on.
std::vector<CFastPlane> Caption(const SheetRow& row, Argb surface, Argb rule)
{
    const int size = std::stoi(Arg(row, 1, std::to_string(FittingSize(row.height + 1, 16))));
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.HorizontalGradient(0, row.height - 1, row.width, 1, Rgb(rule, 220), Rgb(rule, 0));
    painter.Text(Arg(row, 0), 3, -1, row.width - 3, row.height, WritingOn(surface, size, Align::Left));
    return One(std::move(plane));
}

std::vector<CFastPlane> Label(const SheetRow& row) { return Caption(row, NamedColour("navy"), Gold); }

// A heading on a light window: ink over a steel rule.
std::vector<CFastPlane> Heading(const SheetRow& row) { return Caption(row, NamedColour("mist"), NamedColour("steel")); }

// A heading in the picture's top left corner, WIDTH x HEIGHT, and captions
// elsewhere on the light window below, for a page whose window picture
// other screens share.
//   captionedheading WIDTHxHEIGHT TEXT CAPTION...
std::vector<CFastPlane> CaptionedHeading(const SheetRow& row)
{
    const std::string size = Arg(row, 0, "90x16");
    const size_t cross = size.find('x');
    SheetRow heading = row;
    heading.width = std::clamp(std::stoi(size.substr(0, cross)), 1, row.width);
    heading.height = cross == std::string::npos ? 16 : std::clamp(std::stoi(size.substr(cross + 1)), 1, row.height);
    heading.args = {Arg(row, 1)};
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    PaintCaptions(painter, ArgsFrom(row, 2), NamedColour("mist"));
    painter.Draw(Heading(heading).front(), 0, 0);
    return One(std::move(plane));
}

// A heading with a note in small writing before it, the note's width first:
// the picture's offset keeps the heading where the window places it.
//   notedheading NOTEWIDTH TEXT NOTE
std::vector<CFastPlane> NotedHeading(const SheetRow& row)
{
    const int noteWidth = std::clamp(std::stoi(Arg(row, 0, "0")), 0, row.width);
    const int headingWidth = row.width - noteWidth;
    const Argb mist = NamedColour("mist");
    const Argb steel = NamedColour("steel");
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.Text(Arg(row, 2), 0, 2, noteWidth - 6, row.height - 2, WritingOn(mist, 12, Align::Right));
    painter.HorizontalGradient(noteWidth, row.height - 1, headingWidth, 1, Rgb(steel, 220), Rgb(steel, 0));
    painter.Text(Arg(row, 1), noteWidth + 3, -1, headingWidth - 3, row.height,
                 WritingOn(mist, FittingSize(row.height + 1, 16), Align::Left));
    return One(std::move(plane));
}

// A title on a navy tab as wide as its writing, readable over the map, the
// edge of a light window and a dark panel alike.
std::vector<CFastPlane> Tab(const SheetRow& row)
{
    constexpr int Margin = 6;
    const Argb navy = NamedColour("navy");
    CFastPlane writing = ClearPicture(row.width, row.height);
    const int width = CPainter(writing).Text(Arg(row, 0), Margin, -1, row.width - Margin, row.height,
                                             WritingOn(navy, FittingSize(row.height + 1, 16), Align::Left));
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    WindowPanel(painter, std::min(row.width, width + 2 * Margin), row.height, 4, navy);
    painter.Draw(writing, 0, 0);
    return One(std::move(plane));
}

// Small coloured writing with a dark rim, for icons on busy windows.
TextStyle RimmedStyle(int size, Argb colour)
{
    TextStyle style;
    style.size = size;
    style.colour = colour;
    style.outline = Rgb(0x08101C, 230);
    return style;
}

// Small rimmed writing; "left" as the third argument keeps it to the left
// edge, clear of a number right-aligned over the icon's right part.
std::vector<CFastPlane> Icon(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    TextStyle style = RimmedStyle(row.height, ColourArg(row, 1, "cream"));
    if (Arg(row, 2, "centre") == "left") style.align = Align::Left;
    painter.Text(Arg(row, 0), 0, 0, row.width, row.height, style);
    return One(std::move(plane));
}

std::vector<CFastPlane> Badge(const SheetRow& row)
{
    const Argb colour = ColourArg(row, 1, "blue");
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    Plate(painter, row.width, row.height, colour, Rgb(Shade(colour, -90)), 4);
    TextStyle style = LabelStyle(FittingSize(row.height + 2, 14));
    style.colour = Rgb(0xFFFFFF);
    painter.Text(Arg(row, 0), 0, 0, row.width, row.height, style);
    return One(std::move(plane));
}

std::vector<CFastPlane> Glyph(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    TextStyle style = RimmedStyle(row.height * 13 / 10 + 1, ColourArg(row, 1, "white"));
    painter.Text(Arg(row, 0), 0, row.height / 8, row.width, row.height, style);
    return One(std::move(plane));
}

std::vector<CFastPlane> Cursor(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.Polygon({{0, 0}, {0, 18}, {4.5, 14}, {7.5, 21.5}, {11, 20}, {8, 13}, {13.5, 13}}, Ink);
    painter.Polygon({{1, 2.5}, {1, 15.5}, {4.8, 11.8}, {8, 19.5}, {9.6, 18.8}, {6.4, 11.7}, {11, 11.7}}, Rgb(0xFFFFFF));
    return One(std::move(plane));
}

std::vector<CFastPlane> Mark(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const double w = row.width;
    const double h = row.height;
    painter.Polygon({{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}}, Ink);
    painter.Polygon({{w / 2, 1.5}, {w - 2, h / 2}, {w / 2, h - 1.5}, {2, h / 2}}, ColourArg(row, 0, "gold"));
    return One(std::move(plane));
}

std::vector<CFastPlane> Arrow(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.Polygon(Triangle(Arg(row, 0, "right"), row.width, row.height, 1.0), Ink);
    painter.Polygon(Triangle(Arg(row, 0, "right"), row.width, row.height, 0.7), ColourArg(row, 1, "gold"));
    return One(std::move(plane));
}

// Corner brackets that open and close a caption.
std::vector<CFastPlane> Cap(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const bool left = Arg(row, 0, "left") == "left";
    const int edge = left ? 1 : row.width - 3;
    painter.FillRect(edge, 1, 2, row.height - 2, Gold);
    painter.FillRect(left ? edge : 2, 1, row.width - 3, 2, Gold);
    painter.FillRect(left ? edge : 2, row.height - 3, row.width - 3, 2, Gold);
    return One(std::move(plane));
}

Points Star(double cx, double cy, double outer, double inner, int tips, double turn = 0)
{
    Points points;
    for (int index = 0; index < tips * 2; ++index) {
        const double radius = index % 2 == 0 ? outer : inner;
        const double angle = turn + std::numbers::pi * index / tips - std::numbers::pi / 2;
        points.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    return points;
}

std::vector<CFastPlane> Emblem(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const double centre = row.width / 2.0;
    painter.Disc(centre, centre, centre - 0.5, Rgb(0x7A4A10));
    painter.Disc(centre, centre, centre - 2, Gold);
    painter.Polygon(Star(centre, centre + 0.5, centre * 0.72, centre * 0.3, 5), Rgb(0xFFFFFF));
    return One(std::move(plane));
}

std::vector<CFastPlane> Bar(const SheetRow& row)
{
    const Argb colour = ColourArg(row, 0, "green");
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.VerticalGradient(0, 0, row.width, row.height, Shade(colour, 70), Shade(colour, -50));
    return One(std::move(plane));
}

std::vector<CFastPlane> BarBack(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.VerticalGradient(0, 0, row.width, row.height, Rgb(0x10141E), Rgb(0x30384A));
    return One(std::move(plane));
}

// A gauge filling its lower ROWS (all by default): the rows above stay
// clear for the foot of the numbers that windows write just over it.
//   gauge COLOUR [ROWS]
std::vector<CFastPlane> Gauge(const SheetRow& row)
{
    const Argb colour = ColourArg(row, 0, "green");
    const int rows = std::clamp(std::stoi(Arg(row, 1, "0")), 0, row.height);
    const int height = rows > 0 ? rows : row.height;
    const int top = row.height - height;
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.HorizontalGradient(0, top, row.width, height, Shade(colour, -45), Shade(colour, 35));
    painter.FillRect(0, top, row.width, 1, Rgb(0xFFFFFF, 110));
    painter.FillRect(0, row.height - 1, row.width, 1, Rgb(0x000000, 90));
    return One(std::move(plane));
}

std::vector<CFastPlane> Strip(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.HorizontalGradient(0, 0, row.width, row.height, Rgb(0x9FB8F0, 90), Rgb(0x9FB8F0, 10));
    painter.FillRect(0, row.height - 1, row.width, 1, Rgb(0x9FB8F0, 120));
    return One(std::move(plane));
}

// Weapon kinds: a sword, a star, a drop, a shield, a cross.
Points KindShape(const std::string& kind)
{
    if (kind == "fight") return {{13, 1}, {15, 3}, {6, 12}, {8, 14}, {6.5, 15.5}, {4.5, 13.5}, {2, 16}, {0, 14}, {2.5, 11.5}, {0.5, 9.5}, {2, 8}, {4, 10}};
    if (kind == "magic") return Star(8, 8.5, 7.8, 3.2, 5);
    if (kind == "condition") return {{8, 0.5}, {12.5, 8}, {13, 11}, {11, 14.5}, {8, 15.5}, {5, 14.5}, {3, 11}, {3.5, 8}};
    if (kind == "status") return {{2, 1.5}, {14, 1.5}, {14, 8}, {8, 15.5}, {2, 8}};
    return {{6, 1}, {10, 1}, {10, 6}, {15, 6}, {15, 10}, {10, 10}, {10, 15}, {6, 15}, {6, 10}, {1, 10}, {1, 6}, {6, 6}};
}

Argb Greyed(Argb colour) { return Rgb(Brightness(colour) * 0x010101 / 2 + 0x303030); }

std::vector<CFastPlane> KindIcon(const SheetRow& row)
{
    static const std::map<std::string, std::string> colours = {
        {"fight", "silver"}, {"magic", "gold"}, {"condition", "purple"}, {"status", "blue"}, {"cure", "green"}};
    const std::string kind = Arg(row, 0, "fight");
    const auto colour = colours.find(kind);
    Argb fill = NamedColour(colour == colours.end() ? "white" : colour->second);
    if (Arg(row, 1) == "grey") fill = Greyed(fill);
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    Points shape = KindShape(kind);
    painter.Polygon(shape, Ink);
    for (auto& [x, y] : shape) x = 8 + (x - 8) * 0.78, y = 8 + (y - 8) * 0.78;
    painter.Polygon(shape, fill);
    return One(std::move(plane));
}

std::vector<CFastPlane> Attribute(const SheetRow& row)
{
    Argb colour = ColourArg(row, 1, "white");
    if (Arg(row, 2) == "grey") colour = Greyed(colour);
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    TextStyle style = RimmedStyle(row.height + 1, colour);
    style.crisp = true;
    painter.Text(Arg(row, 0), 0, 0, row.width, row.height, style);
    return One(std::move(plane));
}

std::vector<CFastPlane> Cell(const SheetRow& row)
{
    const std::string state = Arg(row, 0, "empty");
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.FillRect(0, 0, row.width, row.height, Ink);
    const Argb inside = state == "owned" ? Gold : state == "prepared" ? Rgb(0x5A76B8) : Rgb(0x283250);
    painter.VerticalGradient(1, 1, row.width - 2, row.height - 2, Shade(inside, 40), Shade(inside, -30));
    if (state == "prepared") painter.Polygon(Star(row.width / 2.0, row.height / 2.0 + 0.5, 5, 2, 4), Cream);
    return One(std::move(plane));
}

std::vector<CFastPlane> Knob(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    Plate(painter, row.width, row.height, Gold, Rgb(0x5A3A08), 3);
    for (int y = row.height / 2 - 3; y <= row.height / 2 + 3; y += 3) painter.FillRect(3, y, row.width - 6, 1, Rgb(0x7A5010));
    return One(std::move(plane));
}

std::vector<CFastPlane> Pip(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.Disc(row.width / 2.0, row.height / 2.0, row.width / 2.0, Ink);
    painter.Disc(row.width / 2.0, row.height / 2.0, row.width / 2.0 - 1, ColourArg(row, 0, "gold"));
    return One(std::move(plane));
}

std::vector<CFastPlane> Dash(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.FillRect(0, 0, row.width, row.height, Ink);
    painter.FillRect(1, 1, row.width - 2, row.height - 2, ColourArg(row, 0, "cream"));
    return One(std::move(plane));
}

std::vector<CFastPlane> Marker(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const double c = row.width / 2.0;
    painter.Polygon(Star(c, c, c, c * 0.45, 8), Rgb(0xE04020));
    painter.Polygon(Star(c, c, c * 0.7, c * 0.3, 8, 0.2), Rgb(0xFFE060));
    return One(std::move(plane));
}

// Map cells are 64 x 32 rectangles; the overlays cover them: a tinted
// cell for the ranges, a bright frame for the cursor, a faint edge for the
// grid.
std::vector<CFastPlane> Overlay(const SheetRow& row)
{
    const std::string kind = Arg(row, 0, "grid");
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    const int w = row.width;
    const int h = row.height;
    const auto frame = [&painter, w, h](int inset, Argb colour) {
        painter.FillRect(inset, inset, w - 2 * inset, 1, colour);
        painter.FillRect(inset, h - 1 - inset, w - 2 * inset, 1, colour);
        painter.FillRect(inset, inset + 1, 1, h - 2 - 2 * inset, colour);
        painter.FillRect(w - 1 - inset, inset + 1, 1, h - 2 - 2 * inset, colour);
    };
    if (kind == "move" || kind == "attack") {
        const uint32_t tint = kind == "move" ? 0x3070FF : 0xFF3030;
        painter.FillRect(1, 1, w - 2, h - 2, Rgb(tint, 96));
        frame(1, Rgb(tint, 150));
    } else if (kind == "cursor") {
        painter.FillRect(3, 3, w - 6, h - 6, Rgb(0xFFD040, 40));
        frame(0, Rgb(0x806010, 200));
        frame(1, Rgb(0xFFD040, 240));
        frame(2, Rgb(0xFFD040, 240));
    } else {
        painter.FillRect(0, 0, w, 1, Rgb(0xFFFFFF, 60));
        painter.FillRect(0, 1, 1, h - 1, Rgb(0xFFFFFF, 60));
    }
    return One(std::move(plane));
}

std::vector<CFastPlane> NamePlate(const SheetRow& row)
{
    const Argb colour = ColourArg(row, 0, "blue");
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    // Light enough at its foot for the name written in the game's dark default colour.
    painter.RoundedPanel(0, 0, row.width, row.height, 5, Rgb(Shade(colour, -80)), Rgb(Shade(colour, 90), 220),
                         Rgb(Shade(colour, 45), 235), Rgb(Shade(colour, 0), 235));
    painter.FillRect(6, 5, 3, row.height - 10, Gold);
    return One(std::move(plane));
}

std::vector<CFastPlane> CaptionBar(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.VerticalGradient(0, 0, row.width, row.height - 2, Rgb(0x0A1430, 200), Rgb(0x1E3068, 200));
    painter.HorizontalGradient(0, row.height - 2, row.width, 2, Rgb(0xE8C050, 40), Rgb(0xE8C050, 230));
    return One(std::move(plane));
}

std::vector<CFastPlane> Filler(const SheetRow& row)
{
    CFastPlane plane = ClearPicture(row.width, row.height);
    CPainter painter(plane);
    painter.FillRect(0, 0, row.width, row.height, Rgb(0x404858));
    painter.FillRect(1, 1, row.width - 2, row.height - 2, Rgb(0x283040));
    TextStyle style;
    style.size = row.height - 2;
    style.colour = Rgb(0xC0C8D8);
    style.crisp = true;
    painter.Text(row.key, 0, 0, row.width, row.height, style);
    return One(std::move(plane));
}

// A gem that glows and fades again over four frames.
std::vector<CFastPlane> Blink(const SheetRow& row)
{
    std::vector<CFastPlane> frames;
    const Argb colour = ColourArg(row, 0, "cyan");
    for (int glow : {0, 50, 100, 50}) {
        CFastPlane plane = ClearPicture(row.width, row.height);
        CPainter painter(plane);
        const double c = row.width / 2.0;
        painter.Polygon({{c, 0}, {row.width - 1.0, row.height / 2.0}, {c, row.height - 0.0}, {1, row.height / 2.0}}, Ink);
        painter.Polygon({{c, 2}, {row.width - 3.0, row.height / 2.0}, {c, row.height - 2.0}, {3, row.height / 2.0}},
                        Shade(colour, glow - 40));
        frames.push_back(std::move(plane));
    }
    return frames;
}

} // namespace

void AddWidgetRecipes(RecipeTable& table)
{
    table["frame"] = Frame;
    table["labelframe"] = LabelFrame;
    table["sideframe"] = SideFrame;
    table["facebox"] = FaceBox;
    table["crestwindow"] = CrestWindow;
    table["menupiece"] = MenuPiece;
    table["line"] = Separator;
    table["button"] = Button;
    table["arrowbutton"] = ArrowButton;
    table["outlinebutton"] = OutlineButton;
    table["label"] = Label;
    table["heading"] = Heading;
    table["notedheading"] = NotedHeading;
    table["captionedheading"] = CaptionedHeading;
    table["captions"] = Captions;
    table["tab"] = Tab;
    table["icon"] = Icon;
    table["badge"] = Badge;
    table["glyph"] = Glyph;
    table["cursor"] = Cursor;
    table["mark"] = Mark;
    table["arrow"] = Arrow;
    table["cap"] = Cap;
    table["emblem"] = Emblem;
    table["bar"] = Bar;
    table["barback"] = BarBack;
    table["gauge"] = Gauge;
    table["strip"] = Strip;
    table["kind"] = KindIcon;
    table["attr"] = Attribute;
    table["cell"] = Cell;
    table["knob"] = Knob;
    table["pip"] = Pip;
    table["dash"] = Dash;
    table["marker"] = Marker;
    table["overlay"] = Overlay;
    table["nameplate"] = NamePlate;
    table["captionbar"] = CaptionBar;
    table["filler"] = Filler;
    table["blink"] = Blink;
}

std::vector<CFastPlane> One(CFastPlane plane)
{
    std::vector<CFastPlane> frames;
    frames.push_back(std::move(plane));
    return frames;
}

std::string Arg(const SheetRow& row, size_t index, const std::string& fallback)
{
    return index < row.args.size() ? row.args[index] : fallback;
}

Argb NamedColour(const std::string& name, const std::string& fallback)
{
    static const std::map<std::string, uint32_t> palette = {
        {"navy", 0x22386E}, {"steel", 0x3E5A98}, {"blue", 0x2F68C8}, {"red", 0xC23A3A}, {"green", 0x3A9A4C},
        {"gold", 0xE8C050}, {"white", 0xF8F8F4}, {"cream", 0xF4EBD0}, {"grey", 0x8A8E98}, {"cyan", 0x50C8E0},
        {"yellow", 0xF4E048}, {"orange", 0xF09030}, {"purple", 0x9060C0}, {"silver", 0xD0D8E4}, {"wine", 0x6A2430},
        {"teal", 0x2A7A80}, {"dark", 0x1A2440}, {"mist", 0xE2E7EF}};
    if (name.size() == 7 && name[0] == '#') return Rgb(static_cast<uint32_t>(std::stoul(name.substr(1), nullptr, 16)));
    const auto found = palette.find(name);
    return Rgb(found != palette.end() ? found->second : palette.at(fallback));
}

Argb ColourArg(const SheetRow& row, size_t index, const std::string& fallback)
{
    return NamedColour(Arg(row, index, fallback), fallback);
}

std::vector<CFastPlane> PaintRow(const SheetRow& row, std::string& error)
{
    static const RecipeTable table = [] {
        RecipeTable recipes;
        AddFaceRecipes(recipes);
        AddWidgetRecipes(recipes);
        AddDigitRecipes(recipes);
        AddPictureRecipes(recipes);
        AddMapRecipes(recipes);
        AddAdventureRecipes(recipes);
        AddEffectRecipes(recipes);
        AddBattleBackRecipes(recipes);
        AddPoseRecipes(recipes);
        AddStrikeEffectRecipes(recipes);
        AddCutInRecipes(recipes);
        return recipes;
    }();
    const auto recipe = table.find(row.recipe);
    if (recipe == table.end()) {
        error = "line " + std::to_string(row.line) + ": unknown recipe " + row.recipe;
        return {};
    }
    std::vector<CFastPlane> frames = recipe->second(row);
    const size_t wanted = row.kind == 'g' ? 1 : row.kind == 'b' ? 3 : row.kind == 'n' ? 12 : frames.size();
    if (frames.empty() || frames.size() != wanted) {
        error = "line " + std::to_string(row.line) + ": recipe " + row.recipe + " does not fit kind " + row.kind;
        return {};
    }
    return frames;
}

} // namespace QLN::DemoMaker
