// The data lint of the demo trees' layouts and symbol files: loaded with the
// game's own loaders, every file parses to its end, every id a layout must
// define is there, every sprite is found on a loaded picture, and the sizes
// that windows compute with are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "framework/config_table.h"
#include "framework/draw/gui_library.h"
#include "framework/file/file_accessor.h"
#include "framework/movie/symbol_library.h"
#include "framework/name_table.h"
#include "tests/data/demo_folders.h"
#include "tests/data/parse_stops.h"

namespace QLN {
namespace {

// The sprite under the index lies on a picture that loaded.
void ExpectSpriteOnPicture(Draw::CSpriteSet& sprites, int index, const std::string& what)
{
    ASSERT_GE(index, 0) << what << ": a sprite name that the sprite set lacks";
    Draw::CSprite sprite;
    sprites.GetSprite(sprite, index);
    ASSERT_TRUE(sprite.plane && !sprite.plane->IsEmpty()) << what << ": its picture did not load";
    EXPECT_GT(sprite.GetWidth(), 0) << what;
    EXPECT_GT(sprite.GetHeight(), 0) << what;
    EXPECT_LE(sprite.rect.right, sprite.plane->GetWidth()) << what;
    EXPECT_LE(sprite.rect.bottom, sprite.plane->GetHeight()) << what;
}

class DemoLayoutLint : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        CFileAccessor::SetBaseFolder(DemoData::TreeFolder(GetParam()).string());
        ConfigTable = CConfigTable();
        EXPECT_EQ(DemoData::ParseStops([] { LoadConfigFile(ConfigTable, ConfigXmlFileName); }), "");
    }

    // Loads a layout, checks that it parsed to its end and defines exactly
    // the ids 0..count-1, each with sprites on loaded pictures.
    void LoadLayout(GUI::CGuiLibrary& layout, const char* keyword, int count)
    {
        EXPECT_EQ(DemoData::ParseStops([&] { GUI::LoadGuiFile(layout, ConfigTable.GetFileName(keyword)); }), "") << keyword;
        for (int id = 0; id < count; ++id) {
            const GUI::CGuiGraphic* graphic = layout.FindGraphic(id);
            ASSERT_NE(graphic, nullptr) << keyword << " id " << id;
            for (int sprite : graphic->sprites)
                ExpectSpriteOnPicture(layout, sprite, std::string(keyword) + " id " + std::to_string(id));
        }
        EXPECT_EQ(layout.FindGraphic(count), nullptr) << keyword << " defines more than " << count << " ids";
    }
};

// The number faces and gauges whose sizes windows compute with; the EN and
// SP gauges are shorter than the HP gauge, ending before the morale number.
struct SizedGraphic {
    int id;
    size_t sprites;
    int width;
    int height;
};
const SizedGraphic SystemSizes[] = {
    {209, 12, 7, 10}, {215, 12, 7, 10}, {225, 12, 9, 13}, {231, 12, 9, 13}, {236, 12, 9, 13}, {241, 12, 16, 24},
    {37, 1, 110, 6}, {38, 1, 84, 6}, {39, 1, 84, 6}, {0, 1, 640, 480}, {282, 1, 640, 480}, {281, 1, 434, 244},
    {1, 1, 16, 24}, {153, 1, 15, 15}, {154, 1, 15, 15}, {155, 1, 15, 15}, {210, 1, 6, 10}};

// The buttons of the status, training and item screens and the character
// menu: normal, hover, pressed.
const int StatusScreenButtons[] = {14, 15, 16, 17, 18, 19, 20, 29, 30, 43, 44, 67, 74, 75, 76, 77, 78};
constexpr size_t ButtonSprites = 3;

TEST_P(DemoLayoutLint, SystemLayoutDefinesEveryIdWithItsSizes)
{
    GUI::CGuiLibrary layout;
    LoadLayout(layout, "GUI", 283);
    for (const SizedGraphic& expected : SystemSizes) {
        const GUI::CGuiGraphic* graphic = layout.FindGraphic(expected.id);
        ASSERT_NE(graphic, nullptr);
        ASSERT_EQ(graphic->sprites.size(), expected.sprites) << "id " << expected.id;
        for (int index : graphic->sprites) {
            Draw::CSprite sprite;
            layout.GetSprite(sprite, index);
            EXPECT_EQ(sprite.GetWidth(), expected.width) << "id " << expected.id;
            EXPECT_EQ(sprite.GetHeight(), expected.height) << "id " << expected.id;
        }
    }
}

