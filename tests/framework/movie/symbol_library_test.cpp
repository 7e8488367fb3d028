// Nodes made from symbol records: lookups that fail, the shape of a built
// clip, the special nodes of each kind, and which keyframes take over the
// previous keyframe's node.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/draw/sprite_node.h"
#include "framework/movie/embedded_symbol_library.h"
#include "framework/movie/keyframe.h"
#include "framework/movie/movie_clip.h"
#include "framework/movie/movie_layer.h"
#include "framework/script/command_list.h"
#include "framework/script/keyframe_command.h"
#include "tests/framework/movie/movie_data.h"
#include "tests/framework/movie/trace_library.h"
#include "tests/framework/script/block_text.h"
#include "tests/framework/sound/sound_test_world.h"

namespace QLN::test {
namespace {

// Builds a keyframe that shows symbol `symbol` for `duration` frames; only special, symbol and
// duration are set, so every other field keeps the record's defaults.
CKeyframeRecord SymbolKeyframe(int symbol, int duration = 1)
{
    CKeyframeRecord record;
    record.special = false;
    record.symbol = symbol;
    record.duration = duration;
    return record;
}

// Builds a keyframe whose node comes from `kind`, with the parameters (first, second); the
// special-keyframe test below passes 7 and 12 so both can be told apart in the runners' blocks.
CKeyframeRecord SpecialKeyframe(int kind, int first = 0, int second = 0, int duration = 1)
{
    CKeyframeRecord record;
    record.nodeKind = kind;
    record.parameters = {first, second};
    record.duration = duration;
    return record;
}

// Symbol 0 is a graphic; the clip of one layer of `keyframes` is symbol 1.
struct LibraryFixture {
    // Ids are set by indexing GetSymbols() directly, so the graphic is id 0 and the clip id 1
    // whatever the order; every keyframe showing symbol 0 becomes a trace node named "g0".
    explicit LibraryFixture(std::vector<CKeyframeRecord> keyframes)
    {
        library.GetSymbols()[0] = std::make_unique<CGraphicRecord>();
        auto clip = std::make_unique<CMovieClipRecord>();
        clip->layers.push_back({std::move(keyframes)});
        library.GetSymbols()[1] = std::move(clip);
    }

    std::unique_ptr<CMovieClip> MakeClip()
    {
        // The released node is cast to a clip; if symbol 1 were not built as one the result is
        // null, which the tests assert against.
        return std::unique_ptr<CMovieClip>(dynamic_cast<CMovieClip*>(library.CreateSymbol(1).release()));
    }

