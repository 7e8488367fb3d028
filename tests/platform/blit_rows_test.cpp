// Every build of the row operations (SSE2, and AVX2 where the processor has
// it) against the written arithmetic, over rows of every length up to a few
// vectors, with runs of clear, solid and key pixels mixed with random ones.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "platform/blit_rows.h"

namespace QLN {
namespace {

// Compared only with a pixel's low 24 bits, so the alpha byte never affects key matching.
constexpr uint32_t Key = 0x00FF00;

// The written arithmetic: each colour channel is s*weight + d*(255-weight), rounded to the nearest
// value by adding 127 before dividing by 255, and the result is always opaque. For s=255, d=0 and
// weight 128: (32640+127)/255 = 128.
uint32_t Blend(uint32_t source, uint32_t destination, uint32_t weight)
{
    uint32_t result = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t s = source >> shift & 0xFF;
        uint32_t d = destination >> shift & 0xFF;
        result |= (s * weight + d * (255 - weight) + 127) / 255 << shift;
    }
    return result;
}

// Source pixels in groups of four or eight that are all clear, all solid,
// all key or random, so both the shortcuts and the full blend are taken.
std::vector<uint32_t> MakeSource(std::mt19937& random, int count)
{
    std::vector<uint32_t> pixels(count);
    for (int start = 0; start < count; start += 4) {
        // Each group of four takes one kind: 0 clears alpha, 1 makes alpha solid and 2 makes every
        // pixel a key. Any other pixel also becomes a key one time in five.
        int group = random() % 4;
        // The last group stops at count, so lengths that are not multiples of four still fill
        // every pixel.
        for (int i = start; i < std::min(start + 4, count); ++i) {
            uint32_t pixel = random();
            if (group == 0) pixel &= 0x00FFFFFF;
            if (group == 1) pixel |= 0xFF000000;
            // Keying keeps the pixel's own alpha, so key pixels appear with clear, solid and
            // random alpha.
            if (group == 2 || random() % 5 == 0) pixel = (pixel & 0xFF000000) | Key;
            pixels[i] = pixel;
        }
    }
    return pixels;
}

using Reference = std::function<uint32_t(uint32_t source, uint32_t destination, uint32_t ratio)>;
using Run = std::function<void(const RowKernels&, uint32_t*, const uint32_t*, int, uint8_t)>;

// Pairs one kernel call with a per-pixel reference; run adapts each kernel's signature and passes
// the ratio only where the kernel takes one.
struct KernelCase {
    const char* name;
    Run run;
    Reference expected;
};

// Opaque copy forces alpha to 255, and keyed copy keeps the destination where the key is. Alpha
// blend weights by source alpha and ignores the ratio, while the ratio variant scales alpha by the
// ratio with the same rounding: alpha 128 and ratio 128 give (16384+127)/255 = 64.
const KernelCase KernelCases[] = {
    {"opaque copy", [](const RowKernels& k, uint32_t* d, const uint32_t* s, int n, uint8_t) { k.copyOpaque(d, s, n); },
     [](uint32_t s, uint32_t, uint32_t) { return s | 0xFF000000; }},
    {"keyed copy", [](const RowKernels& k, uint32_t* d, const uint32_t* s, int n, uint8_t) { k.copyKeyed(d, s, n, Key); },
     [](uint32_t s, uint32_t d, uint32_t) { return (s & 0xFFFFFF) == Key ? d : s | 0xFF000000; }},
    {"keyed blend",
     [](const RowKernels& k, uint32_t* d, const uint32_t* s, int n, uint8_t r) { k.blendKeyed(d, s, n, Key, r); },
     [](uint32_t s, uint32_t d, uint32_t r) { return (s & 0xFFFFFF) == Key ? d : Blend(s, d, r); }},
    {"alpha blend", [](const RowKernels& k, uint32_t* d, const uint32_t* s, int n, uint8_t r) { k.blendAlpha(d, s, n, r); },
     [](uint32_t s, uint32_t d, uint32_t) { return Blend(s, d, s >> 24); }},
    {"alpha blend with ratio",
     [](const RowKernels& k, uint32_t* d, const uint32_t* s, int n, uint8_t r) { k.blendAlphaWithRatio(d, s, n, r); },
     [](uint32_t s, uint32_t d, uint32_t r) { return Blend(s, d, ((s >> 24) * r + 127) / 255); }},
};

struct Build {
    const char* name;
    const RowKernels* kernels;
};

// The baseline set is always included; the AVX2 set is added only when GetAvx2RowKernels returns
// non-null.
std::vector<Build> Builds()
{
    std::vector<Build> builds{{"baseline", &GetBaselineRowKernels()}};
    if (GetAvx2RowKernels()) builds.push_back({"avx2", GetAvx2RowKernels()});
    return builds;
}

TEST(RowKernels, EveryBuildFollowsTheArithmetic)
{
    // A fixed seed, so a failing pixel comes back the same way on every run.
    std::mt19937 random(7);
    for (const Build& build : Builds())
        for (const KernelCase& c : KernelCases)
            for (int ratio : {1, 128, 254, 255})
                for (int count = 0; count <= 37; ++count) {
                    std::vector<uint32_t> source = MakeSource(random, count);
                    std::vector<uint32_t> destination(count);
                    // Destination pixels are random colours with solid alpha; the untouched copy
                    // in before feeds the reference.
                    for (uint32_t& pixel : destination) pixel = random() | 0xFF000000;
                    std::vector<uint32_t> before = destination;
                    c.run(*build.kernels, destination.data(), source.data(), count, uint8_t(ratio));
                    for (int i = 0; i < count; ++i)
                        ASSERT_EQ(destination[i], c.expected(source[i], before[i], ratio))
                            << build.name << ", " << c.name << ", ratio " << ratio << ", pixel " << i << " of " << count;
                }
}

// Every alpha value once, each with other channels, so every weight's
// rounding is checked in every build.
TEST(RowKernels, AlphaBlendRoundsExactlyForEveryAlpha)
{
    // Alpha equals the index and red runs opposite to it, so each weight meets different colour
    // values in every channel.
    std::vector<uint32_t> source(256);
    std::vector<uint32_t> below(256);
    for (uint32_t i = 0; i < 256; ++i) {
        source[i] = i << 24 | (255 - i) << 16 | (i * 7 & 0xFF) << 8 | 0x3C;
        below[i] = 0xFF000000 | (i * 13 & 0xFF) << 16 | i << 8 | 0xC3;
    }
    for (const Build& build : Builds())
        for (const KernelCase& c : {KernelCases[3], KernelCases[4]})
            for (int ratio : {255, 200, 128, 1}) {
                std::vector<uint32_t> destination = below;
                c.run(*build.kernels, destination.data(), source.data(), 256, uint8_t(ratio));
                for (int i = 0; i < 256; ++i)
                    ASSERT_EQ(destination[i], c.expected(source[i], below[i], ratio))
                        << build.name << ", " << c.name << ", alpha " << i << ", ratio " << ratio;
            }
}

} // namespace
} // namespace QLN
