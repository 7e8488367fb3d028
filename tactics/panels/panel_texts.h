// The fixed words of the map panels: one mark per spirit-command effect, in
// flag order, and one word per timed-state counter. UTF-8 here; the labels
// turn them into the game's text when they render.
#pragma once

#include <array>

namespace QLN::SLG {

inline constexpr std::array<const char*, 17> SpiritLetters = {
    "熱", "魂", "閃", "不", "鉄", "集", "必", "加", "跳", "覚", "て", "狙", "直", "突", "幸", "努", "信",
};

inline constexpr std::array<const char*, 5> StatusLabels = {"行動", "移動", "耐久", "命中", "回避"};

} // namespace QLN::SLG
