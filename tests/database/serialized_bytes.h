// Helpers for tests that check stored records byte by byte.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/file/serializer.h"

namespace QLN::Test {

// The little-endian int at a byte offset of the buffer.
inline int IntAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t bits = 0;
    for (size_t index = 0; index < 4; ++index) bits |= static_cast<uint32_t>(bytes.at(offset + index)) << (8 * index);
    return static_cast<int>(bits);
}

inline void PutIntAt(std::vector<uint8_t>& bytes, size_t offset, int value)
{
    for (size_t index = 0; index < 4; ++index) bytes.at(offset + index) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * index));
}

template <typename Record>
std::vector<uint8_t> Stored(Record& record)
{
    CSerializer serializer;
    record.Serialize(serializer);
    return serializer.GetBuffer();
}

// Loads the bytes into the record; true when the serializer did not fail.
template <typename Record>
bool LoadInto(Record& record, const std::vector<uint8_t>& bytes)
{
    CSerializer serializer;
    serializer.GetBuffer() = bytes;
    serializer.SetStoring(false);
    record.Serialize(serializer);
    return !serializer.Failed();
}

} // namespace QLN::Test
