// Builds the cosine table once, in double precision, so every entry is the
// truncated value and the quarter turns are exact (0, 65536, -65536).
#include "platform/cos_table.h"

#include <array>
#include <cmath>
#include <numbers>

namespace QLN {

const int32_t* GetCosTable512()
{
    static const std::array<int32_t, CosTableSteps> table = [] {
        std::array<int32_t, CosTableSteps> entries{};
        for (int step = 0; step < CosTableSteps; ++step) {
            double turn = 2.0 * std::numbers::pi * step / CosTableSteps;
            entries[step] = static_cast<int32_t>(std::trunc(std::cos(turn) * 65536.0));
        }
        return entries;
    }();
    return table.data();
}

} // namespace QLN
