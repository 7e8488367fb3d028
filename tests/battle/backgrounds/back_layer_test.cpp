// The four scrolling rules on single layers over a small layout made in
// code: wrapping at the bounds, the side a chain's tiles follow on, the
// anchored threshold, the order a pair layer tests its elements in, the
// speed table and group layouts. Positions are raw 16.16.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "battle/backgrounds/back_layer.h"
#include "battle/backgrounds/back_settings.h"
#include "framework/draw/element_screen.h"

namespace QLN::Battle {
namespace {

// One pixel in 16.16 fixed point.
constexpr int Px = 65536;
// Velocities are indices into the speed table: 0..9 are TestSpeeds as given, 10 is still, and
// 11..20 mirror 9..0 with the sign flipped.
constexpr int Right = 0;            // +2 pixels per frame
constexpr int SlowLeft = 11;        // -0.625
constexpr int Left = 20;            // -2
// Ten entries: index 0 is 2 px, index 1 is 0x8000 (0.5 px), index 9 is 0xA000 (0.625 px), and the
// rest are 0.
constexpr BackSpeedSet TestSpeeds{Fixed(2), 0x8000, 0, 0, 0, 0, 0, 0, 0, 0xA000};

// Graphic id -> sprite width; graphic 9 is missing from every layout.
class CTestLayout : public GUI::CGuiLibrary {
public:
    // Each graphic id gets a sprite of the same id with the given width; the defaults are graphic
    // 0 at 100 px, 1 at 30 px and 2 at 7 px.
    explicit CTestLayout(const std::vector<std::pair<int, int>>& widths = {{0, 100}, {1, 30}, {2, 7}})
    {
        for (const auto& [id, width] : widths) {
            SetSpriteDef({-1, 0, 0, width, 4, 0, 0}, id);
            SetGraphic(id, std::make_unique<GUI::CGuiGraphic>()).sprites = {id};
        }
    }
};

// The layer given the widths, then its elements put at `start`, then updated once.
std::vector<int> AfterOneUpdate(const BackLayerSpec& spec, const std::vector<int>& start, int velocity)
{
    std::unique_ptr<CBackLayer> layer;
    // Builds the concrete layer for the spec's kind, so one helper drives every rule.
    switch (spec.kind) {
    case BackLayerKind::Chain: layer = std::make_unique<CBackChainLayer>(spec); break;
    case BackLayerKind::Pair: layer = std::make_unique<CBackPairLayer>(spec); break;
    case BackLayerKind::AnchoredPair: layer = std::make_unique<CBackAnchoredPairLayer>(spec); break;
    case BackLayerKind::Single: layer = std::make_unique<CBackSingleLayer>(spec); break;
    }
    CTestLayout library;
    layer->AttachGraphics(library);
    // Raw 16.16 starting positions, set after AttachGraphics so the attach does not replace them.
    for (size_t k = 0; k < start.size(); ++k) layer->GetElement(static_cast<int>(k)).SetPosition(start[k], 0);
    // BackVelocity is global and is read during Dispatch.
    BackVelocity = velocity;
    CSceneContext context;
    // pass true is the moving pass; the frame lambda in the last test shows that the false pass is
    // the one that draws.
    context.pass = true;
    layer->Dispatch(context);
    std::vector<int> positions;
    for (int k = 0; k < layer->GetElementCount(); ++k) positions.push_back(layer->GetElement(k).GetX());
    return positions;
}

// Each graphic becomes one tile at x 0, and the layer's range is lo..hi pixels.
BackLayerSpec TileLayer(BackLayerKind kind, std::vector<int> graphics, int lo, int hi)
{
    BackLayerSpec spec{.kind = kind, .speeds = TestSpeeds, .lo = lo, .hi = hi};
    for (const int graphic : graphics) spec.tiles[spec.tileCount++] = {graphic, 0};
    return spec;
}

// Two 7 px tiles; hi0 bounds element 0 and hi1 bounds element 1.
BackLayerSpec PairOfTiles(int spacing, int lo, int hi0, int hi1)
{
    BackLayerSpec spec = TileLayer(BackLayerKind::Pair, {2, 2}, lo, hi0);
    spec.spacing = spacing;
    spec.hi1 = hi1;
    return spec;
}

// Group({2, 0, 2}) alternates graphic and gap: two 7 px tiles with no gap between them.
BackLayerSpec AnchoredGroups(int spacing, int lo, int thresholdRaw)
{
    return {.kind = BackLayerKind::AnchoredPair, .speeds = TestSpeeds, .elements = BackElementKind::Groups,
            .group = Group({2, 0, 2}), .spacing = spacing, .lo = lo, .thresholdRaw = thresholdRaw};
}

// Worked example for the first case: -639.5 px moved by -0.625 is -640.125, which is below -640,
// so tile 0 lands exactly on 640 and the 30 px tile sits at 610.
TEST(BattleBack, LayerRulesMoveWrapAndPlaceTheirElements)
{
    BackDrawEnabled = false;
    const BackLayerSpec chain2 = TileLayer(BackLayerKind::Chain, {0, 1}, -640, 640);
    const BackLayerSpec chain3 = TileLayer(BackLayerKind::Chain, {0, 1, 2}, -1280, 640);
    const BackLayerSpec pair = PairOfTiles(640, -640, 640, 640);
    const BackLayerSpec anchored = AnchoredGroups(754, -788, -34);
    const BackLayerSpec single = TileLayer(BackLayerKind::Single, {2}, -378, 1542);
    struct Case {
        const char* name;
        const BackLayerSpec& spec;
        std::vector<int> start;
        int velocity;
        std::vector<int> expected;
    };
    // The last pair case: element 0 goes to -641 and wraps to element 1's moved -641 plus 640,
    // which is -1, while element 1 stays at -641 even though that is outside its range.
    const Case cases[] = {
        {"chain below its lower bound wraps to exactly the upper one, the other tile on its left", chain2,
         {-639 * Px - Px / 2, 0}, SlowLeft, {640 * Px, (640 - 30) * Px}},
        {"chain at the upper bound wraps to the lower one, the other tile on its right", chain2,
         {639 * Px, 0}, Right, {-640 * Px, -540 * Px}},
        {"chain at STOP keeps tile 0 but still re-places the others on its left", chain3,
         {100 * Px, 5, 6}, BackVelocityStop, {100 * Px, 70 * Px, 63 * Px}},
        {"chain tile 0 at exactly 0 puts the others to its right", chain3,
         {0, 5, 6}, BackVelocityStop, {0, 100 * Px, 130 * Px}},
        {"chain tile 0 a hair above 0 puts them to its left", chain3,
         {1, 5, 6}, BackVelocityStop, {1, 1 - 30 * Px, 1 - 37 * Px}},
        {"pair element 0 below its range goes one spacing right of element 1 moved", pair,
         {-639 * Px, 1 * Px}, Left, {639 * Px, -1 * Px}},
        {"pair element 0 above its range goes one spacing left of element 1 moved", pair,
         {639 * Px, -1 * Px}, Right, {-639 * Px, 1 * Px}},
        {"pair element 1 above its range goes one spacing left of element 0", pair,
         {0, 639 * Px}, Right, {2 * Px, -638 * Px}},
        {"pair element 1 below its range goes one spacing right of element 0", pair,
         {0, -639 * Px}, Left, {-2 * Px, 638 * Px}},
        {"pair element 1 is not tested when element 0 left its range", pair,
         {-639 * Px, -639 * Px}, Left, {-1 * Px, -641 * Px}},
        {"anchored group 0 at 0 puts group 1 left", anchored, {0, 0}, BackVelocityStop, {0, -754 * Px}},
        {"anchored group 0 one raw step above the threshold puts group 1 left", anchored,
         {-33, 0}, BackVelocityStop, {-33, -33 - 754 * Px}},
        {"anchored group 0 at the threshold puts group 1 right", anchored,
         {-34, 0}, BackVelocityStop, {-34, -34 + 754 * Px}},
        {"anchored group 0 below its lower bound wraps to 640", anchored,
         {-787 * Px, 0}, Left, {640 * Px, (640 - 754) * Px}},
        {"anchored group 0 at 640 wraps to the lower bound", anchored,
         {639 * Px, 0}, Right, {-788 * Px, (754 - 788) * Px}},
        {"single below its lower bound wraps to the upper one", single, {-377 * Px}, Left, {1542 * Px}},
        {"single moves freely inside its range", single, {1540 * Px - 1}, Right, {1542 * Px - 1}},
    };
    // Each case builds a fresh layer and library, so no case sees another's positions.
    for (const Case& test : cases) EXPECT_EQ(AfterOneUpdate(test.spec, test.start, test.velocity), test.expected) << test.name;
}

TEST(BattleBack, SpeedTableMirrorsItsSetAndTheVelocityIsHeldInRange)
{
    const BackLayerSpec single = TileLayer(BackLayerKind::Single, {2}, -1000, 1000);
    struct Case {
        int velocity;
        int step;
    };
    // Velocities above 20 act as 20 and negative ones act as 0, so INT_MAX and INT_MIN cannot
    // index outside the table.
    const Case cases[] = {{0, 2 * Px}, {1, 0x8000}, {9, 0xA000}, {10, 0}, {11, -0xA000}, {19, -0x8000},
                          {20, -2 * Px}, {21, -2 * Px}, {INT_MAX, -2 * Px}, {-1, 2 * Px}, {INT_MIN, 2 * Px}};
    for (const Case& test : cases)
        EXPECT_EQ(AfterOneUpdate(single, {0}, test.velocity), std::vector<int>{test.step}) << "velocity " << test.velocity;
}

TEST(BattleBack, GroupsLayTheirTilesOutByWidthAndGap)
{
    CTestLayout library;
    struct Case {
        const char* name;
        BackGroupSpec group;
        std::vector<int> expected;   // pixels
    };
    // Gaps case: 30 px plus 80 gives 110, and 110 plus 30 plus 10 gives 150; the last case places
    // tiles 9, 2, 9, 0 with gaps 5, 0 and 3.
    const Case cases[] = {
        {"edge to edge", Group({0, 0, 1, 0, 2}), {0, 100, 130}},
        {"with gaps", Group({1, 80, 1, 10, 2}), {0, 110, 150}},
        {"a missing graphic is a tile of width 0", Group({9, 5, 2, 0, 9, 3, 0}), {0, 5, 12, 15}},
    };
    for (const Case& test : cases) {
        CBackSpriteGroup group(test.group.tileCount);
        group.AttachGraphics(library, test.group);
        std::vector<int> positions;
        for (int k = 0; k < group.GetTileCount(); ++k) positions.push_back(group.GetTile(k).GetX() / Px);
        EXPECT_EQ(positions, test.expected) << test.name;
    }

    CBackNestedGroup nested;
    // The long row's tiles are graphic 2, eight of graphic 1 and then graphic 0, so tile 9 is at 7
    // + 8 × 30 = 247 px.
    nested.AttachGraphics(library, Group({0, 0, 1, 0, 2}), Group({2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(nested.GetLongRow().GetX(), 485 * Px);
    EXPECT_EQ(nested.GetShortRow().GetTile(2).GetX(), 130 * Px);
    EXPECT_EQ(nested.GetLongRow().GetTile(9).GetX(), (7 + 8 * 30) * Px);
    // Passing true composes the row's own 485 px offset with the tile's.
    EXPECT_EQ(nested.GetLongRow().GetTile(9).GetTransform(true).x, (485 + 7 + 8 * 30) * Px) << "composed";
}

TEST(BattleBack, GroupLayersStartTheirSecondGroupWhereTheTableSays)
{
    // row becomes every tile's y, and secondX places element 1; its tile 1 sits 7 + 28 px further
    // right.
    BackLayerSpec spec{.kind = BackLayerKind::Pair, .row = 292, .speeds = TestSpeeds,
                       .elements = BackElementKind::Groups, .group = Group({2, 28, 2}), .secondX = 700};
    CBackPairLayer layer(spec);
    CTestLayout library({{2, 7}});
    layer.AttachGraphics(library);
    ASSERT_EQ(layer.GetElementCount(), 2);
    EXPECT_EQ(layer.GetElement(0).GetX(), 0);
    EXPECT_EQ(layer.GetElement(1).GetX(), 700 * Px);
    auto& tile = static_cast<CBackSpriteGroup&>(layer.GetElement(1)).GetTile(1);
    EXPECT_EQ(tile.GetTransform(true).x, (700 + 7 + 28) * Px);
    EXPECT_EQ(tile.GetTransform(true).y, 292 * Px);
}

// A 2-pixel red tile on row 1 of a small screen, moving right 2 pixels a frame.
TEST(BattleBack, LayersKeepScrollingWhileDrawingIsOffAndShowWhereTheyGot)
{
    using namespace DrawTest;
    BackLayerSpec spec = TileLayer(BackLayerKind::Single, {0}, -100, 100);
    spec.row = 1;
    // The tile starts at x 1 px: two moves give 5, the drawn frame is at 7 and the hidden frame
    // reaches 9.
    spec.tiles[0].x = 1;
    CBackSingleLayer layer(spec);
    // An empty layout, so the letter-plane sprite set below is the only picture.
    CTestLayout library(std::vector<std::pair<int, int>>{});
    layer.AttachGraphics(library);
    static_cast<CSpriteNode&>(layer.GetElement(0)).GetSprite() = WholeSprite(LetterPlane({"RR"}));
    BackVelocity = Right;

    ElementScreen screen;
    const auto frame = [&] {
        screen.Context().pass = true;
        layer.Dispatch(screen.Context());
        screen.Context().pass = false;
        layer.Dispatch(screen.Context());
    };
    // BackDrawEnabled is global: the first two frames move the tile but draw nothing, and the line
    // at the end turns drawing off again for later tests.
    BackDrawEnabled = false;
    frame();
    frame();
    EXPECT_TRUE(screen.IsUntouched()) << screen.Rows();
    EXPECT_EQ(layer.GetElement(0).GetX(), 5 * Px);

    BackDrawEnabled = true;
    frame();
    EXPECT_EQ(screen.Rows(), ScreenWith(1, {".......RR......."}));

    layer.SetVisible(false);
    // Repainted so that any drawing by the hidden layer would show up as a change.
    screen.Plane().Fill(Background);
    frame();
    EXPECT_TRUE(screen.IsUntouched()) << "a hidden layer draws nothing";
    layer.SetActive(false);
    frame();
    EXPECT_EQ(layer.GetElement(0).GetX(), 9 * Px) << "an inactive layer stands still";
    BackDrawEnabled = false;
}

} // namespace
} // namespace QLN::Battle
