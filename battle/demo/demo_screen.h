// Where the battle demo puts things on its 640 x 480 screen, by x index
// (0 the left side, 1 the right side).
#pragma once

#include <array>

namespace QLN::Demo {

inline constexpr std::array<int, 2> StandingX = {260, 380};
inline constexpr std::array<int, 2> OffScreenX = {-300, 960};
inline constexpr std::array<int, 2> CutInStartX = {-98, 640};
inline constexpr std::array<int, 2> CutInEndX = {0, 542};
inline constexpr int StandingY = 320;

// Cut-ins stack in rows down from the top.
constexpr int CutInRowY(int row) { return 80 + 26 * row; }

// An x index from data-derived flags: anything but 1 is the left side.
constexpr int SideIndex(int xIndex) { return xIndex == 1 ? 1 : 0; }

} // namespace QLN::Demo