    // Declared before library so it is constructed first: the trace library keeps a reference to
    // it, and every trace node it makes appends to it.
    std::string log;
    CTraceLibrary library{log};
};

TEST(SymbolLibrary, UnknownNamesAndIdsGiveNothingAndAddNothing)
{
    UseMovieData();
    CSymbolLibrary library;
    LoadSymbolFile(library, "records.xml");
    // Taken after loading, so the last check below can show that failed lookups insert no
    // placeholder entries.
    const std::size_t symbols = library.GetSymbols().size();
    testing::internal::CaptureStderr();
    EXPECT_EQ(library.CreateByName("NO_SUCH_SYMBOL"), nullptr);
    // Comparing the whole captured text proves the unknown name is reported exactly once, together
    // with the file it was looked up in.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "qln: records.xml: has no symbol NO_SUCH_SYMBOL, which the game asks for\n")
        << "the name the game asked for, once, with the file";
    // An id past the file's last symbol and a negative id both yield null.
    EXPECT_EQ(library.CreateSymbol(99), nullptr);
    EXPECT_EQ(library.CreateSymbol(-1), nullptr);
    EXPECT_EQ(library.GetSymbols().size(), symbols);

    // Clear empties all three tables: the symbol records, the name table (Find gives -1) and the
    // sprite set (FindSprite gives -1).
    library.Clear();
    EXPECT_TRUE(library.GetSymbols().empty());
    EXPECT_EQ(library.GetNames().Find("A"), -1);
    EXPECT_EQ(library.GetSprites().FindSprite("dot"), -1);
}

// Satisfied only when a plain `new Library` compiles, that is when the type can be
// default-constructed on the heap by itself.
template <typename Library>
concept MadeOnItsOwn = requires { new Library; };

// A library held by value goes with its owner; the nodes made from it are
// the owner's children's and must keep running and drawing without it.
TEST(SymbolLibrary, EmbeddedLibraryGoesWithItsOwnerAndItsNodesOutliveIt)
{
    static_assert(MadeOnItsOwn<CSymbolLibrary>);
    static_assert(!MadeOnItsOwn<CEmbeddedSymbolLibrary>, "an embedded library lives inside its owner");
    UseMovieData();
    struct Owner {
        CEmbeddedSymbolLibrary symbols;
    };
    // Declared outside the inner block so the nodes survive the owner, and the library inside it,
    // which are destroyed at the block's closing brace.
    std::unique_ptr<CNode> clip;
    std::unique_ptr<CNode> graphic;
    {
        auto owner = std::make_unique<Owner>();
        LoadSymbolFile(owner->symbols, "records.xml");
        clip = owner->symbols.CreateByName("A");
        graphic = owner->symbols.CreateByName("B");
    }
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(graphic, nullptr);
    CSmartPointer<CFastPlane> screen(new CFastPlane(64, 64));
    CSceneContext context;
    context.screen = &screen;
    // Three frames, each an update pass (pass true) followed by a draw pass (pass false), so every
    // draw comes after the nodes have run.
    for (int frame = 0; frame < 3; ++frame) {
        for (bool update : {true, false}) {
            context.pass = update;
            clip->Dispatch(context);
            graphic->Dispatch(context);
        }
    }
    int drawn = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) drawn += (screen->GetPixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(drawn, 0) << "the nodes lost their sprites with the library";
}

TEST(SymbolLibrary, BuildsOneLayerPerRecordAndOneKeyframePerRecord)
{
    UseMovieData();
    CSymbolLibrary library;
    LoadSymbolFile(library, "records.xml");
    // In the parsed records A is symbol 0: a clip of two layers, the first holding a keyframe of
    // symbol -1, a keep keyframe lasting 3 frames at angle 255, and a tween that shows symbol 0,
    // which is A itself.
    const std::unique_ptr<CNode> node = library.CreateByName("A");
    auto* clip = dynamic_cast<CMovieClip*>(node.get());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->CountChildren(), 2);
    auto* front = dynamic_cast<CMovieLayer*>(clip->FindChild(0));
    ASSERT_NE(front, nullptr);
    ASSERT_NE(dynamic_cast<CMovieLayer*>(clip->FindChild(1)), nullptr);
    ASSERT_EQ(front->GetKeyframeCount(), 3);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(front->GetKeyframe(index)->GetKey(), index);
        // The parent of each keyframe is the clip itself, not the layer that holds it.
        EXPECT_EQ(front->GetKeyframe(index)->GetParent().get(), clip) << "keyframes compose with the clip";
    }
    EXPECT_EQ(front->GetKeyframe(1)->GetDuration(), 3);
    // 255 is the angle unit for 180 degrees in the draw attributes.
    EXPECT_EQ(front->GetKeyframe(1)->GetAngle(), 255);
    EXPECT_NE(dynamic_cast<CTweenKeyframe*>(front->GetKeyframe(2)), nullptr);
    EXPECT_TRUE(front->GetKeyframe(2)->IsInheriting()) << "a clip that shows itself gets nothing there";
}

TEST(SymbolLibrary, GraphicsBecomeSpriteNodesOfTheirType)
{
    struct Case {
        const char* name;
        const std::type_info& node;
        int spriteLeft;
    };
    const Case cases[] = {
        {"B", typeid(CSpriteNode), 2},
        {"C", typeid(CRotateSpriteNode), 2},
    };
    UseMovieData();
    CSymbolLibrary library;
    LoadSymbolFile(library, "records.xml");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::unique_ptr<CNode> node = library.CreateByName(test.name);
        ASSERT_NE(node, nullptr);
        const CNode& created = *node;
        // typeid on a polymorphic reference gives the most-derived type, so the exact match
        // rejects subclasses: B, a type 0 graphic, must be a plain CSpriteNode and C, a type 2
        // graphic, a CRotateSpriteNode.
        EXPECT_EQ(typeid(created), test.node);
        const auto& sprite = dynamic_cast<CSpriteNode&>(*node).GetSprite();
        EXPECT_EQ(sprite.rect.left, test.spriteLeft);
        EXPECT_TRUE(sprite.plane);
    }
    // Symbol 4 is a type 1 graphic whose sprite index is -1, because its sprite set lacks the name
    // it gives.
    const std::unique_ptr<CNode> unknownSprite = library.CreateSymbol(4);
    const CNode& unknown = *unknownSprite;
    EXPECT_EQ(typeid(unknown), typeid(CSizeSpriteNode));
    EXPECT_FALSE(dynamic_cast<CSpriteNode&>(*unknownSprite).GetSprite().plane) << "an unknown sprite draws nothing";

    CSpriteNode attached;
    // Looks up "dot" in the sprite set the file loaded and gives the node that sprite; its offset
    // 1 and width 2 come from the sprite definition.
    library.AttachSprite(attached, "dot");
    EXPECT_EQ(attached.GetSprite().offsetX, 1);
    EXPECT_EQ(attached.GetSprite().GetWidth(), 2);
}

