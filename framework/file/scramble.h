// The "YPK1" scrambled form of a file: the mark, then every content byte with
// its two 4-bit halves exchanged and XORed with one constant. The same step
// scrambles and unscrambles, which holds only for a constant whose two halves
// are equal.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace QLN {

inline constexpr std::string_view kScrambleMark = "YPK1";
inline constexpr uint8_t kScrambleKey = 0xAA;

static_assert((kScrambleKey >> 4) == (kScrambleKey & 0x0F), "the scramble must undo itself");

constexpr uint8_t ScrambleByte(uint8_t byte)
{
    return static_cast<uint8_t>(((byte << 4) | (byte >> 4)) ^ kScrambleKey);
}

// Scrambles or unscrambles the bytes in place.
inline void ScrambleBytes(std::span<uint8_t> bytes)
{
    for (uint8_t& byte : bytes) byte = ScrambleByte(byte);
}

// True when the bytes begin with the mark.
inline bool HasScrambleMark(std::span<const uint8_t> bytes)
{
    return bytes.size() >= kScrambleMark.size() &&
           std::string_view(reinterpret_cast<const char*>(bytes.data()), kScrambleMark.size()) == kScrambleMark;
}

} // namespace QLN
