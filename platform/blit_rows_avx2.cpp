// The AVX2 build of the row operations: eight pixels at a time. This file
// alone is compiled for AVX2 and is only called after the processor has been
// asked; it includes nothing whose inline code other files could share.
#include "platform/blit_rows.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "platform/blit_kernels.h"

namespace QLN {
namespace {

struct Avx2 {
    using Register = __m256i;
    static constexpr int Lanes = 8;

    static Register Load(const uint32_t* pixels) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels)); }
    static void Store(uint32_t* pixels, Register value) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), value); }
    static Register Set16(int value) { return _mm256_set1_epi16(static_cast<short>(value)); }
    static Register Set32(uint32_t value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    static Register And(Register a, Register b) { return _mm256_and_si256(a, b); }
    static Register Opaque(Register value) { return _mm256_or_si256(value, Set32(KernelOpaque)); }
    static Register Equal32(Register a, Register b) { return _mm256_cmpeq_epi32(a, b); }
    static bool AllSet(Register mask) { return _mm256_movemask_epi8(mask) == -1; }
    static Register Select(Register keep, Register destination, Register drawn)
    {
        return _mm256_blendv_epi8(drawn, destination, keep);
    }
    static Register ShiftRight32(Register value, int bits) { return _mm256_srli_epi32(value, bits); }
    static Register ShiftRight16(Register value, int bits) { return _mm256_srli_epi16(value, bits); }
    static Register Add16(Register a, Register b) { return _mm256_add_epi16(a, b); }
    static Register Sub16(Register a, Register b) { return _mm256_sub_epi16(a, b); }
    static Register MulLow16(Register a, Register b) { return _mm256_mullo_epi16(a, b); }
    static Register MulHigh16(Register a, Register b) { return _mm256_mulhi_epu16(a, b); }
    // Unpacking and packing both work within each 128-bit half, so a round
    // trip keeps the pixels in order.
    static Register UnpackLow(Register value) { return _mm256_unpacklo_epi8(value, _mm256_setzero_si256()); }
    static Register UnpackHigh(Register value) { return _mm256_unpackhi_epi8(value, _mm256_setzero_si256()); }
    static Register Pack(Register low, Register high) { return _mm256_packus_epi16(low, high); }
    static Register SpreadLow(Register perPixel)
    {
        return _mm256_shuffle_epi8(perPixel, _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1, 0,
                                                              -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1));
    }
    static Register SpreadHigh(Register perPixel)
    {
        return _mm256_shuffle_epi8(perPixel, _mm256_setr_epi8(8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1,
                                                              8, -1, 8, -1, 8, -1, 8, -1, 12, -1, 12, -1, 12, -1, 12, -1));
    }
};

} // namespace

const RowKernels* Avx2RowKernelTable() { return &Kernels<Avx2>::Table; }

} // namespace QLN
#else
namespace QLN {
const RowKernels* Avx2RowKernelTable() { return nullptr; }
} // namespace QLN
#endif
