// What every blit shares: the source rectangle clipped to its plane, and the
// per-row pixel arithmetic (an opaque copy, a colour-keyed copy, a ratio blend
// and a per-pixel alpha blend), chosen once per blit and run over each row.
#pragma once

#include <cstdint>

#include "platform/draw_types.h"

namespace QLN {

class CFastPlane;

// Blits that must pick source pixels one by one gather this many into a
// buffer on the stack before blending them as a row.
constexpr int GatherChunk = 256;

// `rect` (the whole plane when null) clipped to `plane`; an inverted or empty
// rectangle gives an empty one, so rectangles from data never read outside.
RECT ClipToPlane(const RECT* rect, const CFastPlane& plane);

// The row operations built for one instruction set.
struct RowKernels {
    void (*copyOpaque)(uint32_t* destination, const uint32_t* source, int count);
    void (*copyKeyed)(uint32_t* destination, const uint32_t* source, int count, uint32_t key);
    void (*blendKeyed)(uint32_t* destination, const uint32_t* source, int count, uint32_t key, uint8_t ratio);
    void (*blendAlpha)(uint32_t* destination, const uint32_t* source, int count, uint8_t ratio);
    void (*blendAlphaWithRatio)(uint32_t* destination, const uint32_t* source, int count, uint8_t ratio);
};

// The SSE2 build (plain loops where there is no SSE2), which every processor runs.
const RowKernels& GetBaselineRowKernels();
// The AVX2 build; null when it was not compiled or the processor lacks AVX2.
const RowKernels* GetAvx2RowKernels();
// Only the AVX2 file defines this: its table, or null when it was compiled without AVX2.
const RowKernels* Avx2RowKernelTable();

class CRowBlender {
public:
    // Picks the row operation for drawing `source` with `ratio` (1..255).
    CRowBlender(const CFastPlane& source, uint8_t ratio);

    // Draws `count` source pixels over `destination`; the written pixels are opaque.
    void operator()(uint32_t* destination, const uint32_t* source, int count) const;

private:
    enum class Kind { CopyOpaque, CopyKeyed, BlendKeyed, BlendAlpha };

    const RowKernels& kernels_;
    Kind kind_;
    uint32_t key_;
    uint8_t ratio_;
};

} // namespace QLN