TEST_P(DemoLayoutLint, StatusScreenButtonsHaveThreeSprites)
{
    GUI::CGuiLibrary layout;
    LoadLayout(layout, "GUI", 283);
    for (int id : StatusScreenButtons) {
        const GUI::CGuiGraphic* graphic = layout.FindGraphic(id);
        ASSERT_NE(graphic, nullptr) << "id " << id;
        EXPECT_EQ(graphic->sprites.size(), ButtonSprites) << "id " << id;
    }
}

TEST_P(DemoLayoutLint, TitleLayoutDefinesItsElevenIdsAndAMenuButton)
{
    GUI::CGuiLibrary layout;
    LoadLayout(layout, "TITLE_GUI", 11);
    ASSERT_NE(layout.FindGraphic(4), nullptr);
    EXPECT_EQ(layout.FindGraphic(4)->sprites.size(), 3u) << "the menu button has three states";
}

TEST_P(DemoLayoutLint, HeroLayoutDefinesItsSixPicturesInTheirSizes)
{
    GUI::CGuiLibrary layout;
    LoadLayout(layout, "HERO_GUI", 6);
    const SizedGraphic sizes[] = {{0, 1, 640, 50},  {1, 1, 240, 300}, {2, 1, 240, 300},
                                  {3, 1, 640, 200}, {4, 1, 160, 30},  {5, 1, 160, 30}};
    for (const SizedGraphic& expected : sizes) {
        const GUI::CGuiGraphic* graphic = layout.FindGraphic(expected.id);
        ASSERT_NE(graphic, nullptr);
        ASSERT_EQ(graphic->sprites.size(), expected.sprites) << "id " << expected.id << " is a single picture";
        Draw::CSprite sprite;
        layout.GetSprite(sprite, graphic->sprites[0]);
        EXPECT_EQ(sprite.GetWidth(), expected.width) << "id " << expected.id;
        EXPECT_EQ(sprite.GetHeight(), expected.height) << "id " << expected.id;
    }
}

TEST_P(DemoLayoutLint, EndingClipResolvesEverySymbolSpriteAndSound)
{
    SeNames = CNameTable();
    SeNames.LoadIdFile(ConfigTable.GetFileName("SE_ID"));
    CSymbolLibrary ending;
    EXPECT_EQ(DemoData::ParseStops([&] { LoadSymbolFile(ending, ConfigTable.GetFileName("ENDING")); }), "");
    EXPECT_GE(ending.GetNames().Find("ED"), 0);
    ASSERT_FALSE(ending.GetSymbols().empty());
    for (const auto& [id, symbol] : ending.GetSymbols()) {
        if (const auto* graphic = dynamic_cast<const CGraphicRecord*>(symbol.get())) {
            ExpectSpriteOnPicture(ending.GetSprites(), graphic->sprite, "symbol " + std::to_string(id));
            continue;
        }
        const auto& clip = dynamic_cast<const CMovieClipRecord&>(*symbol);
        for (const CLayerRecord& layer : clip.layers)
            for (const CKeyframeRecord& keyframe : layer.keyframes) {
                if (!keyframe.special) {
                    EXPECT_NE(keyframe.symbol, -1) << "clip " << id << " shows an unknown symbol";
                } else if (keyframe.nodeKind == NodeKindSound) {
                    EXPECT_GE(keyframe.parameters[1], 0) << "clip " << id << " plays an unknown sound";
                } else if (keyframe.nodeKind == NodeKindSoundWait) {
                    EXPECT_GE(keyframe.parameters[0], 0) << "clip " << id << " waits for an unknown sound";
                }
            }
    }
}

// The figure of a digit face: its bright writing, not the dark rim around
// it nor the transparent cell.
bool IsFigurePixel(uint32_t argb)
{
    const uint32_t brightest = std::max({argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF});
    return (argb >> 24) > 0x80 && brightest > 0x60;
}

