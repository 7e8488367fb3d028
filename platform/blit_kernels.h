// The row operations written once over a set of vector operations `V` (SSE2,
// AVX2), so each instruction set compiles its own copy from the same source.
// Included only by the files that instantiate it; everything here has
// internal linkage, so copies built for different instruction sets never mix.
//
// Every blend computes, per channel, (s * e + d * (255 - e) + 127) / 255,
// exact at e = 0 and e = 255. Vectors hold pixels unpacked into 16-bit lanes,
// where products up to 255 * 255 fit, so the vector result is the plain one.
#pragma once

#include <cstdint>

#include "platform/blit_rows.h"

namespace QLN {
namespace {

constexpr uint32_t KernelOpaque = 0xFF000000u;
constexpr uint32_t KernelRgbMask = 0x00FFFFFFu;

uint32_t BlendChannel(uint32_t source, uint32_t destination, uint32_t weight)
{
    return (source * weight + destination * (255 - weight) + 127) / 255;
}

uint32_t BlendPixel(uint32_t source, uint32_t destination, uint32_t weight)
{
    uint32_t red = BlendChannel(source >> 16 & 0xFF, destination >> 16 & 0xFF, weight);
    uint32_t green = BlendChannel(source >> 8 & 0xFF, destination >> 8 & 0xFF, weight);
    uint32_t blue = BlendChannel(source & 0xFF, destination & 0xFF, weight);
    return KernelOpaque | red << 16 | green << 8 | blue;
}

template <typename V>
struct Kernels {
    using R = typename V::Register;

    // floor(v / 255) = (v * 0x8081) >> 23 for every 16-bit v.
    static R Div255(R value) { return V::ShiftRight16(V::MulHigh16(value, V::Set16(0x8081)), 7); }

    static R BlendHalf(R source, R destination, R weight)
    {
        R inverse = V::Sub16(V::Set16(255), weight);
        R sum = V::Add16(V::MulLow16(source, weight), V::MulLow16(destination, inverse));
        return Div255(V::Add16(sum, V::Set16(127)));
    }

    static R Blend(R source, R destination, R weightLow, R weightHigh)
    {
        R low = BlendHalf(V::UnpackLow(source), V::UnpackLow(destination), weightLow);
        R high = BlendHalf(V::UnpackHigh(source), V::UnpackHigh(destination), weightHigh);
        return V::Opaque(V::Pack(low, high));
    }

    static R KeyMask(R source, uint32_t key) { return V::Equal32(V::And(source, V::Set32(KernelRgbMask)), V::Set32(key)); }

    static void CopyOpaque(uint32_t* destination, const uint32_t* source, int count)
    {
        int i = 0;
        if constexpr (V::Lanes > 0)
            for (; i + V::Lanes <= count; i += V::Lanes) V::Store(destination + i, V::Opaque(V::Load(source + i)));
        for (; i < count; ++i) destination[i] = source[i] | KernelOpaque;
    }

    static void CopyKeyed(uint32_t* destination, const uint32_t* source, int count, uint32_t key)
    {
        int i = 0;
        if constexpr (V::Lanes > 0)
            for (; i + V::Lanes <= count; i += V::Lanes) {
                R pixels = V::Load(source + i);
                R keyed = KeyMask(pixels, key);
                if (V::AllSet(keyed)) continue;
                V::Store(destination + i, V::Select(keyed, V::Load(destination + i), V::Opaque(pixels)));
            }
        for (; i < count; ++i)
            if ((source[i] & KernelRgbMask) != key) destination[i] = source[i] | KernelOpaque;
    }

    static void BlendKeyed(uint32_t* destination, const uint32_t* source, int count, uint32_t key, uint8_t ratio)
    {
        int i = 0;
        if constexpr (V::Lanes > 0)
            for (R weight = V::Set16(ratio); i + V::Lanes <= count; i += V::Lanes) {
                R pixels = V::Load(source + i);
                R keyed = KeyMask(pixels, key);
                if (V::AllSet(keyed)) continue;
                R below = V::Load(destination + i);
                V::Store(destination + i, V::Select(keyed, below, Blend(pixels, below, weight, weight)));
            }
        for (; i < count; ++i)
            if ((source[i] & KernelRgbMask) != key) destination[i] = BlendPixel(source[i], destination[i], ratio);
    }

    template <bool WithRatio>
    static void BlendAlphaLanes(uint32_t* destination, const uint32_t* source, uint8_t ratio)
    {
        R pixels = V::Load(source);
        R alpha = V::ShiftRight32(pixels, 24);
        // Sprites are mostly fully clear or fully solid: skip or copy those runs.
        if (V::AllSet(V::Equal32(alpha, V::Set32(0)))) return;
        if (!WithRatio && V::AllSet(V::Equal32(alpha, V::Set32(255)))) {
            V::Store(destination, V::Opaque(pixels));
            return;
        }
        // The weight per pixel, in the low 16 bits of its 32-bit lane.
        R weight = alpha;
        if constexpr (WithRatio) weight = Div255(V::Add16(V::MulLow16(alpha, V::Set16(ratio)), V::Set16(127)));
        R below = V::Load(destination);
        V::Store(destination, Blend(pixels, below, V::SpreadLow(weight), V::SpreadHigh(weight)));
    }

    template <bool WithRatio>
    static void BlendAlpha(uint32_t* destination, const uint32_t* source, int count, uint8_t ratio)
    {
        int i = 0;
        if constexpr (V::Lanes > 0)
            for (; i + V::Lanes <= count; i += V::Lanes) BlendAlphaLanes<WithRatio>(destination + i, source + i, ratio);
        for (; i < count; ++i) {
            uint32_t alphaByte = source[i] >> 24;
            uint32_t weight = WithRatio ? (alphaByte * ratio + 127) / 255 : alphaByte;
            if (weight != 0) destination[i] = BlendPixel(source[i], destination[i], weight);
        }
    }

    static constexpr RowKernels Table{CopyOpaque, CopyKeyed, BlendKeyed, BlendAlpha<false>, BlendAlpha<true>};
};

} // namespace
} // namespace QLN
