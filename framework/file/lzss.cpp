#include "framework/file/lzss.h"

#include <array>

namespace QLN {

int CLzss::Decode(std::span<const uint8_t> source, std::span<uint8_t> destination)
{
    if (destination.empty()) return kNothingToDecode;
    constexpr unsigned kRingMask = kRingSize - 1;
    std::array<uint8_t, kRingSize> ring{};
    unsigned ringIndex = kRingStart;
    const size_t sourceSize = source.size();
    const size_t outputSize = destination.size();
    size_t in = 0;
    size_t out = 0;
    // The high byte counts the items left in the current group.
    unsigned flags = 0;
    while (out < outputSize) {
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (in >= sourceSize) return kStreamEnded;
            flags = source[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= sourceSize) return kStreamEnded;
            uint8_t literal = source[in++];
            destination[out++] = literal;
            ring[ringIndex] = literal;
            ringIndex = (ringIndex + 1) & kRingMask;
            continue;
        }
        if (sourceSize - in < 2) return kStreamEnded;
        const unsigned low = source[in], high = source[in + 1];
        in += 2;
        const unsigned position = low | ((high & 0xF0u) << 4);
        const unsigned length = (high & 0x0Fu) + 3;
        for (unsigned step = 0; step < length && out < outputSize; ++step) {
            uint8_t byte = ring[(position + step) & kRingMask];
            destination[out++] = byte;
            ring[ringIndex] = byte;
            ringIndex = (ringIndex + 1) & kRingMask;
        }
    }
    return kDecoded;
}

} // namespace QLN
