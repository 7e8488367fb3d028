// The LZSS codec of compressed archive entries and YGA pixel data: 4096-byte
// ring starting zeroed with the write index at 4078, flag bytes read from the
// low bit up, references as 12-bit ring positions with 3 to 18 bytes. The
// encoder is the classic one with binary search trees over the ring.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/smart_pointer.h"

namespace QLN {

// A block of bytes shared between its holders.
using CByteBuffer = CSmartPointer<std::vector<uint8_t>>;

class CLzss {
public:
    enum DecodeResult : int { kDecoded = 0, kNothingToDecode = 1, kStreamEnded = 2 };
    enum EncodeResult : int { kEncoded = 0, kNotSmaller = 1 };

    static constexpr int kRingSize = 4096;
    static constexpr int kLongestMatch = 18;
    static constexpr int kRingStart = kRingSize - kLongestMatch;
    // A group of 8 longest references, 17 bytes, gives 144: no stream
    // expands by more, so a claimed size above this ratio is a lie.
    static constexpr int kMaxExpansion = 9;

    // Into `buffer`'s own bytes when it holds a block, which must have room
    // for `outputSize` bytes (else CIndexOutOfBoundsException, nothing
    // decoded); into a new block handed to it when it is empty. The results
    // of Decode.
    virtual int DecodeToBuffer(std::span<const uint8_t> source, CByteBuffer& buffer, size_t outputSize);
    // Decodes `source` into exactly destination.size() bytes, stopping there
    // even inside a reference. kStreamEnded when the source runs out first;
    // nothing past its end is read.
    virtual int Decode(std::span<const uint8_t> source, std::span<uint8_t> destination);
    // The allocating form: `destination` becomes a new block of `outputSize`
    // decoded bytes, and stays as it was unless the result is kDecoded. A
    // size the source cannot give is refused before anything is allocated.
    virtual int Decode(std::span<const uint8_t> source, std::vector<uint8_t>& destination, size_t outputSize);
    // Into `buffer`'s own bytes when it holds a block (its size is the room),
    // else into a new block handed to it; the results of Encode. Refused,
    // an empty buffer stays empty.
    virtual int EncodeToBuffer(std::span<const uint8_t> source, CByteBuffer& buffer, size_t& encodedSize);
    // kNotSmaller for 16 bytes or less, when the stream would not be smaller
    // than the input less 8 bytes, or when it would not fit `destination`:
    // nothing is written past its end. Else kEncoded with the stream's size.
    virtual int Encode(std::span<const uint8_t> source, std::span<uint8_t> destination, size_t& encodedSize);
    // The allocating form: `destination` becomes the stream, or empty when
    // the input is refused.
    virtual int Encode(std::span<const uint8_t> source, std::vector<uint8_t>& destination);
    virtual ~CLzss() = default;

private:
    static constexpr uint16_t kNoNode = kRingSize;

    void ResetTrees();
    // Adds the string at ring `position` to the tree of its first byte and
    // leaves the longest earlier match in matchPosition_ and matchLength_.
    void InsertString(unsigned position);
    void DeleteString(unsigned position);

    // The ring, and for the encoder a copy of its first 17 bytes behind it,
    // so a string near the end compares without wrapping.
    std::array<uint8_t, kRingSize + kLongestMatch - 1> ring_{};
    // The encoder's trees: children and parent per ring position, and the
    // 256 roots, one per first byte, as right children of kRingSize + 1 + byte.
    std::vector<uint16_t> leftChild_;
    std::vector<uint16_t> rightChild_;
    std::vector<uint16_t> parent_;
    unsigned matchPosition_ = 0;
    unsigned matchLength_ = 0;
};

} // namespace QLN