// The pixels of one face, row by row: '#' figure, '.' anything else.
std::string FigurePattern(const Draw::CSprite& face)
{
    std::string pattern;
    for (int y = face.rect.top; y < face.rect.bottom; ++y) {
        for (int x = face.rect.left; x < face.rect.right; ++x) pattern += IsFigurePixel(face.plane->GetPixel(x, y)) ? '#' : '.';
        pattern += '\n';
    }
    return pattern;
}

// A figure that runs off its cell has lost a stroke (a 6 cut at its foot
// with its hook run into its bowl reads as an A), so every face keeps its
// figure off the cell's edges, inside its rim, and no two faces of a graphic
// look alike.
TEST_P(DemoLayoutLint, DigitFacesShowWholeFiguresInsideTheirCells)
{
    GUI::CGuiLibrary layout;
    LoadLayout(layout, "GUI", 283);
    const char* const faces[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "+"};
    for (int id : {209, 215, 225, 231, 236, 241}) {
        const GUI::CGuiGraphic* graphic = layout.FindGraphic(id);
        ASSERT_NE(graphic, nullptr);
        ASSERT_EQ(graphic->sprites.size(), std::size(faces)) << "id " << id;
        std::vector<std::string> patterns;
        for (size_t index = 0; index < std::size(faces); ++index) {
            Draw::CSprite face;
            layout.GetSprite(face, graphic->sprites[index]);
            const std::string pattern = FigurePattern(face);
            const int width = face.GetWidth();
            const int height = face.GetHeight();
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                        EXPECT_NE(pattern[static_cast<size_t>(y * (width + 1) + x)], '#')
                            << "id " << id << " face " << faces[index] << " touches its cell's edge at (" << x << ", " << y
                            << "):\n" << pattern;
            for (size_t other = 0; other < patterns.size(); ++other)
                EXPECT_NE(pattern, patterns[other]) << "id " << id << ": faces " << faces[other] << " and " << faces[index] << " alike";
            patterns.push_back(pattern);
        }
    }
}

// The battle backgrounds' layouts: every id their layers attach, the widths
// the layers assume, and strips that repeat without a seam (the two edge
// columns alike).
struct BackLayout {
    const char* keyword;
    int count;
    std::vector<int> strips;   // 640 wide
    std::vector<int> wide;     // 1280 wide
};
const BackLayout BackLayouts[] = {
    {"BACK_TEST", 7, {0, 1, 4, 5, 6}, {2, 3}}, {"BACK_ROJI", 8, {0, 1, 5, 6, 7}, {}},
    {"BACK_PARK", 9, {0, 1, 6, 7, 8}, {}},     {"BACK_KOHJO_OUT", 10, {0, 1, 7, 8, 9}, {}},
    {"BACK_KOHJO_IN", 10, {0, 1, 2, 7, 8, 9}, {}},
};

void ExpectSeamlessStrip(GUI::CGuiLibrary& layout, int id, int width, const std::string& what)
{
    Draw::CSprite sprite;
    layout.GetSprite(sprite, layout.FindGraphic(id)->sprites.at(0));
    ASSERT_EQ(sprite.GetWidth(), width) << what;
    ASSERT_TRUE(sprite.plane);
    for (int y = sprite.rect.top; y < sprite.rect.bottom; ++y)
        ASSERT_EQ(sprite.plane->GetPixel(sprite.rect.left, y), sprite.plane->GetPixel(sprite.rect.right - 1, y))
            << what << ": the edge columns differ in row " << y - sprite.rect.top;
}

TEST_P(DemoLayoutLint, BattleBackLayoutsDefineTheirIdsWithSeamlessStrips)
{
    for (const BackLayout& back : BackLayouts) {
        GUI::CGuiLibrary layout;
        LoadLayout(layout, back.keyword, back.count);
        for (int id : back.strips) ExpectSeamlessStrip(layout, id, 640, std::string(back.keyword) + " id " + std::to_string(id));
        for (int id : back.wide) ExpectSeamlessStrip(layout, id, 1280, std::string(back.keyword) + " id " + std::to_string(id));
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, DemoLayoutLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
