// The compositor against two references measured in the same run: a memcpy
// of a 640x480 frame, and SDL's own software blitter on the very same pixels.
// SDL appears here only as that reference.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>
#include <random>
#include <vector>

#include "framework/draw/sprite_node.h"
#include "platform/plane.h"
#include "platform/text_codec.h"
#include "platform/text_plane.h"

namespace QLN {
namespace {

constexpr int FrameWidth = 640;
constexpr int FrameHeight = 480;

// Opaque planes carry no transparency, Keyed planes mark transparent pixels with the colour key,
// and Alpha planes blend by per-pixel alpha.
enum class Content { Opaque, Keyed, Alpha };

// Random colours; a keyed plane has about a quarter of key pixels, an alpha
// plane random alpha per pixel, so no run of clear or solid pixels helps.
CFastPlane MakePlane(int width, int height, Content content, unsigned seed = 1)
{
    // The third argument is true only for Alpha, giving that plane a per-pixel alpha channel.
    CFastPlane plane(width, height, content == Content::Alpha);
    if (content == Content::Keyed) plane.SetColorKey(CFastPlane::DefaultColorKey);
    // The seed is fixed, so each run draws the same pixels. The screen is made with seed 2, so it
    // never matches its source.
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = random();
            // Only the low two bits decide, so about one pixel in four becomes the key.
            if (content == Content::Keyed && (pixel & 3) == 0) pixel = CFastPlane::DefaultColorKey;
            // Opaque and keyed pixels get OpaqueAlpha, and that includes the key pixels. This is
            // why WrapPlane sets SDL's key to DefaultColorKey | OpaqueAlpha.
            if (content != Content::Alpha) pixel |= OpaqueAlpha;
            plane.SetPixel(x, y, pixel);
        }
    return plane;
}

// A 32x32 ball: solid inside, a soft rim, clear corners, as sprites are.
CFastPlane MakeBallSprite()
{
    CFastPlane sprite(32, 32, true);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int distance = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            // Distance is squared. Below 144 (radius 12) a pixel is solid. From 144 to 255 alpha
            // falls by 2 per step, so at 255 it is 255 - 111*2 = 33. From 256 (radius 16) on it is
            // 0.
            uint32_t alpha = distance < 144 ? 255 : distance < 256 ? uint32_t(255 - (distance - 144) * 2) : 0;
            sprite.SetPixel(x, y, alpha << 24 | 0x00C08040);
        }
    return sprite;
}

// SDL_FreeSurface frees only the surface header, not pixels passed in through the "From" call.
// Each plane is therefore declared before its surface, so the plane outlives the surface.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL surface over a plane's own pixels, set up as SDL would draw that plane.
Surface WrapPlane(CFastPlane& plane, Content content)
{
    // The pitch is width*4, so the plane's rows are taken as packed 32-bit ARGB pixels.
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(plane.GetPixels(), plane.GetWidth(), plane.GetHeight(), 32,
                                                       plane.GetWidth() * 4, SDL_PIXELFORMAT_ARGB8888));
    // The opaque screen and keyed sources use no blending, so SDL copies them straight or skips
    // key pixels.
    SDL_SetSurfaceBlendMode(surface.get(), content == Content::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (content == Content::Keyed) SDL_SetColorKey(surface.get(), SDL_TRUE, CFastPlane::DefaultColorKey | OpaqueAlpha);
    return surface;
}

// Each iteration counts as one full frame: 640*480*4 = 1,228,800 bytes.
void SetFrameBytes(benchmark::State& state) { state.SetBytesProcessed(state.iterations() * FrameWidth * FrameHeight * 4); }

void BM_MemcpyFrame(benchmark::State& state)
{
    // memcpy's speed does not depend on content, so a constant fill is enough.
    std::vector<uint32_t> source(FrameWidth * FrameHeight, 0xFF102030);
    std::vector<uint32_t> destination(FrameWidth * FrameHeight);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), source.size() * 4);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    SetFrameBytes(state);
}
BENCHMARK(BM_MemcpyFrame);

