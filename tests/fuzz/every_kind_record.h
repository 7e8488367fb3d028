// A record of every kind of value the serializer writes that the campaign
// record leaves out, down to a whole serializer nested in it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/file/serializer.h"

namespace QLN::Fuzz {

struct CEveryKindRecord : CSerializable {
    uint32_t word = 0;
    uint16_t half = 0;
    uint8_t byte = 0;
    std::string text;
    std::vector<uint32_t> words;
    std::vector<uint16_t> halves;
    std::vector<std::string> texts;
    std::vector<uint8_t> bytes;
    std::vector<bool> flags;
    CSerializer nested;

    void Serialize(CSerializerBase& serializer) override
    {
        serializer.Serialize32(word);
        serializer.Serialize16(half);
        serializer.SerializeByte(byte);
        serializer.SerializeString(text);
        serializer.SerializeVector32(words);
        serializer.SerializeVector16(halves);
        serializer.SerializeStrings(texts);
        serializer.SerializeBytes(bytes);
        serializer.SerializeBools(flags);
        serializer.SerializeSerializer(nested);
    }
};

} // namespace QLN::Fuzz