TEST(SymbolLibrary, SpecialKeyframesShowRunnersEndNodesOrNothing)
{
    struct Case {
        int kind;
        const char* block;   // of the runner; null: no runner
        bool endNode;
    };
    const Case cases[] = {
        {NodeKindSound, "PUSH 12, SE 7", false},
        {NodeKindSoundWait, "HOLD, SEWAIT 7", false},
        {NodeKindEnd, nullptr, true},
        {NodeKindNone, nullptr, false},
        {NodeKindBackVelocity, nullptr, false},
        {NodeKindBackVisibility, nullptr, false},
        {NodeKindMessage, nullptr, false},
    };
    // No file is loaded, because these nodes depend only on the kind and on the keyframe's
    // parameters.
    CSymbolLibrary library;
    for (const Case& test : cases) {
        SCOPED_TRACE("kind " + std::to_string(test.kind));
        // Every case passes the parameters 7 and 12; the sound runner's block holds them as PUSH
        // 12 then SE 7, and the sound-wait runner uses only the 7.
        const std::unique_ptr<CNode> node = library.CreateSoundNode(test.kind, SpecialKeyframe(test.kind, 7, 12));
        ASSERT_NE(node, nullptr);
        const auto* runner = dynamic_cast<const CRetryCommandList*>(node.get());
        if (test.block) {
            ASSERT_NE(runner, nullptr);
            EXPECT_EQ(BlockText(*runner->GetBlock()), test.block);
        } else if (test.endNode) {
            EXPECT_NE(dynamic_cast<const CEndCommand*>(node.get()), nullptr);
        } else {
            const CNode& created = *node;
            // The other kinds must give a bare CNode and not any subclass of it.
            EXPECT_EQ(typeid(created), typeid(CNode));
        }
    }
}

TEST(SymbolLibrary, AnUnknownSymbolTakesOverThePreviousNodeAndASpecialOneDoesNot)
{
    // In order: graphic 0, an id with no symbol, a back-velocity special node and a keep keyframe,
    // each lasting one frame.
    LibraryFixture fixture({SymbolKeyframe(0), SymbolKeyframe(-1), SpecialKeyframe(NodeKindBackVelocity, 3),
        SymbolKeyframe(KeepPreviousNode)});
    const std::unique_ptr<CMovieClip> clip = fixture.MakeClip();
    ASSERT_NE(clip, nullptr);
    CSceneContext context;
    std::vector<std::string> draws;
    for (int frame = 0; frame < 4; ++frame) {
        context.pass = true;
        clip->Dispatch(context);
        // The update pass logs " u:g0"; clearing the log after it leaves only what the draw pass
        // writes.
        fixture.log.clear();
        context.pass = false;
        clip->Dispatch(context);
        draws.push_back(fixture.log);
    }
    const std::vector<std::string> expected = {
        " d:g0(0,0,255,256,256,0)", "", "", " d:g0(0,0,255,256,256,0)"};
    EXPECT_EQ(draws, expected) << "frames 1 and 2 draw keyframes 1 and 2, frame 4 the looped keyframe 0";
}