void BM_BltAuto(benchmark::State& state, Content content, int ratio)
{
    CFastPlane source = MakePlane(FrameWidth, FrameHeight, content);
    CFastPlane screen = MakePlane(FrameWidth, FrameHeight, Content::Opaque, 2);
    for (auto _ : state) {
        // A ratio of 255 is the full-strength draw; 128 adds a uniform fade on top of the key or
        // alpha.
        screen.BltAuto(&source, 0, 0, uint8_t(ratio));
        benchmark::ClobberMemory();
    }
    SetFrameBytes(state);
}
BENCHMARK_CAPTURE(BM_BltAuto, opaque, Content::Opaque, 255);
BENCHMARK_CAPTURE(BM_BltAuto, keyed, Content::Keyed, 255);
BENCHMARK_CAPTURE(BM_BltAuto, keyed_ratio128, Content::Keyed, 128);
BENCHMARK_CAPTURE(BM_BltAuto, alpha, Content::Alpha, 255);
BENCHMARK_CAPTURE(BM_BltAuto, alpha_ratio128, Content::Alpha, 128);

void BM_SdlBlit(benchmark::State& state, Content content, int ratio)
{
    CFastPlane source = MakePlane(FrameWidth, FrameHeight, content);
    CFastPlane screen = MakePlane(FrameWidth, FrameHeight, Content::Opaque, 2);
    Surface sourceSurface = WrapPlane(source, content);
    Surface screenSurface = WrapPlane(screen, Content::Opaque);
    // SDL applies an alpha modulation only in blend mode. Opaque and keyed sources are switched to
    // BLEND here, and keyed ones still skip their key pixels.
    if (ratio != 255) {
        SDL_SetSurfaceAlphaMod(sourceSurface.get(), uint8_t(ratio));
        if (content != Content::Alpha) SDL_SetSurfaceBlendMode(sourceSurface.get(), SDL_BLENDMODE_BLEND);
    }
    for (auto _ : state) {
        SDL_BlitSurface(sourceSurface.get(), nullptr, screenSurface.get(), nullptr);
        benchmark::ClobberMemory();
    }
    SetFrameBytes(state);
}
BENCHMARK_CAPTURE(BM_SdlBlit, opaque, Content::Opaque, 255);
BENCHMARK_CAPTURE(BM_SdlBlit, keyed, Content::Keyed, 255);
BENCHMARK_CAPTURE(BM_SdlBlit, keyed_ratio128, Content::Keyed, 128);
BENCHMARK_CAPTURE(BM_SdlBlit, alpha, Content::Alpha, 255);
BENCHMARK_CAPTURE(BM_SdlBlit, alpha_ratio128, Content::Alpha, 128);

// 200 sprites spread over the screen, some over its edges.
constexpr int SpriteCount = 200;

// The modulus spans the frame plus one sprite width, and the result is shifted by -16. Sprite 0
// therefore sits at (-16, -16), half off the top-left corner. Sprite 7's x is 679 % 672 - 16 = -9.
int SpriteX(int i) { return (i * 97) % (FrameWidth + 32) - 16; }
int SpriteY(int i) { return (i * 61) % (FrameHeight + 32) - 16; }

