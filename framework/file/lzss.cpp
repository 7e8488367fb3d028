/*
 * Compresses and expands byte streams through a 4096-byte ring that encoder and decoder fill in
 * step, so a reference names a ring position, not a distance back. Decode reads flag bits and
 * either copies a literal or replays ring bytes. Encode keeps one binary search tree of ring
 * strings per first byte, asks InsertString for the longest earlier match at the write index, and
 * packs literals and references into CGroup blocks of eight items. Ring, trees and match fields
 * live in the object, and each Encode or Decode resets what it uses before starting.
 */
#include "framework/file/lzss.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace QLN {
namespace {

// Indices wrap by masking because kRingSize is a power of two: 4095 + 1 masks to 0.
constexpr unsigned kRingMask = CLzss::kRingSize - 1;
// A 2-byte reference pays off only from 3 bytes on, and the 4-bit length field stores length less
// 3, giving 3 to 18.
constexpr unsigned kShortestMatch = 3;
// Inputs this short are never worth a stream.
constexpr size_t kShortestInput = 16;
// A stream must come in below the input size less this much.
constexpr size_t kLeastSaving = 8;
constexpr unsigned kRoots = 256;

// One flag byte and up to 8 items of at most 2 bytes, gathered before they
// are written out whole.
class CGroup {
public:
    void AddLiteral(uint8_t byte)
    {
        // A set flag bit marks a literal and a clear one a reference, filled from the low bit up
        // as Decode reads them.
        bytes_[0] |= static_cast<uint8_t>(1u << items_);
        bytes_[size_++] = byte;
        ++items_;
    }
    void AddReference(unsigned position, unsigned length)
    {
        bytes_[size_++] = static_cast<uint8_t>(position & 0xFF);
        // Example: position 1332 (0x534) with length 13 gives 0x34, then 0x5A: position bits 8 to
        // 11 in the high nibble, length less 3 in the low one.
        bytes_[size_++] = static_cast<uint8_t>(((position >> 4) & 0xF0) | (length - kShortestMatch));
        ++items_;
    }
    bool IsFull() const { return items_ == 8; }
    bool IsEmpty() const { return items_ == 0; }
    // Appends the group at `written` when it fits `room`, and starts a new one.
    bool WriteTo(std::span<uint8_t> room, size_t& written)
    {
        // written never exceeds room.size(), so this cannot wrap; a group that does not fit is not
        // written at all.
        if (room.size() - written < size_) return false;
        std::memcpy(room.data() + written, bytes_.data(), size_);
        written += size_;
        *this = CGroup();
        return true;
    }

private:
    // Byte 0 is the flag byte, hence size_ starting at 1; eight references fill all 17.
    std::array<uint8_t, 17> bytes_{};
    size_t size_ = 1;
    unsigned items_ = 0;
};

} // namespace

int CLzss::Decode(std::span<const uint8_t> source, std::span<uint8_t> destination)
{
    if (destination.empty()) return kNothingToDecode;
    // Zeroed like the encoder's ring, so a reference to a position not yet written yields zero
    // bytes.
    ring_.fill(0);
    unsigned ringIndex = kRingStart;
    const size_t sourceSize = source.size();
    const size_t outputSize = destination.size();
    size_t in = 0;
    size_t out = 0;
    // The high byte counts the items left in the current group.
    unsigned flags = 0;
    while (out < outputSize) {
        // Starting from 0, the first item reads a flag byte; the 0xFF00 ORed in keeps bit 8 set
        // for exactly 8 shifts, after which the next source byte is read as flags.
        flags >>= 1;
        if ((flags & 0x100) == 0) {
            if (in >= sourceSize) return kStreamEnded;
            flags = source[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= sourceSize) return kStreamEnded;
            uint8_t literal = source[in++];
            destination[out++] = literal;
            ring_[ringIndex] = literal;
            ringIndex = (ringIndex + 1) & kRingMask;
            continue;
        }
        if (sourceSize - in < 2) return kStreamEnded;
        const unsigned low = source[in], high = source[in + 1];
        in += 2;
        // Reverse of CGroup::AddReference: 0x34, 0x5A give position 0x534 and length 10 + 3 = 13.
        const unsigned position = low | ((high & 0xF0u) << 4);
        const unsigned length = (high & 0x0Fu) + kShortestMatch;
        // Each byte goes back into the ring as it is copied, so a reference overlapping the write
        // index repeats fresh bytes: one position behind it repeats the last byte length times.
        for (unsigned step = 0; step < length && out < outputSize; ++step) {
            uint8_t byte = ring_[(position + step) & kRingMask];
            destination[out++] = byte;
            ring_[ringIndex] = byte;
            ringIndex = (ringIndex + 1) & kRingMask;
        }
    }
    return kDecoded;
}

