// A screenful of animations: 100 clips of three layers (tweens, keep
// references, static keyframes) over 32x32 alpha sprites, updated and drawn
// per frame, beside a plain copy of one 640x480 frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "framework/draw/sprite_node.h"
#include "framework/movie/movie_clip.h"
#include "framework/movie/symbol_library.h"

namespace QLN {
namespace {

constexpr int FrameWidth = 640;
constexpr int FrameHeight = 480;
constexpr int ClipCount = 100;

// A ball: solid inside, a soft rim, clear corners.
CPlane MakeBall()
{
    auto ball = std::make_shared<CFastPlane>(32, 32, true);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Squared distance from the centre (16, 16): below 144 (radius 12) alpha is 255, then
            // it drops by 2 per unit, e.g. 200 gives 255 - 56 * 2 = 143 and 255 gives 33, and from
            // 256 (radius 16) it is 0.
            const int distance = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            const uint32_t alpha = distance < 144 ? 255 : distance < 256 ? uint32_t(255 - (distance - 144) * 2) : 0;
            // Alpha goes in the top byte over a fixed colour in the low 24 bits.
            ball->SetPixel(x, y, alpha << 24 | 0x00C08040);
        }
    return CPlane(std::move(ball));
}

// Every graphic is the ball.
class CBallLibrary : public CSymbolLibrary {
public:
    CBallLibrary()
    {
        ball_.plane = MakeBall();
        ball_.rect = {0, 0, 32, 32};
        // Half the 32-pixel size, the ball's centre.
        ball_.offsetX = 16;
        ball_.offsetY = 16;
    }
    std::unique_ptr<CNode> CreateSymbol(int id) override
    {
        // Only graphic records become the ball sprite; any other symbol, such as the clip, is
        // built by the base library.
        if (!dynamic_cast<const CGraphicRecord*>(FindSymbol(id))) return CSymbolLibrary::CreateSymbol(id);
        auto node = std::make_unique<CSpriteNode>();
        node->GetSprite() = ball_;
        return node;
    }

private:
    Draw::CSprite ball_;
};

CKeyframeRecord Keyframe(int symbol, int duration, CTransform transform = {})
{
    CKeyframeRecord record;
    record.special = false;
    record.symbol = symbol;
    record.duration = duration;
    record.transform = transform;
    return record;
}

// Starts from a plain keyframe with the from transform, then makes it a tween toward to with the
// given edging.
CKeyframeRecord Tween(int symbol, int duration, CTransform from, CTransform to, int edging)
{
    CKeyframeRecord record = Keyframe(symbol, duration, from);
    record.kind = KeyframeTween;
    record.endTransform = to;
    record.edging = edging;
    return record;
}

// Symbol 0 is the ball, symbol 1 the clip.
void FillLibrary(CSymbolLibrary& library)
{
    library.GetSymbols()[0] = std::make_unique<CGraphicRecord>();
    auto clip = std::make_unique<CMovieClipRecord>();
    // The layers last 30 + 10 = 40, 20 + 20 = 40 and 5 + 5 = 10 frames, so their loops fall in and
    // out of step.
    clip->layers.push_back({{Tween(0, 30, {0, 0}, {40, 20}, 60), Keyframe(KeepPreviousNode, 10, {40, 20})}});
    clip->layers.push_back(
        {{Tween(0, 20, {10, 0}, {10, 0, 0}, -40), Keyframe(0, 20, {0, 10, 128})}});
    clip->layers.push_back({{Keyframe(0, 5, {20, 20}), Keyframe(KeepPreviousNode, 5, {24, 20})}});
    library.GetSymbols()[1] = std::move(clip);
}

struct Screenful {
    Screenful() : screen(FrameWidth, FrameHeight, false)
    {
        FillLibrary(library);
        for (int i = 0; i < ClipCount; ++i) {
            clips.push_back(library.CreateSymbol(1));
            // A 10 x 10 grid, 64 pixels apart across and 48 down with an 8-pixel margin; clip 99
            // sits at (584, 440).
            clips.back()->SetPosition((i % 10) * 64 + 8, (i / 10) * 48 + 8);
        }
        link = CSmartPointer<CFastPlane>::Link(&screen);
        // The draw pass reaches screen through link; both are members, so they outlive every
        // Dispatch.
        context.screen = &link;
    }

    void Pass(bool update)
    {
        context.pass = update;
        for (const auto& clip : clips) clip->Dispatch(context);
    }

    CBallLibrary library;
    std::vector<std::unique_ptr<CNode>> clips;
    CFastPlane screen;
    CSmartPointer<CFastPlane> link;
    CSceneContext context;
};

void BM_MovieClipsUpdate(benchmark::State& state)
{
    Screenful screenful;
    // Update pass alone, so nothing is drawn here.
    for (auto _ : state) screenful.Pass(true);
    // Items are clips, so the rate reads as clips per second.
    state.SetItemsProcessed(state.iterations() * ClipCount);
}
BENCHMARK(BM_MovieClipsUpdate)->Unit(benchmark::kMicrosecond);

void BM_MovieClipsUpdateAndDraw(benchmark::State& state)
{
    Screenful screenful;
    for (auto _ : state) {
        screenful.Pass(true);
        screenful.Pass(false);
        // Keeps the drawing into screen, which is never read, from being dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ClipCount);
}
BENCHMARK(BM_MovieClipsUpdateAndDraw)->Unit(benchmark::kMicrosecond);

void BM_MovieClipsReferenceFrameCopy(benchmark::State& state)
{
    // 640 x 480 pixels of 4 bytes, 1,228,800 bytes per copy.
    std::vector<uint32_t> source(FrameWidth * FrameHeight, 0xFF102030u), target(FrameWidth * FrameHeight);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MovieClipsReferenceFrameCopy)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace QLN
