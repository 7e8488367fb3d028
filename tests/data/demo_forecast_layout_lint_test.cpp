// The data lint of the system layout's graphics that the battle forecast
// builds its windows from: each id has the kind the window needs (a
// three-state button, a twelve-face number, a single picture, a picture per
// side), and each
// frame is large enough for what the windows place inside it.
#include <gtest/gtest.h>

#include <string>

#include "framework/config_table.h"
#include "framework/draw/gui_library.h"
#include "framework/file/file_accessor.h"
#include "tests/data/demo_folders.h"
#include "tests/data/parse_stops.h"

namespace QLN {
namespace {

// A window with a picture per side (player, enemy, neutral) holds three.
enum Kind { Picture = 1, Button = 3, Sides = 3, Number = 12 };

struct ForecastGraphic {
    int id;
    Kind kind;
    // The least size, from the children placed inside; 0: not a frame.
    int minWidth;
    int minHeight;
};

const ForecastGraphic ForecastGraphics[] = {
    // The weapon and rate panels: the rate frames around three rate digits
    // (16 wide), the plates under the name and weapon texts (x 20 to 268)
    // and the morale and effect icons (down to y 132, 39 below the top).
    {267, Picture, 48, 24},
    {268, Picture, 48, 24},
    {269, Picture, 268, 93},
    {270, Picture, 268, 93},
    // The support frames under the support windows: the passive candidate
    // buttons reach x 255 and y 130; each column's in its side's colour.
    {271, Sides, 255, 130},
    {181, Picture, 0, 0},
    {184, Picture, 0, 0},
    {189, Picture, 0, 0},
    // The choice window's frame: the animation switch ends at x 126, the
    // reaction buttons at y 43.
    {185, Picture, 126, 43},
    {210, Picture, 0, 0},
    {37, Picture, 0, 0},
    {4, Picture, 0, 0},
    {265, Picture, 0, 0},
    {266, Picture, 0, 0},
    {14, Button, 0, 0},
    {21, Button, 0, 0},
    {22, Button, 0, 0},
    {23, Button, 0, 0},
    {186, Button, 0, 0},
    {187, Button, 0, 0},
    {188, Button, 0, 0},
    {209, Number, 0, 0},
    {215, Number, 0, 0},
    {241, Number, 0, 0},
};

class DemoForecastLayoutLint : public testing::TestWithParam<const char*> {};

TEST_P(DemoForecastLayoutLint, ForecastGraphicsHaveTheirKindAndRoom)
{
    CFileAccessor::SetBaseFolder(DemoData::TreeFolder(GetParam()).string());
    ConfigTable = CConfigTable();
    ASSERT_EQ(DemoData::ParseStops([] { LoadConfigFile(ConfigTable, ConfigXmlFileName); }), "");
    GUI::CGuiLibrary layout;
    ASSERT_EQ(DemoData::ParseStops([&] { GUI::LoadGuiFile(layout, ConfigTable.GetFileName("GUI")); }), "");
    for (const ForecastGraphic& expected : ForecastGraphics) {
        SCOPED_TRACE("id " + std::to_string(expected.id));
        const GUI::CGuiGraphic* graphic = layout.FindGraphic(expected.id);
        ASSERT_NE(graphic, nullptr);
        ASSERT_EQ(graphic->sprites.size(), static_cast<size_t>(expected.kind));
        Draw::CSprite sprite;
        layout.GetSprite(sprite, graphic->sprites.front());
        EXPECT_GE(sprite.GetWidth(), expected.minWidth) << sprite.GetWidth() << " x " << sprite.GetHeight();
        EXPECT_GE(sprite.GetHeight(), expected.minHeight) << sprite.GetWidth() << " x " << sprite.GetHeight();
        EXPECT_GT(sprite.GetWidth() * sprite.GetHeight(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, DemoForecastLayoutLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
