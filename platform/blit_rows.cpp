// Row operations of the compositor. Every blend computes, per channel,
// (s * e + d * (255 - e) + 127) / 255, exact at e = 0 and e = 255; SSE2 does
// four pixels at a time with the same result, plain C++ does the rest.
#include "platform/blit_rows.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/plane.h"

namespace QLN {
namespace {

constexpr uint32_t RgbMask = 0x00FFFFFFu;
// Compared with a pixel's RGB only, so it never matches: planes without a key.
constexpr uint32_t NoKey = 0xFFFFFFFFu;

uint32_t BlendChannel(uint32_t source, uint32_t destination, uint32_t weight)
{
    return (source * weight + destination * (255 - weight) + 127) / 255;
}

uint32_t BlendPixel(uint32_t source, uint32_t destination, uint32_t weight)
{
    uint32_t red = BlendChannel(source >> 16 & 0xFF, destination >> 16 & 0xFF, weight);
    uint32_t green = BlendChannel(source >> 8 & 0xFF, destination >> 8 & 0xFF, weight);
    uint32_t blue = BlendChannel(source & 0xFF, destination & 0xFF, weight);
    return OpaqueAlpha | red << 16 | green << 8 | blue;
}

uint32_t RatioOfAlpha(uint32_t alpha, uint32_t ratio) { return (alpha * ratio + 127) / 255; }

#if defined(__SSE2__)
// Four pixels unpacked into two registers of 16-bit lanes hold products up to
// 255 * 255, so unsigned 16-bit arithmetic is exact here.
struct Sse {
    static __m128i Div255(__m128i value)
    {
        // floor(v / 255) = (v + 1 + (v >> 8)) >> 8 for every v below 65280.
        __m128i plusOne = _mm_add_epi16(value, _mm_set1_epi16(1));
        return _mm_srli_epi16(_mm_add_epi16(plusOne, _mm_srli_epi16(value, 8)), 8);
    }

    static __m128i BlendHalf(__m128i source, __m128i destination, __m128i weight)
    {
        __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), weight);
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(source, weight), _mm_mullo_epi16(destination, inverse));
        return Div255(_mm_add_epi16(sum, _mm_set1_epi16(127)));
    }

    static __m128i Blend(__m128i source, __m128i destination, __m128i weightLow, __m128i weightHigh)
    {
        __m128i zero = _mm_setzero_si128();
        __m128i low = BlendHalf(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(destination, zero), weightLow);
        __m128i high = BlendHalf(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(destination, zero), weightHigh);
        return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(static_cast<int>(OpaqueAlpha)));
    }

    // Each pixel's alpha copied into its four 16-bit lanes.
    static __m128i SpreadAlpha(__m128i unpacked)
    {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(unpacked, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }

    static __m128i Load(const uint32_t* pixels) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)); }
    static void Store(uint32_t* pixels, __m128i value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), value); }
    static __m128i Opaque(__m128i value) { return _mm_or_si128(value, _mm_set1_epi32(static_cast<int>(OpaqueAlpha))); }
    static bool AllSet(__m128i mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
    static __m128i KeyMask(__m128i source, uint32_t key)
    {
        __m128i rgb = _mm_and_si128(source, _mm_set1_epi32(static_cast<int>(RgbMask)));
        return _mm_cmpeq_epi32(rgb, _mm_set1_epi32(static_cast<int>(key)));
    }
    // Keeps the destination where `keep` is set, takes `drawn` elsewhere.
    static __m128i Select(__m128i keep, __m128i destination, __m128i drawn)
    {
        return _mm_or_si128(_mm_and_si128(keep, destination), _mm_andnot_si128(keep, drawn));
    }
};
constexpr int Lanes = 4;
#endif

void CopyOpaqueRow(uint32_t* destination, const uint32_t* source, int count)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + Lanes <= count; i += Lanes) Sse::Store(destination + i, Sse::Opaque(Sse::Load(source + i)));
#endif
    for (; i < count; ++i) destination[i] = source[i] | OpaqueAlpha;
}

void CopyKeyedRow(uint32_t* destination, const uint32_t* source, int count, uint32_t key)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + Lanes <= count; i += Lanes) {
        __m128i pixels = Sse::Load(source + i);
        __m128i keyed = Sse::KeyMask(pixels, key);
        if (Sse::AllSet(keyed)) continue;
        Sse::Store(destination + i, Sse::Select(keyed, Sse::Load(destination + i), Sse::Opaque(pixels)));
    }