int CLzss::Decode(std::span<const uint8_t> source, std::vector<uint8_t>& destination, size_t outputSize)
{
    if (outputSize == 0) return kNothingToDecode;
    // With 10 source bytes any claimed size above 90 is refused before allocating.
    if (outputSize > size_t{kMaxExpansion} * source.size()) return kStreamEnded;
    std::vector<uint8_t> decoded(outputSize);
    const int result = Decode(source, std::span(decoded));
    if (result == kDecoded) destination.swap(decoded);
    return result;
}

int CLzss::DecodeToBuffer(std::span<const uint8_t> source, CByteBuffer& buffer, size_t outputSize)
{
    if (buffer.isNull()) {
        std::vector<uint8_t> decoded;
        const int result = Decode(source, decoded, outputSize);
        if (result == kDecoded) buffer = CByteBuffer(std::make_shared<std::vector<uint8_t>>(std::move(decoded)));
        return result;
    }
    // Only the block's first outputSize bytes are written; the rest stays as it was.
    if (buffer->size() < outputSize) throw CIndexOutOfBoundsException();
    return Decode(source, std::span(*buffer).first(outputSize));
}

void CLzss::ResetTrees()
{
    // Slot kRingSize is kNoNode itself, so parent and child writes through an empty link land
    // there without a check.
    leftChild_.assign(kRingSize + 1, kNoNode);
    // rightChild_ also holds the 256 roots at kRingSize + 1 + byte; comparison starting at 1 means
    // roots only get right children.
    rightChild_.assign(kRingSize + 1 + kRoots, kNoNode);
    parent_.assign(kRingSize + 1, kNoNode);
}

void CLzss::InsertString(unsigned position)
{
    const uint8_t* key = &ring_[position];
    // The root already sorts by first byte, so comparing starts at byte 1.
    unsigned node = kRingSize + 1 + key[0];
    int comparison = 1;
    leftChild_[position] = rightChild_[position] = kNoNode;
    matchLength_ = 0;
    for (;;) {
        uint16_t& child = comparison >= 0 ? rightChild_[node] : leftChild_[node];
        if (child == kNoNode) {
            child = static_cast<uint16_t>(position);
            parent_[position] = static_cast<uint16_t>(node);
            return;
        }
        node = child;
        unsigned length = 1;
        for (; length < kLongestMatch; ++length) {
            // node + length reaches up to 17 bytes past the ring's end, where Encode keeps a copy
            // of the ring's first bytes.
            comparison = key[length] - ring_[node + length];
            if (comparison != 0) break;
        }
        // Only a longer match replaces the best: among equal lengths the
        // first one met on the way down wins.
        if (length > matchLength_) {
            matchPosition_ = node;
            matchLength_ = length;
            if (length == kLongestMatch) break;
        }
    }
    // A full-length match: the new string takes the old node's place, so
    // such matches always name the latest occurrence.
    parent_[position] = parent_[node];
    leftChild_[position] = leftChild_[node];
    rightChild_[position] = rightChild_[node];
    parent_[leftChild_[node]] = static_cast<uint16_t>(position);
    parent_[rightChild_[node]] = static_cast<uint16_t>(position);
    const unsigned above = parent_[node];
    if (rightChild_[above] == node) rightChild_[above] = static_cast<uint16_t>(position);
    else leftChild_[above] = static_cast<uint16_t>(position);
    // With a kNoNode parent the replaced node is out of every tree, and DeleteString skips it.
    parent_[node] = kNoNode;
}

