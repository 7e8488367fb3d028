// CIdValue: the (id, value) pair of every ability, spirit-slot and item list,
// and the one way such a list goes through the serializer.
#pragma once

#include <vector>

#include "framework/file/serializer.h"

namespace QLN {

class CIdValue : public CSerializable {
public:
    CIdValue() = default;
    CIdValue(int id, int value) : id(id), value(value) {}

    void Serialize(CSerializerBase& serializer) override;
    bool operator==(const CIdValue& other) const { return id == other.id && value == other.value; }

    int id = -1;
    int value = 0;
};

// An int count, then each pair. Loading empties the list and appends fresh
// pairs in stream order; a count the bytes left cannot hold fails the load
// before anything is read.
void SerializeIdValues(CSerializerBase& serializer, std::vector<CIdValue>& values);

} // namespace QLN
