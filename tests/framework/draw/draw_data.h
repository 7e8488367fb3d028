// The drawing tests' data tree (tests/fixtures/draw_data): its configuration
// loaded as the game's, and the pictures' pixels as the tests expect them.
#pragma once

#include <cstdint>
#include <string>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"

namespace QLN::DrawTest {

inline void UseDrawData()
{
    CFileAccessor::SetBaseFolder(QLN_FIXTURES "/draw_data/");
    ConfigTable = CConfigTable();
    LoadConfigFile(ConfigTable, ConfigXmlFileName);
}

constexpr uint32_t Opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

// keyed.bmp, 4x2, no alpha: red, key green, blue, white / near-key green,
// black, grey, yellow.
constexpr uint32_t KeyedPixels[2][4] = {
    {Opaque(0xFF0000), Opaque(0x00FF00), Opaque(0x0000FF), Opaque(0xFFFFFF)},
    {Opaque(0x00FF01), Opaque(0x000000), Opaque(0x808080), Opaque(0xFFFF00)},
};
// rgba.png, 2x2, ARGB.
constexpr uint32_t RgbaPixels[2][2] = {{0xFFFF0000, 0x8000FF00}, {0x000000FF, 0x40FFFFFF}};
// alpha.yga, 2x2, ARGB.
constexpr uint32_t YgaPixels[2][2] = {{0xFF1E140A, 0x003C3228}, {0x805A5046, 0xFF786E64}};

} // namespace QLN::DrawTest
