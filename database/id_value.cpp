/*
 * Moves (id, value) pairs and lists of them through the serializer, each pair as two ints with the
 * id first.
 */
#include "database/id_value.h"

namespace QLN {
namespace {

constexpr size_t IdValueBytes = 8;

} // namespace

void CIdValue::Serialize(CSerializerBase& serializer)
{
    serializer.SerializeInt(id);
    serializer.SerializeInt(value);
}

void SerializeIdValues(CSerializerBase& serializer, std::vector<CIdValue>& values)
{
    // When storing, the list's size is written; when loading, the read overwrites it, so one call
    // serves both directions.
    int count = static_cast<int>(values.size());
    serializer.SerializeInt(count);
    if (serializer.IsStoring()) {
        for (CIdValue& entry : values) entry.Serialize(serializer);
        return;
    }
    values.clear();
    // Eight bytes per pair, for two ints; a count too large for the bytes left leaves the list
    // empty.
    if (!serializer.CountFits(count, IdValueBytes)) return;
    for (int index = 0; index < count; ++index) {
        CIdValue entry;
        entry.Serialize(serializer);
        values.push_back(entry);
    }
}

} // namespace QLN
