// Holding a drawn picture against a golden PNG: the first pixel that
// differs is named; QLN_UPDATE_GOLDEN=1 rewrites the golden file instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_decoder.h"
#include "platform/plane.h"
#include "platform/platform.h"

namespace QLN::Testing {

inline std::string Hex(uint32_t colour)
{
    std::ostringstream text;
    text << "0x" << std::hex << std::uppercase << colour;
    return text.str();
}

// The first pixel, in row order, where the two planes differ; empty if none.
inline std::string FirstDifference(const CFastPlane& drawn, const CFastPlane& golden)
{
    for (int y = 0; y < golden.GetHeight(); ++y)
        for (int x = 0; x < golden.GetWidth(); ++x) {
            const uint32_t want = golden.GetPixel(x, y) & 0xFFFFFF;
            const uint32_t got = drawn.GetPixel(x, y) & 0xFFFFFF;
            if (want != got)
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): drawn " + Hex(got) + ", golden " + Hex(want);
        }
    return "";
}

inline void ExpectMatchesGoldenImage(const CFastPlane& drawn, const std::string& path)
{
    const char* update = std::getenv("QLN_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(SaveScreenshot(drawn, path));
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "no golden image " << path << " (run with QLN_UPDATE_GOLDEN=1 to write it)";
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    CFastPlane golden;
    ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), golden));
    ASSERT_EQ(golden.GetWidth(), drawn.GetWidth());
    ASSERT_EQ(golden.GetHeight(), drawn.GetHeight());
    EXPECT_EQ(FirstDifference(drawn, golden), "") << "first pixel that differs from the golden image " << path;
}

} // namespace QLN::Testing
