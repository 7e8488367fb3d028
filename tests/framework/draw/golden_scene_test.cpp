// A small scene of sprite elements over the draw_data pictures drawn headless
// and held against its golden image, so a change to any blit shows up as a
// named pixel.
#include <gtest/gtest.h>

#include <memory>

#include "draw_data.h"
#include "element_screen.h"
#include "framework/draw/number_node.h"
#include "framework/draw/sprite_node.h"
#include "tests/support/golden_image.h"

namespace QLN {
namespace {

using namespace DrawTest;

constexpr int SceneWidth = 160;
constexpr int SceneHeight = 120;
constexpr uint32_t SceneBackground = 0xFF203040;

// Sprite indices in data1/sprites.xml.
constexpr int KeyedSprite = 0;
constexpr int RgbaSprite = 1;
constexpr int YgaSprite = 2;

template <typename Node>
std::unique_ptr<Node> SpriteAt(Draw::CSpriteSet& set, int index, int x, int y)
{
    auto node = std::make_unique<Node>();
    set.GetSprite(node->GetSprite(), index);
    node->SetPosition(x, y);
    return node;
}

// Each slot one pixel of the keyed or RGBA picture: the eight keyed pixels
// for 0 to 7, then the RGBA ones for 8, 9, minus and plus.
std::unique_ptr<CNumberNode> NumberAt(Draw::CSpriteSet& set, int value, int x, int y)
{
    auto node = std::make_unique<CNumberNode>();
    Draw::CSprite keyed, rgba;
    set.GetSprite(keyed, KeyedSprite);
    set.GetSprite(rgba, RgbaSprite);
    for (int slot = 0; slot < CNumberNode::SlotCount; ++slot) {
        Draw::CSprite& sprite = node->GetSprites()[slot];
        const int pixel = slot < 8 ? slot : slot - 8;
        sprite.plane = slot < 8 ? keyed.plane : rgba.plane;
        const int columns = slot < 8 ? 4 : 2;
        const int left = pixel % columns;
        const int top = pixel / columns;
        sprite.rect = {left, top, left + 1, top + 1};
    }
    node->SetValue(value);
    node->SetPosition(x, y);
    return node;
}

void BuildScene(Draw::CSpriteSet& set, CNodeList& scene)
{
    int key = 0;
    // Plain sprites with their offsets, one per picture kind; the RGBA one
    // has none in the file, so it gets one here.
    scene.AddChild(SpriteAt<CSpriteNode>(set, KeyedSprite, 10, 12), key++);
    auto rgba = SpriteAt<CSpriteNode>(set, RgbaSprite, 20, 10);
    rgba->GetSprite().offsetX = -2;
    rgba->GetSprite().offsetY = 3;
    scene.AddChild(std::move(rgba), key++);
    scene.AddChild(SpriteAt<CSpriteNode>(set, YgaSprite, 30, 10), key++);

    auto stretched = SpriteAt<CSizeSpriteNode>(set, KeyedSprite, 20, 50);
    stretched->SetScale(8 * 256, 6 * 256);
    scene.AddChild(std::move(stretched), key++);

    // Turned about its own centre rather than its file offset.
    auto turned = SpriteAt<CRotateSpriteNode>(set, YgaSprite, 100, 50);
    turned->GetSprite().offsetX = 0;
    turned->GetSprite().offsetY = 0;
    turned->SetScale(12 * 256, 256);
    turned->SetAngle(40);
    scene.AddChild(std::move(turned), key++);

    scene.AddChild(NumberAt(set, -70258, 80, 100), key++);

    // Hangs over the right and bottom edges.
    auto clipped = SpriteAt<CSizeSpriteNode>(set, KeyedSprite, 150, 105);
    clipped->SetScale(5 * 256, 5 * 256);
    scene.AddChild(std::move(clipped), key++);
}

// The scene against tests/fixtures/draw_data/golden/sprite_scene.png;
// QLN_UPDATE_GOLDEN=1 rewrites it.
TEST(GoldenScene, DrawnHeadlessMatchesItsGoldenImage)
{
    UseDrawData();
    Draw::CSpriteSet set;
    set.Load("data1/sprites.xml");
    CNodeList scene;
    BuildScene(set, scene);
    ElementScreen screen(SceneWidth, SceneHeight);
    screen.Plane().Fill(SceneBackground);
    screen.Draw(scene);

    Testing::ExpectMatchesGoldenImage(screen.Plane(), QLN_FIXTURES "/draw_data/golden/sprite_scene.png");
}

} // namespace
} // namespace QLN
