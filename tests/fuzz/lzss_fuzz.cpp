// LZSS decoding of any stream into any output size up to 64 KiB, sixteen
// times the ring: the first two bytes give the size, the rest is the stream.
#include <cstdint>
#include <vector>

#include "framework/file/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const size_t outputSize = data[0] | (data[1] << 8);
    // An exact-size copy, so a read past the stream's end is caught.
    std::vector<uint8_t> stream(data + 2, data + size);
    std::vector<uint8_t> output(outputSize);
    QLN::CLzss::Decode(stream, output);
    return 0;
}
