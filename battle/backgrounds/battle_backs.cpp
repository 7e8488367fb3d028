// The five backgrounds as constant tables of layers in drawing order, read by
// the one builder of CBattleBack. The speed sets are exact 16.16 words: sets
// that look alike differ in their low bits on purpose.
#include "battle/backgrounds/battle_backs.h"

namespace QLN::Battle {
namespace {

// Each set holds ten words. S6 differs from S4, and S7 from S3, only at entries 6 and 8; S9 shares
// only entries 0, 1 and 8 with S5.
constexpr BackSpeedSet S1{0x4CCCC, 0x26666, 0x13333, 0x9999, 0x4CCC, 0x2666, 0x1999, 0x1333, 0xCCC, 0x999};
constexpr BackSpeedSet S2{0xF00000, 0xA00000, 0x500000, 0x280000, 0x140000,
                          0xA0000,  0x50000,  0x30000,  0x28000,  0x18000};
constexpr BackSpeedSet S3{0xA00000, 0x500000, 0x280000, 0x140000, 0xA0000,
                          0x50000,  0x30000,  0x28000,  0x1AB85,  0x14000};
constexpr BackSpeedSet S4{0x500000, 0x280000, 0x140000, 0xA0000, 0x50000, 0x28000, 0x1AB85, 0x14000, 0xD47A, 0xA000};
constexpr BackSpeedSet S5{0x100000, 0x80000, 0x2AAAA, 0x15555, 0xAAAA, 0x5555, 0x38E3, 0x2AAA, 0x1C71, 0x1555};
constexpr BackSpeedSet S6{0x500000, 0x280000, 0x140000, 0xA0000, 0x50000, 0x28000, 0x1AAAA, 0x14000, 0xD555, 0xA000};
constexpr BackSpeedSet S7{0xA00000, 0x500000, 0x280000, 0x140000, 0xA0000,
                          0x50000,  0x35555,  0x28000,  0x1AAAA,  0x14000};
constexpr BackSpeedSet S8{0x1400000, 0xA00000, 0x500000, 0x280000, 0x140000,
                          0xA0000,   0x6AAAA,  0x50000,  0x35555,  0x28000};
constexpr BackSpeedSet S9{0x100000, 0x80000, 0x2AB85, 0x1547A, 0xAAC0, 0x553F, 0x38D4, 0x2AAC, 0x1C71, 0x1553};
constexpr BackSpeedSet S10{0x3C0000, 0x1E0000, 0xF0000, 0x78000, 0x34000, 0x1A000, 0x14000, 0xC000, 0x8666, 0x4000};
constexpr BackSpeedSet S11{0x460000, 0x354CCC, 0x1E0000, 0x140000, 0xA0000,
                           0x50000,  0x30000,  0x10000,  0x8000,   0x4000};

// The bounds of a pair layer as one value; SetPairBounds copies spacing, lo, hi0 and hi1 into the
// spec's spacing, lo, hi and hi1.
struct PairBounds {
    int spacing;
    int lo;
    int hi0;
    int hi1;
};
// The bounds every TilePair640 uses: spacing 640, low -640, both highs 640.
constexpr PairBounds Pair640{640, -640, 640, 640};

// Copies the tiles in list order and counts them; fields not set here keep BackLayerSpec's
// defaults.
constexpr BackLayerSpec Tiles(BackLayerKind kind, int row, const BackSpeedSet& speeds,
                              std::initializer_list<BackTileSpec> tiles)
{
    BackLayerSpec layer{.kind = kind, .row = row, .speeds = speeds};
    for (const BackTileSpec& tile : tiles) layer.tiles[layer.tileCount++] = tile;
    return layer;
}

// Tile 0 and the tiles that follow it edge to edge.
constexpr BackLayerSpec Chain(int row, const BackSpeedSet& speeds, int lo, int hi,
                              std::initializer_list<BackTileSpec> tiles)
{
    BackLayerSpec layer = Tiles(BackLayerKind::Chain, row, speeds, tiles);
    layer.lo = lo;
    layer.hi = hi;
    return layer;
}
// Three tiles with bounds -1280 and 640; Chain2Wide widens the high bound to 1280, and Chain2
// narrows the bounds to -640 and 640.
constexpr BackLayerSpec Chain3(int row, const BackSpeedSet& speeds, BackTileSpec t0, BackTileSpec t1, BackTileSpec t2)
{
    return Chain(row, speeds, -1280, 640, {t0, t1, t2});
}
constexpr BackLayerSpec Chain2Wide(int row, const BackSpeedSet& speeds, BackTileSpec t0, BackTileSpec t1)
{
    return Chain(row, speeds, -1280, 1280, {t0, t1});
}
constexpr BackLayerSpec Chain2(int row, const BackSpeedSet& speeds, BackTileSpec t0, BackTileSpec t1)
{
    return Chain(row, speeds, -640, 640, {t0, t1});
}

// hi1 differs from hi0 only in the two group pairs of BackKohjoInLayers, where it mirrors lo: 1440
// against -1440, and 960 against -960.
constexpr void SetPairBounds(BackLayerSpec& layer, const PairBounds& bounds)
{
    layer.spacing = bounds.spacing;
    layer.lo = bounds.lo;
    layer.hi = bounds.hi0;
    layer.hi1 = bounds.hi1;
}

// Two tiles of one graphic, at 0 and 640.
constexpr BackLayerSpec TilePair640(int row, const BackSpeedSet& speeds, int graphic)
{
    // Each tile is a graphic and an offset: the same graphic at 0 and at 640, matching Pair640's
    // spacing.
    BackLayerSpec layer = Tiles(BackLayerKind::Pair, row, speeds, {{graphic, 0}, {graphic, 640}});
    SetPairBounds(layer, Pair640);
    return layer;
}

// Two groups built alike; the second starts at `secondX`.
constexpr BackLayerSpec GroupPair(int row, const BackSpeedSet& speeds, const PairBounds& bounds,
                                  const BackGroupSpec& group, int secondX)
{
    // Group layers list no tiles; the group spec and the second group's x describe the elements
    // instead.
    BackLayerSpec layer{.kind = BackLayerKind::Pair, .row = row, .speeds = speeds,
                        .elements = BackElementKind::Groups, .group = group, .secondX = secondX};
    SetPairBounds(layer, bounds);
    return layer;
}

constexpr BackLayerSpec NestedPair(int row, const BackSpeedSet& speeds, const PairBounds& bounds,
                                   const BackGroupSpec& shortRow, const BackGroupSpec& longRow, int secondX)
{
    // Here the group field holds the short row. The long row is added and the element kind
    // switched, so every other GroupPair field carries over.
    BackLayerSpec layer = GroupPair(row, speeds, bounds, shortRow, secondX);
    layer.elements = BackElementKind::NestedGroups;
    layer.longRow = longRow;
    return layer;
}

// Both groups start at 0; the rule places the second in the first update.
constexpr BackLayerSpec Anchored(int row, const BackSpeedSet& speeds, int spacing, int lo, int thresholdRaw,
                                 const BackGroupSpec& group)
{
    // No hi is given; thresholdRaw takes its place.
    return {.kind = BackLayerKind::AnchoredPair, .row = row, .speeds = speeds, .elements = BackElementKind::Groups,
            .group = group, .spacing = spacing, .lo = lo, .thresholdRaw = thresholdRaw};
}

// One tile with its own low and high bounds and no spacing.
constexpr BackLayerSpec Single(int row, const BackSpeedSet& speeds, int lo, int hi, BackTileSpec tile)
{
    BackLayerSpec layer = Tiles(BackLayerKind::Single, row, speeds, {tile});
    layer.lo = lo;
    layer.hi = hi;
    return layer;
}

// All three Sky tiles sit at offset 0, whereas the test field's first layer offsets them 0, 640
// and 1280; both use row 0 and S1.
constexpr BackLayerSpec Sky = Chain3(0, S1, {0, 0}, {1, 0}, {1, 0});

// Five layers, the smallest table. Every table here fits MaxBackLayers, and BackKohjoInLayers
// fills all eight.
constexpr BackLayerSpec BackTestLayers[] = {
    Chain3(0, S1, {0, 0}, {1, 640}, {1, 1280}),
    Chain2Wide(293, S5, {3, -640}, {2, 640}),
    Chain2(305, S6, {4, 0}, {4, 640}),
    Chain2(329, S7, {5, 0}, {5, 640}),
    Chain2(352, S8, {6, 0}, {6, 640}),
};

// In both anchored layers thresholdRaw equals lo plus spacing: -788 + 754 = -34 and -826 + 733 =
// -93. Group({2, 80, 2}) gives two tiles of graphic 2 with 80 pixels before the second.
constexpr BackLayerSpec BackRojiLayers[] = {
    Sky,
    Anchored(284, S5, 754, -788, -34, Group({2, 80, 2})),
    Anchored(284, S6, 733, -826, -93, Group({4, 10, 4, 10, 4, 20, 3})),
    TilePair640(302, S4, 5),
    TilePair640(325, S3, 6),
    TilePair640(353, S2, 7),
};

// Only the second group pair sets secondX (1270) apart from its spacing (1170); every other group
// pair here and in BackKohjoOutLayers uses its spacing.
constexpr BackLayerSpec BackParkLayers[] = {
    Sky,
    GroupPair(292, S9, {700, -760, 640, 640}, Group({2, 28, 5}), 700),
    GroupPair(292, S10, {1170, -1200, 640, 640}, Group({4, 500, 4}), 1270),
    Single(292, S11, -378, 1542, {3, 131}),
    TilePair640(302, S4, 6),
    TilePair640(325, S3, 7),
    TilePair640(353, S2, 8),
};

// The nested rows hold 3 and 10 graphics (4, eight 5s, 6). CBackSpriteGroup::AttachGraphics reads
// as many entries as its row was built with, 3 and 10, not the spec's count, so a shorter list
// would leave the trailing tiles with the array's zero entries.
constexpr BackLayerSpec BackKohjoOutLayers[] = {
    Sky,
    GroupPair(292, S9, {753, -866, 640, 640}, Group({3, 190, 3, 190, 3}), 753),
    GroupPair(292, S10, {752, -865, 640, 640}, Group({2, 280, 2}), 752),
    NestedPair(292, S4, {1280, -1920, 640, 640}, Group({4, 0, 5, 0, 6}),
               Group({4, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0, 6}), 1280),
    TilePair640(302, S4, 7),
    TilePair640(325, S3, 8),
    TilePair640(353, S2, 9),
};

// Layer 6 keeps row 0: its sprites' offsets alone place it, between the
// ground rows 302 and 325.
constexpr BackLayerSpec BackKohjoInLayers[] = {
    Sky,
    TilePair640(300, S9, 2),
    Single(300, S10, -244, 1036, {3, 244}),
    GroupPair(300, S4, {1040, -1440, 640, 1440}, Group({4, 400, 4}), 1040),
    TilePair640(302, S4, 7),
    GroupPair(0, S3, {800, -960, 640, 960}, Group({5, 4, 6, 100, 5, 0, 5, 200, 6}), 800),
    TilePair640(325, S3, 8),
    TilePair640(353, S2, 9),
};

} // namespace

// Each background passes its table, whose length sets the layer count, together with its layout
// key.
CBackTest::CBackTest() : CBattleBack(BackTestLayers, "BACK_TEST") {}
CBackRoji::CBackRoji() : CBattleBack(BackRojiLayers, "BACK_ROJI") {}
CBackPark::CBackPark() : CBattleBack(BackParkLayers, "BACK_PARK") {}
CBackKohjoOut::CBackKohjoOut() : CBattleBack(BackKohjoOutLayers, "BACK_KOHJO_OUT") {}
CBackKohjoIn::CBackKohjoIn() : CBattleBack(BackKohjoInLayers, "BACK_KOHJO_IN") {}

std::unique_ptr<CBattleBack> CreateBattleBack(int id)
{
    // The unsigned cast sends negative ids, such as the -1 used without an exchange, to the null
    // default.
    switch (static_cast<unsigned>(id)) {
    case 0: return std::unique_ptr<CBattleBack>(new CBackTest());
    case 1: return std::unique_ptr<CBattleBack>(new CBackRoji());
    case 2: return std::unique_ptr<CBattleBack>(new CBackPark());
    case 3: return std::unique_ptr<CBattleBack>(new CBackKohjoOut());
    case 4: return std::unique_ptr<CBattleBack>(new CBackKohjoIn());
    default: return nullptr;
    }
}

} // namespace QLN::Battle
