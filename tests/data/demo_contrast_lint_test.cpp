// The data lint of the system layout's surfaces under code-drawn writing:
// every row across the body of a window or a button plate, or across the
// part of it where a window writes, in every state, stays far enough in
// lightness from the colour the game writes on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "framework/config_table.h"
#include "framework/draw/gui_library.h"
#include "framework/file/file_accessor.h"
#include "tests/data/demo_folders.h"
#include "tests/data/parse_stops.h"

namespace QLN {
namespace {

constexpr uint32_t LabelInk = 0x36393F;  // the labels' default colour
constexpr uint32_t White = 0xFFFFFF;
// Ordinary text's contrast for easy reading.
constexpr double ReadableContrast = 4.5;
// Rims, rounded corners and highlights are left out of the body.
constexpr int Inset = 4;

double Linear(uint32_t channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t rgb)
{
    return 0.2126 * Linear(rgb >> 16 & 0xFF) + 0.7152 * Linear(rgb >> 8 & 0xFF) + 0.0722 * Linear(rgb & 0xFF);
}

double Contrast(double luminance, double other)
{
    return (std::max(luminance, other) + 0.05) / (std::min(luminance, other) + 0.05);
}

// The luminance of the row's surface: its most frequent colour over the
// measured opaque pixels, so labels and slider tracks painted on the picture
// are not taken for the surface the game writes on; -1 when the row has none.
double RowLuminance(const CFastPlane& plane, const RECT& measured, int y)
{
    std::map<uint32_t, int> counts;
    for (int x = measured.left; x < measured.right; ++x) {
        const uint32_t pixel = plane.GetPixel(x, y);
        if (plane.HasAlpha() && (pixel >> 24) < 128) continue;
        if (plane.GetColorKey() && (pixel & 0xFFFFFF) == *plane.GetColorKey()) continue;
        ++counts[pixel & 0xFFFFFF];
    }
    if (counts.empty()) return -1;
    const auto surface = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
    return Luminance(surface->first);
}

// Where a window writes on a picture, from the point it places the picture
// at; an empty area stands for the picture's whole body.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// The rows to measure on the sprite's plane: the area moved by the
// sprite's offset and clipped to the picture, or the body inside the rim.
RECT MeasuredRect(const Draw::CSprite& sprite, const Area& area)
{
    const RECT& picture = sprite.rect;
    if (area.IsEmpty()) return RECT{picture.left + Inset, picture.top + Inset, picture.right - Inset, picture.bottom - Inset};
    const int left = picture.left + sprite.offsetX;
    const int top = picture.top + sprite.offsetY;
    return RECT{std::max<int>(picture.left, left + area.left), std::max<int>(picture.top, top + area.top),
                std::min<int>(picture.right, left + area.right), std::min<int>(picture.bottom, top + area.bottom)};
}

// The lowest contrast between the writing and any row measured; 0 when
// nothing is drawn there, which gives the writing no surface.
double LowestContrast(const Draw::CSprite& sprite, uint32_t writing, const Area& area = {})
{
    const RECT measured = MeasuredRect(sprite, area);
    double lowest = std::numeric_limits<double>::infinity();
    for (int y = measured.top; y < measured.bottom; ++y) {
        const double row = RowLuminance(*sprite.plane, measured, y);
        if (row >= 0) lowest = std::min(lowest, Contrast(row, Luminance(writing)));
    }
    return std::isinf(lowest) ? 0 : lowest;
}

// The lint's own measure on plates made here: one with nothing drawn must
// fail like a dark one, and a light one pass.
TEST(DemoContrastMeasure, APlateWithNothingDrawnFails)
{
    struct Case {
        const char* what;
        uint32_t fill;
        bool readable;
    };
    const Case cases[] = {
        {"fully transparent", 0x00FFFFFF, false},
        {"opaque white", 0xFFFFFFFF, true},
        {"opaque black", 0xFF000000, false},
    };
    for (const Case& c : cases) {
        Draw::CSprite sprite;
        sprite.plane = CPlane(new CFastPlane(16, 16, true));
        sprite.plane->Fill(c.fill);
        sprite.rect = RECT{0, 0, 16, 16};
        EXPECT_EQ(LowestContrast(sprite, LabelInk) >= ReadableContrast, c.readable) << c.what;
    }
}

// On a dark plate with a light patch, writing reads where it stands on the
// patch, the sprite's offset counted, and nowhere else.
TEST(DemoContrastMeasure, AnAreaIsMeasuredWhereTheWritingStands)
{
    struct Case {
        const char* what;
        Area area;
        int offsetX;
        bool readable;
    };
    const Case cases[] = {
        {"the whole plate", {}, 0, false},
        {"on the patch", {28, 4, 38, 12}, 0, true},
        {"beside the patch", {4, 4, 14, 12}, 0, false},
        {"mostly beside the patch", {18, 4, 30, 12}, 0, false},
        {"on the patch, the picture drawn 10 further left", {18, 4, 28, 12}, 10, true},
        {"reaching past the picture from the patch", {28, 4, 60, 12}, 0, true},
    };
    for (const Case& c : cases) {
        Draw::CSprite sprite;
        sprite.plane = CPlane(new CFastPlane(40, 16, true));
        sprite.plane->Fill(0xFF000000);
        for (int y = 2; y < 14; ++y)
            for (int x = 26; x < 40; ++x) sprite.plane->SetPixel(x, y, 0xFFFFFFFF);
        sprite.rect = RECT{0, 0, 40, 16};
        sprite.offsetX = c.offsetX;
        EXPECT_EQ(LowestContrast(sprite, LabelInk, c.area) >= ReadableContrast, c.readable) << c.what;
    }
}

struct WrittenSurface {
    int id;
    uint32_t writing;
    const char* where;
    // A see-through plate's writing sits on the window beneath, measured
    // instead when the plate's body draws nothing. -1: none.
    int under = -1;
    // Where the writing stands, when it covers only part of the picture.
    Area area = {};
};
const WrittenSurface Surfaces[] = {
    {43, LabelInk, "command menu rows, dialog answers, spirit rows"},
    {44, LabelInk, "system menu rows, item rows, training entries"},
    // The rows' plates are see-through: weapon names sit on the light list window, save slots on the dark save list.
    {45, LabelInk, "weapon rows", 244},
    {45, White, "save slots", 251},
    {80, LabelInk, "status boxes"},
    {82, LabelInk, "training and equipment page"},
    {86, LabelInk, "item list"},
    {87, LabelInk, "item footer"},
    {88, LabelInk, "item holders"},
    {242, LabelInk, "unit summary"},
    {244, LabelInk, "weapon list and unit detail"},
    {245, LabelInk, "deployed list"},
    {253, LabelInk, "yes/no dialog"},
    {257, LabelInk, "victory conditions"},
    {259, LabelInk, "settings"},
    {263, LabelInk, "spirit and item lists"},
    {264, LabelInk, "unit support window"},
    {274, LabelInk, "experience and penalty windows"},
    {276, LabelInk, "dialogue window"},
    {243, White, "battle status"},
    {249, White, "campaign bar"},
    {250, White, "campaign bar, second state"},
    {251, White, "save list"},
    {252, White, "save detail"},
    {26, White, "kill count"},
    {280, LabelInk, "condition notice"},
    // The role word (攻撃, 反撃, 援攻, 援防) of the forecast's and the battle
    // demo's unit panels, size 12, two characters.
    {265, LabelInk, "left unit panel's role", -1, {14, 25, 38, 38}},
    {266, LabelInk, "right unit panel's role", -1, {203, 25, 227, 38}},
    // The forecast columns' plates, placed 39 below their panel: the unit's
    // and the weapon's names (up to eight characters, from x 20 on the left,
    // ending at x 268 on the right) and the spirit-effect marks' row.
    {269, LabelInk, "left forecast names", -1, {20, 13, 132, 48}},
    {270, LabelInk, "right forecast names", -1, {156, 13, 268, 48}},
    {269, LabelInk, "left forecast effect marks", -1, {20, 77, 275, 92}},
    {270, LabelInk, "right forecast effect marks", -1, {14, 77, 268, 92}},
    // The on-map effect's banners (from x 23 on the left panel, ending at
    // x 147 on the right one) and the spirit command's name under them.
    {272, LabelInk, "on-map effect banners", -1, {23, 47, 147, 105}},
    // The speaker's name on the dialogue window's plates, size 16.
    {277, LabelInk, "left name plate", -1, {158, 5, 238, 22}},
    {278, LabelInk, "right name plate", -1, {62, 5, 142, 22}},
    {271, White, "forecast support windows"},
    {273, White, "battle demo message box"},
};

class DemoContrastLint : public testing::TestWithParam<const char*> {};

TEST_P(DemoContrastLint, WritingStandsOutOnEverySurfaceThatCarriesIt)
{
    CFileAccessor::SetBaseFolder(DemoData::TreeFolder(GetParam()).string());
    ConfigTable = CConfigTable();
    ASSERT_EQ(DemoData::ParseStops([] { LoadConfigFile(ConfigTable, ConfigXmlFileName); }), "");
    GUI::CGuiLibrary layout;
    ASSERT_EQ(DemoData::ParseStops([&] { GUI::LoadGuiFile(layout, ConfigTable.GetFileName("GUI")); }), "");
    for (const WrittenSurface& surface : Surfaces) {
        const GUI::CGuiGraphic* graphic = layout.FindGraphic(surface.id);
        ASSERT_NE(graphic, nullptr) << surface.where;
        for (size_t state = 0; state < graphic->sprites.size(); ++state) {
            Draw::CSprite sprite;
            layout.GetSprite(sprite, graphic->sprites[state]);
            ASSERT_TRUE(sprite.plane && !sprite.plane->IsEmpty()) << surface.where;
            double lowest = LowestContrast(sprite, surface.writing, surface.area);
            if (lowest == 0 && surface.under >= 0) {
                layout.GetSprite(sprite, layout.FindGraphic(surface.under)->sprites.front());
                lowest = LowestContrast(sprite, surface.writing);
            }
            EXPECT_GE(lowest, ReadableContrast)
                << "id " << surface.id << " (" << surface.where << "), sprite " << state;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, DemoContrastLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
