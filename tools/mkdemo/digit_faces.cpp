// Digit faces: the twelve pictures (0..9, minus, plus) that numbers are
// drawn with, each a bright figure inside a dark rim, whole inside its cell.
#include <algorithm>
#include <array>
#include <climits>

#include "tools/mkdemo/recipes.h"

namespace QLN::DemoMaker {
namespace {

constexpr std::array<const char*, 12> FaceTexts = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "+"};

// A font's figures lose their shapes below this height (a 6 closes into an
// A), so smaller faces are drawn from these patterns, 5 by 8 pixels.
constexpr int PatternCellHeight = 12;
constexpr int PatternWidth = 5;
constexpr int PatternHeight = 8;
constexpr std::array<std::array<const char*, PatternHeight>, 12> Patterns = {{
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", "#...#", ".###."},
    {"..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "..#..", "#####"},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#....", "#####"},
    {".###.", "#...#", "....#", "..##.", "....#", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "...#.", "..#..", "..#..", "..#..", "..#.."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
    {".....", ".....", ".....", ".....", "#####", ".....", ".....", "....."},
    {".....", ".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."},
}};

// The slash between a small value and its maximum: a font's rimmed slash
// at that size reads as two.
constexpr std::array<const char*, PatternHeight> SlashPattern = {"....#", "....#", "...#.", "...#.",
                                                                 "..#..", "..#..", ".#...", ".#..."};

const Argb Rim = Rgb(0x08101C, 230);

bool PatternInk(const std::array<const char*, PatternHeight>& pattern, int x, int y)
{
    return x >= 0 && y >= 0 && x < PatternWidth && y < PatternHeight && pattern[y][x] == '#';
}

bool BesideInk(const std::array<const char*, PatternHeight>& pattern, int x, int y)
{
    return PatternInk(pattern, x - 1, y) || PatternInk(pattern, x + 1, y) || PatternInk(pattern, x, y - 1) ||
           PatternInk(pattern, x, y + 1);
}

CFastPlane PatternFace(const std::array<const char*, PatternHeight>& pattern, int width, int height, Argb colour)
{
    CFastPlane plane = ClearPicture(width, height);
    CPainter painter(plane);
    const int left = (width - PatternWidth) / 2;
    const int top = (height - PatternHeight) / 2;
    for (int y = -1; y <= PatternHeight; ++y)
        for (int x = -1; x <= PatternWidth; ++x) {
            if (PatternInk(pattern, x, y)) painter.Put(left + x, top + y, colour);
            else if (BesideInk(pattern, x, y)) painter.Put(left + x, top + y, Rim);
        }
    return plane;
}

// The box every face's ink (rim included) covers, on a scratch picture.
struct InkBox {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;   // exclusive
    int bottom = INT_MIN;  // exclusive

    void Cover(const CFastPlane& plane)
    {
        for (int y = 0; y < plane.GetHeight(); ++y)
            for (int x = 0; x < plane.GetWidth(); ++x)
                if (plane.GetPixel(x, y) >> 24 != 0) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
    }
    bool FitsIn(int width, int height) const { return right - left <= width && bottom - top <= height; }
};

// The faces written on scratch pictures with room to spare, and the box
// their ink covers.
struct ScratchFaces {
    std::vector<CFastPlane> faces;
    InkBox box;
};

ScratchFaces WriteScratchFaces(int size, int width, int height, Argb colour)
{
    TextStyle style;
    style.size = size;
    style.colour = colour;
    style.outline = Rim;
    ScratchFaces scratch;
    for (const char* text : FaceTexts) {
        CFastPlane plane = ClearPicture(width, height);
        CPainter(plane).Text(text, 0, 0, width, height, style);
        scratch.box.Cover(plane);
        scratch.faces.push_back(std::move(plane));
    }
    return scratch;
}

// The font's figures at the largest size whose rimmed ink fits the cell,
// all on one baseline and centred together; the search starts from a size
// whose figures overfill the cell.
std::vector<CFastPlane> FontFaces(int width, int height, Argb colour)
{
    ScratchFaces scratch;
    for (int size = height * 13 / 10 + 1; size > 0; --size) {
        scratch = WriteScratchFaces(size, width * 3, height * 3, colour);
        if (scratch.box.FitsIn(width, height)) break;
    }
    const InkBox& box = scratch.box;
    const int left = box.left - (width - (box.right - box.left)) / 2;
    const int top = box.top - (height - (box.bottom - box.top)) / 2;
    std::vector<CFastPlane> faces;
    for (const CFastPlane& face : scratch.faces) {
        CFastPlane plane = ClearPicture(width, height);
        CPainter(plane).Draw(face, -left, -top);
        faces.push_back(std::move(plane));
    }
    return faces;
}

std::vector<CFastPlane> Digits(const SheetRow& row)
{
    const Argb colour = ColourArg(row, 0, "white");
    if (row.height >= PatternCellHeight) return FontFaces(row.width, row.height, colour);
    std::vector<CFastPlane> faces;
    for (const auto& pattern : Patterns) faces.push_back(PatternFace(pattern, row.width, row.height, colour));
    return faces;
}

//   slash COLOUR
std::vector<CFastPlane> Slash(const SheetRow& row)
{
    return {PatternFace(SlashPattern, row.width, row.height, ColourArg(row, 0, "white"))};
}

} // namespace

void AddDigitRecipes(RecipeTable& table)
{
    table["digits"] = Digits;
    table["slash"] = Slash;
}

} // namespace QLN::DemoMaker
