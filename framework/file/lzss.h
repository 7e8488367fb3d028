// The LZSS decoder of compressed archive entries and YGA pixel data: 4096-byte
// ring starting zeroed with the write index at 4078, flag bytes read from the
// low bit up, references as 12-bit ring positions with 3 to 18 bytes.
#pragma once

#include <cstdint>
#include <span>

namespace QLN {

class CLzss {
public:
    enum DecodeResult : int { kDecoded = 0, kNothingToDecode = 1, kStreamEnded = 2 };

    static constexpr int kRingSize = 4096;
    static constexpr int kLongestMatch = 18;
    static constexpr int kRingStart = kRingSize - kLongestMatch;
    // A group of 8 longest references, 17 bytes, gives 144: no stream
    // expands by more, so a claimed size above this ratio is a lie.
    static constexpr int kMaxExpansion = 9;

    // Decodes `source` into exactly destination.size() bytes, stopping there
    // even inside a reference. kStreamEnded when the source runs out first;
    // nothing past its end is read.
    static int Decode(std::span<const uint8_t> source, std::span<uint8_t> destination);
};

} // namespace QLN