#endif
    for (; i < count; ++i)
        if ((source[i] & RgbMask) != key) destination[i] = source[i] | OpaqueAlpha;
}

void BlendKeyedRow(uint32_t* destination, const uint32_t* source, int count, uint32_t key, uint8_t ratio)
{
    int i = 0;
#if defined(__SSE2__)
    __m128i weight = _mm_set1_epi16(ratio);
    for (; i + Lanes <= count; i += Lanes) {
        __m128i pixels = Sse::Load(source + i);
        __m128i keyed = Sse::KeyMask(pixels, key);
        if (Sse::AllSet(keyed)) continue;
        __m128i below = Sse::Load(destination + i);
        Sse::Store(destination + i, Sse::Select(keyed, below, Sse::Blend(pixels, below, weight, weight)));
    }
#endif
    for (; i < count; ++i)
        if ((source[i] & RgbMask) != key) destination[i] = BlendPixel(source[i], destination[i], ratio);
}

template <bool WithRatio>
void BlendAlphaRow(uint32_t* destination, const uint32_t* source, int count, uint8_t ratio)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i ratioLanes = _mm_set1_epi16(ratio);
    const __m128i half = _mm_set1_epi16(127);
    for (; i + Lanes <= count; i += Lanes) {
        __m128i pixels = Sse::Load(source + i);
        __m128i alpha = _mm_srli_epi32(pixels, 24);
        // Sprites are mostly fully clear or fully solid: skip or copy those runs.
        if (Sse::AllSet(_mm_cmpeq_epi32(alpha, zero))) continue;
        if (!WithRatio && Sse::AllSet(_mm_cmpeq_epi32(alpha, full))) {
            Sse::Store(destination + i, Sse::Opaque(pixels));
            continue;
        }
        __m128i weightLow = Sse::SpreadAlpha(_mm_unpacklo_epi8(pixels, zero));
        __m128i weightHigh = Sse::SpreadAlpha(_mm_unpackhi_epi8(pixels, zero));
        if (WithRatio) {
            weightLow = Sse::Div255(_mm_add_epi16(_mm_mullo_epi16(weightLow, ratioLanes), half));
            weightHigh = Sse::Div255(_mm_add_epi16(_mm_mullo_epi16(weightHigh, ratioLanes), half));
        }
        Sse::Store(destination + i, Sse::Blend(pixels, Sse::Load(destination + i), weightLow, weightHigh));
    }
#endif
    for (; i < count; ++i) {
        uint32_t alpha = source[i] >> 24;
        uint32_t weight = WithRatio ? RatioOfAlpha(alpha, ratio) : alpha;
        if (weight != 0) destination[i] = BlendPixel(source[i], destination[i], weight);
    }
}

} // namespace

RECT ClipToPlane(const RECT* rect, const CFastPlane& plane)
{
    RECT whole{0, 0, plane.GetWidth(), plane.GetHeight()};
    if (!rect) return whole;
    RECT clipped{std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, whole.right),
                 std::min(rect->bottom, whole.bottom)};
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return RECT{};
    return clipped;
}

CRowBlender::CRowBlender(const CFastPlane& source, uint8_t ratio) : ratio_(ratio)
{
    bool opaqueDraw = ratio == 255;
    const auto& key = source.GetColorKey();
    key_ = key && !source.HasAlpha() ? *key : NoKey;
    if (source.HasAlpha())
        kind_ = Kind::BlendAlpha;
    else if (!opaqueDraw)
        kind_ = Kind::BlendKeyed;
    else
        kind_ = key_ == NoKey ? Kind::CopyOpaque : Kind::CopyKeyed;
}

void CRowBlender::operator()(uint32_t* destination, const uint32_t* source, int count) const
{
    switch (kind_) {
    case Kind::CopyOpaque: CopyOpaqueRow(destination, source, count); return;
    case Kind::CopyKeyed: CopyKeyedRow(destination, source, count, key_); return;
    case Kind::BlendKeyed: BlendKeyedRow(destination, source, count, key_, ratio_); return;
    case Kind::BlendAlpha:
        if (ratio_ == 255)
            BlendAlphaRow<false>(destination, source, count, ratio_);
        else
            BlendAlphaRow<true>(destination, source, count, ratio_);
        return;
    }
}

} // namespace QLN
