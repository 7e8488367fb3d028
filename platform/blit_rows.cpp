// The SSE2 build of the row operations (every x86-64 has it; elsewhere the
// plain C++ loops run alone), the choice of AVX2 when the processor has it,
// and the choice of operation per blit.
#include "platform/blit_rows.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/blit_kernels.h"
#include "platform/plane.h"

namespace QLN {
namespace {

#if defined(__SSE2__)
// Vector operations for the shared kernel templates, four 32-bit pixels per 128-bit register;
// loads and stores are unaligned, so rows need no particular alignment.
struct Sse2 {
    using Register = __m128i;
    static constexpr int Lanes = 4;

    static Register Load(const uint32_t* pixels) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)); }
    static void Store(uint32_t* pixels, Register value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), value); }
    static Register Set16(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
    static Register Set32(uint32_t value) { return _mm_set1_epi32(static_cast<int>(value)); }
    static Register And(Register a, Register b) { return _mm_and_si128(a, b); }
    static Register Opaque(Register value) { return _mm_or_si128(value, Set32(KernelOpaque)); }
    static Register Equal32(Register a, Register b) { return _mm_cmpeq_epi32(a, b); }
    // movemask takes the top bit of each of the 16 bytes, so 0xFFFF means every 32-bit lane
    // compared equal.
    static bool AllSet(Register mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
    // Keeps `destination` where `keep` is set, takes `drawn` elsewhere.
    static Register Select(Register keep, Register destination, Register drawn)
    {
        return _mm_or_si128(_mm_and_si128(keep, destination), _mm_andnot_si128(keep, drawn));
    }
    static Register ShiftRight32(Register value, int bits) { return _mm_srli_epi32(value, bits); }
    static Register ShiftRight16(Register value, int bits) { return _mm_srli_epi16(value, bits); }
    static Register Add16(Register a, Register b) { return _mm_add_epi16(a, b); }
    static Register Sub16(Register a, Register b) { return _mm_sub_epi16(a, b); }
    static Register MulLow16(Register a, Register b) { return _mm_mullo_epi16(a, b); }
    static Register MulHigh16(Register a, Register b) { return _mm_mulhi_epu16(a, b); }
    // Zero-extends the low two pixels' bytes into 16-bit lanes so channel products up to 255 * 255
    // fit; UnpackHigh does the same for the upper two pixels.
    static Register UnpackLow(Register value) { return _mm_unpacklo_epi8(value, _mm_setzero_si128()); }
    static Register UnpackHigh(Register value) { return _mm_unpackhi_epi8(value, _mm_setzero_si128()); }
    // Saturating pack back to bytes; a blended channel is at most (255 * 255 + 127) / 255 = 255,
    // so saturation never alters it.
    static Register Pack(Register low, Register high) { return _mm_packus_epi16(low, high); }
    // Each pixel's value (the low 16 bits of its 32-bit lane) copied into
    // the four 16-bit lanes that the pixel takes once unpacked.
    static Register SpreadLow(Register perPixel) { return Spread(_mm_unpacklo_epi32(perPixel, perPixel)); }
    static Register SpreadHigh(Register perPixel) { return Spread(_mm_unpackhi_epi32(perPixel, perPixel)); }
    // A doubled lane holding weight w in its low 16 bits becomes w in both 16-bit halves after the
    // shift and OR, so all four channels of a pixel share its weight.
    static Register Spread(Register doubled) { return _mm_or_si128(doubled, _mm_slli_epi32(doubled, 16)); }
};
using Baseline = Sse2;
#else
struct PlainLoops {
    using Register = uint32_t;
    // Zero lanes make the kernels' if constexpr vector loops drop out, leaving only their
    // per-pixel loops.
    static constexpr int Lanes = 0;
};
using Baseline = PlainLoops;
#endif

const RowKernels& BestKernels()
{
    // The function-local static picks the table on first use only, so the processor is asked once
    // and the choice stays fixed for the run.
    static const RowKernels& kernels = GetAvx2RowKernels() ? *GetAvx2RowKernels() : GetBaselineRowKernels();
    return kernels;
}

// Compared with a pixel's RGB only, so it never matches: planes without a key.
constexpr uint32_t NoKey = 0xFFFFFFFFu;

} // namespace

// Baseline is Sse2 or PlainLoops depending on the build, so this table exists in every build.
const RowKernels& GetBaselineRowKernels() { return Kernels<Baseline>::Table; }

const RowKernels* GetAvx2RowKernels()
{
#if defined(__x86_64__) || defined(__i386__)
    // The AVX2 table can still be null when its file was built without AVX2; BestKernels then
    // falls back to the baseline.
    if (__builtin_cpu_supports("avx2")) return Avx2RowKernelTable();
#endif
    return nullptr;
}

RECT ClipToPlane(const RECT* rect, const CFastPlane& plane)
{
    RECT whole{0, 0, plane.GetWidth(), plane.GetHeight()};
    if (!rect) return whole;
    RECT clipped{std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, whole.right),
                 std::min(rect->bottom, whole.bottom)};
    // Example: {-5, 10, 700, 8} on a 640x480 plane clips to {0, 10, 640, 8}; top is not above
    // bottom, so the empty rectangle comes back and BltAuto draws nothing.
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return RECT{};
    return clipped;
}

CRowBlender::CRowBlender(const CFastPlane& source, uint8_t ratio) : kernels_(BestKernels()), ratio_(ratio)
{
    const auto& key = source.GetColorKey();
    // The key is used only on planes without alpha; an alpha plane blends per pixel and never
    // reads key_.
    key_ = key && !source.HasAlpha() ? *key : NoKey;
    // Alpha comes first; otherwise a ratio below 255 blends, with NoKey matching nothing when
    // there is no key; only a full ratio copies, keyed or not.
    if (source.HasAlpha())
        kind_ = Kind::BlendAlpha;
    else if (ratio != 255)
        kind_ = Kind::BlendKeyed;
    else
        kind_ = key_ == NoKey ? Kind::CopyOpaque : Kind::CopyKeyed;
}

void CRowBlender::operator()(uint32_t* destination, const uint32_t* source, int count) const
{
    switch (kind_) {
    case Kind::CopyOpaque: kernels_.copyOpaque(destination, source, count); return;
    case Kind::CopyKeyed: kernels_.copyKeyed(destination, source, count, key_); return;
    case Kind::BlendKeyed: kernels_.blendKeyed(destination, source, count, key_, ratio_); return;
    case Kind::BlendAlpha:
        (ratio_ == 255 ? kernels_.blendAlpha : kernels_.blendAlphaWithRatio)(destination, source, count, ratio_);
        return;
    }
}

} // namespace QLN