void BM_BltAutoSprites(benchmark::State& state)
{
    CFastPlane sprite = MakeBallSprite();
    CFastPlane screen = MakePlane(FrameWidth, FrameHeight, Content::Opaque, 2);
    for (auto _ : state) {
        // No bytes are reported here, since clipping makes the covered area vary with each
        // sprite's position.
        for (int i = 0; i < SpriteCount; ++i) screen.BltAuto(&sprite, SpriteX(i), SpriteY(i));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BltAutoSprites);

void BM_SdlBlitSprites(benchmark::State& state)
{
    CFastPlane sprite = MakeBallSprite();
    CFastPlane screen = MakePlane(FrameWidth, FrameHeight, Content::Opaque, 2);
    Surface spriteSurface = WrapPlane(sprite, Content::Alpha);
    Surface screenSurface = WrapPlane(screen, Content::Opaque);
    for (auto _ : state) {
        for (int i = 0; i < SpriteCount; ++i) {
            SDL_Rect at{SpriteX(i), SpriteY(i), 32, 32};
            SDL_BlitSurface(spriteSurface.get(), nullptr, screenSurface.get(), &at);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SdlBlitSprites);

// The same 200 sprites as sprite elements in one node list: what the tree
// walk and the transform composition add to the blits.
void BM_SpriteNodes(benchmark::State& state)
{
    // All 200 nodes share this one sprite plane, so the cost measured is the tree and the blits,
    // not the pictures.
    CPlane sprite(new CFastPlane(MakeBallSprite()));
    CFastPlane screen = MakePlane(FrameWidth, FrameHeight, Content::Opaque, 2);
    CSmartPointer<CFastPlane> screenLink = CSmartPointer<CFastPlane>::Link(&screen);
    CSceneContext context;
    context.screen = &screenLink;
    CNodeList list;
    for (int i = 0; i < SpriteCount; ++i) {
        auto node = std::make_unique<CSpriteNode>();
        node->GetSprite().plane = sprite;
        node->GetSprite().rect = {0, 0, 32, 32};
        node->SetPosition(SpriteX(i), SpriteY(i));
        list.AddChild(std::move(node), 0);
    }
    for (auto _ : state) {
        // A single dispatch of the list walks and draws all 200 sprite elements onto the linked
        // screen.
        list.Dispatch(context);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpriteNodes);

// A 320x240 keyed picture stretched to the whole frame.
void BM_BltAutoStretch2x(benchmark::State& state)
{
    // The source is half the frame in each direction. Passing the frame size as the target
    // stretches it 2x both ways.
    CFastPlane source = MakePlane(FrameWidth / 2, FrameHeight / 2, Content::Keyed);
    CFastPlane screen = MakePlane(FrameWidth, FrameHeight, Content::Opaque, 2);
    SIZE frame{FrameWidth, FrameHeight};
    for (auto _ : state) {
        screen.BltAuto(&source, 0, 0, 255, &frame);
        benchmark::ClobberMemory();
    }
    SetFrameBytes(state);
}
BENCHMARK(BM_BltAutoStretch2x);

void BM_SdlBlitScaled2x(benchmark::State& state)
{
    CFastPlane source = MakePlane(FrameWidth / 2, FrameHeight / 2, Content::Keyed);
    CFastPlane screen = MakePlane(FrameWidth, FrameHeight, Content::Opaque, 2);
    Surface sourceSurface = WrapPlane(source, Content::Keyed);
    Surface screenSurface = WrapPlane(screen, Content::Opaque);
    for (auto _ : state) {
        // With no destination rectangle, SDL scales the source to the whole screen surface.
        SDL_BlitScaled(sourceSurface.get(), nullptr, screenSurface.get(), nullptr);
        benchmark::ClobberMemory();
    }
    SetFrameBytes(state);
}
BENCHMARK(BM_SdlBlitScaled2x);

// A 256x256 alpha picture turned by 30 degrees at zoom 1.25.
void BM_RotateZoom256(benchmark::State& state)
{
    CFastPlane source = MakePlane(256, 256, Content::Alpha);
    CFastPlane screen = MakePlane(FrameWidth, FrameHeight, Content::Opaque, 2);
    for (auto _ : state) {
        // No bytes are reported, since the covered area depends on the turn and the zoom.
        screen.RotateZoomBlt(&source, 320, 240, 43, 81920, 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RotateZoom256);

CTextPlane MakeLabel()
{
    CTextPlane label;
    label.GetFont().SetFace(2);
    label.GetFont().SetSize(14);
    label.GetFont().SetText(Sjis("ステータス画面に戻りますか？ＯＫ１２３４"));
    return label;
}

// A label rendered once and drawn every frame, as windows do.
void BM_TextLabelDraw(benchmark::State& state)
{
    CTextPlane label = MakeLabel();
    // The text is rendered once before the loop, so only the blit of the finished plane is timed.
    label.UpdateText();
    CFastPlane screen = MakePlane(FrameWidth, FrameHeight, Content::Opaque, 2);
    for (auto _ : state) {
        screen.BltAuto(label.GetPlane(), 100, 100);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextLabelDraw);

// A label whose text changes every frame: rendered again, then drawn.
void BM_TextLabelRenderAndDraw(benchmark::State& state)
{
    CTextPlane label = MakeLabel();
    CFastPlane screen = MakePlane(FrameWidth, FrameHeight, Content::Opaque, 2);
    for (auto _ : state) {
        // The text itself never changes, but UpdateText runs every iteration. The time therefore
        // includes a full render plus the same blit as BM_TextLabelDraw.
        label.UpdateText();
        screen.BltAuto(label.GetPlane(), 100, 100);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextLabelRenderAndDraw);

} // namespace
} // namespace QLN