void CLzss::DeleteString(unsigned position)
{
    // Positions never inserted since ResetTrees, or replaced by a full match, are in no tree.
    if (parent_[position] == kNoNode) return;
    unsigned replacement;
    if (rightChild_[position] == kNoNode) {
        replacement = leftChild_[position];
    } else if (leftChild_[position] == kNoNode) {
        replacement = rightChild_[position];
    } else {
        // The largest string below the left child takes the place.
        replacement = leftChild_[position];
        if (rightChild_[replacement] != kNoNode) {
            do replacement = rightChild_[replacement];
            while (rightChild_[replacement] != kNoNode);
            rightChild_[parent_[replacement]] = leftChild_[replacement];
            parent_[leftChild_[replacement]] = parent_[replacement];
            leftChild_[replacement] = leftChild_[position];
            parent_[leftChild_[position]] = static_cast<uint16_t>(replacement);
        }
        rightChild_[replacement] = rightChild_[position];
        parent_[rightChild_[position]] = static_cast<uint16_t>(replacement);
    }
    parent_[replacement] = parent_[position];
    const unsigned above = parent_[position];
    if (rightChild_[above] == position) rightChild_[above] = static_cast<uint16_t>(replacement);
    else leftChild_[above] = static_cast<uint16_t>(replacement);
    parent_[position] = kNoNode;
}

int CLzss::Encode(std::span<const uint8_t> source, std::span<uint8_t> destination, size_t& encodedSize)
{
    if (source.size() <= kShortestInput) return kNotSmaller;
    // A stream at or above the input less 8 bytes is not worth keeping.
    const std::span<uint8_t> room = destination.first(std::min(destination.size(), source.size() - kLeastSaving - 1));
    ResetTrees();
    ring_.fill(0);
    size_t in = 0;
    unsigned lookAhead = 0;
    unsigned write = kRingStart;
    // Up to 18 bytes form the look-ahead at 4078 to 4095, where the decoder starts writing.
    for (; lookAhead < kLongestMatch && in < source.size(); ++lookAhead) ring_[write + lookAhead] = source[in++];
    // These 18 strings start in the zeros the decoder's ring also starts with, so early runs of
    // zeros can already be references.
    for (unsigned back = 1; back <= kLongestMatch; ++back) InsertString(write - back);
    InsertString(write);

    // oldest stays (write + 18) masked: the slot just past the look-ahead, whose string leaves its
    // tree before the next input byte overwrites it.
    unsigned oldest = 0;
    size_t written = 0;
    CGroup group;
    while (lookAhead > 0) {
        // Near the input's end a match can run past the bytes still to come, so it is cut to the
        // look-ahead.
        const unsigned length = std::min(matchLength_, lookAhead);
        unsigned consumed = 1;
        if (length < kShortestMatch) {
            group.AddLiteral(ring_[write]);
        } else {
            group.AddReference(matchPosition_, length);
            consumed = length;
        }
        if (group.IsFull() && !group.WriteTo(room, written)) return kNotSmaller;
        for (unsigned step = 0; step < consumed; ++step) {
            DeleteString(oldest);
            if (in < source.size()) {
                ring_[oldest] = source[in++];
                // Bytes 0 to 16 are copied behind the ring too, keeping InsertString's comparisons
                // past 4095 right.
                if (oldest < kLongestMatch - 1) ring_[oldest + kRingSize] = ring_[oldest];
            } else {
                --lookAhead;
            }
            oldest = (oldest + 1) & kRingMask;
            write = (write + 1) & kRingMask;
            // Each insert leaves the match for the string now at the write index, used by the
            // loop's next pass.
            if (lookAhead > 0) InsertString(write);
        }
    }
    if (!group.IsEmpty() && !group.WriteTo(room, written)) return kNotSmaller;
    encodedSize = written;
    return kEncoded;
}

int CLzss::Encode(std::span<const uint8_t> source, std::vector<uint8_t>& destination)
{
    // The most room Encode would allow anyway; inputs it refuses outright get none.
    std::vector<uint8_t> encoded(source.size() > kShortestInput ? source.size() - kLeastSaving - 1 : 0);
    size_t encodedSize = 0;
    const int result = Encode(source, std::span(encoded), encodedSize);
    encoded.resize(result == kEncoded ? encodedSize : 0);
    encoded.shrink_to_fit();
    destination.swap(encoded);
    return result;
}

int CLzss::EncodeToBuffer(std::span<const uint8_t> source, CByteBuffer& buffer, size_t& encodedSize)
{
    if (!buffer.isNull()) return Encode(source, std::span(*buffer), encodedSize);
    std::vector<uint8_t> encoded;
    const int result = Encode(source, encoded);
    if (result != kEncoded) return result;
    encodedSize = encoded.size();
    buffer = CByteBuffer(std::make_shared<std::vector<uint8_t>>(std::move(encoded)));
    return result;
}

} // namespace QLN
