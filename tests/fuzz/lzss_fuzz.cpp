// LZSS decoding of any stream into any output size up to 64 KiB, sixteen
// times the ring: the first two bytes give the size, the rest is the stream.
// The allocating decode must agree with the decode into place. The rest,
// encoded, must decode back to itself, and encoding it into a room of the
// given size must give the same stream or, when that does not fit, nothing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "framework/file/lzss.h"

namespace {

using QLN::CLzss;

void CheckDecode(CLzss& codec, const std::vector<uint8_t>& stream, size_t outputSize)
{
    std::vector<uint8_t> output(outputSize);
    const int result = codec.Decode(stream, output);
    std::vector<uint8_t> allocated;
    if (codec.Decode(stream, allocated, outputSize) != result) std::abort();
    if (result == CLzss::kDecoded ? allocated != output : !allocated.empty()) std::abort();
}

void CheckEncode(CLzss& codec, const std::vector<uint8_t>& input, size_t roomSize)
{
    std::vector<uint8_t> encoded;
    if (codec.Encode(input, encoded) != CLzss::kEncoded) return;
    if (encoded.size() + 8 >= input.size()) std::abort();
    std::vector<uint8_t> decoded(input.size());
    if (codec.Decode(encoded, decoded) != CLzss::kDecoded || decoded != input) std::abort();

    // An exact-size room, so a write past its end is caught.
    std::vector<uint8_t> room(roomSize);
    size_t encodedSize = 0;
    const bool fits = encoded.size() <= roomSize;
    if ((codec.Encode(input, room, encodedSize) == CLzss::kEncoded) != fits) std::abort();
    if (fits && (encodedSize != encoded.size() || !std::equal(encoded.begin(), encoded.end(), room.begin()))) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const size_t outputSize = data[0] | (data[1] << 8);
    // An exact-size copy, so a read past the stream's end is caught.
    const std::vector<uint8_t> stream(data + 2, data + size);
    CLzss codec;
    CheckDecode(codec, stream, outputSize);
    CheckEncode(codec, stream, outputSize);
    return 0;
}