TEST(SymbolLibrary, ASoundKeyframePlaysOncePerLoop)
{
    SoundTestWorld world;
    world.LoadLists();
    // The sound keyframe lasts 1 frame and the graphic 6, so one pass through the layer takes 7
    // frames; across 15 frames the starts fall on 1, 1 + 7 = 8 and 8 + 7 = 15.
    LibraryFixture fixture({SpecialKeyframe(NodeKindSound, SoundCtrlPlayNew, 0), SymbolKeyframe(0, 6)});
    const std::unique_ptr<CMovieClip> clip = fixture.MakeClip();
    CSceneContext context;
    context.soundEffects = &world.se;
    std::vector<int> framesWithAStart;
    for (int frame = 1; frame <= 15; ++frame) {
        // Comparing the count before and after each frame marks only the frames in which a new
        // start happened.
        const int before = world.CountCalls("se\\ok.wav Play");
        context.pass = true;
        clip->Dispatch(context);
        // Only update passes are dispatched here; EndFrame closes each frame in the test world.
        world.EndFrame();
        if (world.CountCalls("se\\ok.wav Play") > before) framesWithAStart.push_back(frame);
    }
    EXPECT_EQ(framesWithAStart, (std::vector<int>{1, 8, 15})) << "the loop is 7 frames long";
}

TEST(SymbolLibrary, ClipsNestOnlyToABoundedDepth)
{
    CSymbolLibrary library;
    constexpr int Clips = 40;
    // Each clip id shows clip id - 1 in its single keyframe, so the 40 clips form a chain 40 deep;
    // clip 0 shows id -1, which has no symbol.
    for (int id = 0; id < Clips; ++id) {
        auto clip = std::make_unique<CMovieClipRecord>();
        clip->layers.push_back({{SymbolKeyframe(id - 1)}});
        library.GetSymbols()[id] = std::move(clip);
    }
    const std::unique_ptr<CNode> outer = library.CreateSymbol(Clips - 1);
    int depth = 0;
    // Follows the first keyframe's target down from the outermost clip until a keyframe has no
    // target, counting one per clip; 32 means the chain is cut 8 clips short. Layer 0 is
    // dereferenced unchecked, so every clip that is built must have it.
    for (CNode* node = outer.get(); node; ++depth) {
        auto* layer = dynamic_cast<CMovieLayer*>(dynamic_cast<CMovieClip&>(*node).FindChild(0));
        node = layer->GetKeyframe(0)->GetTarget();
    }
    EXPECT_EQ(depth, 32);
}

// The keyframes of the node and of every clip it shows.
std::size_t CountKeyframes(CNode* node)
{
    auto* clip = dynamic_cast<CMovieClip*>(node);
    if (clip == nullptr) return 0;
    std::size_t count = 0;
    // Layers are read from index 0 until FindChild gives something that is not a layer; each
    // keyframe counts 1 plus everything inside the node it shows, and a node that is not a clip
    // counts 0.
    for (int layerIndex = 0; auto* layer = dynamic_cast<CMovieLayer*>(clip->FindChild(layerIndex)); ++layerIndex) {
        for (int index = 0; index < layer->GetKeyframeCount(); ++index)
            count += 1 + CountKeyframes(layer->GetKeyframe(index)->GetTarget());
    }
    return count;
}

TEST(SymbolLibrary, ClipsShowingClipsManyTimesStopAtAKeyframeBudget)
{
    // Each clip shows the one before it three times: over 250,000 keyframes
    // in all (a few more clips and memory runs out).
    CSymbolLibrary library;
    // Each clip has 3 keyframes that show the clip before it, so without a limit the tree holds 3
    // + 9 + ... + 3^12 = 797,160 keyframes.
    constexpr int Clips = 12;
    for (int id = 0; id < Clips; ++id) {
        auto clip = std::make_unique<CMovieClipRecord>();
        clip->layers.push_back({{SymbolKeyframe(id - 1), SymbolKeyframe(id - 1)}});
        clip->layers.push_back({{SymbolKeyframe(id - 1)}});
        library.GetSymbols()[id] = std::move(clip);
    }
    // The symbol is built twice, so the second build must also fill more than half the budget;
    // that check fails if the count carried over from the first build.
    for (int repeat = 0; repeat < 2; ++repeat) {
        const std::unique_ptr<CNode> outer = library.CreateSymbol(Clips - 1);
        const std::size_t keyframes = CountKeyframes(outer.get());
        EXPECT_GT(keyframes, CSymbolLibrary::MaxKeyframesPerSymbol / 2) << "the budget is used, build " << repeat;
        // The upper bound allows three keyframes, the size of each clip here, past the budget at
        // every nesting level.
        EXPECT_LE(keyframes, CSymbolLibrary::MaxKeyframesPerSymbol + 3 * CSymbolLibrary::MaxClipNesting)
            << "build " << repeat;
    }
}

} // namespace
} // namespace QLN::test
