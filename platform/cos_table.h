// The 512-step cosine table in 16.16 fixed point that rotation and eased
// movement share: entry k is cos(2*pi*k/512) * 65536, truncated toward zero.
#pragma once

#include <cstdint>

namespace QLN {

constexpr int CosTableSteps = 512;

// The 512 entries, built on first use.
const int32_t* GetCosTable512();

// The table at any step, taken modulo 512.
inline int32_t Cos512(int step) { return GetCosTable512()[step & (CosTableSteps - 1)]; }
// sin(k) = cos(k - 128): a quarter turn earlier on the same table.
inline int32_t Sin512(int step) { return Cos512(step - CosTableSteps / 4); }

} // namespace QLN
