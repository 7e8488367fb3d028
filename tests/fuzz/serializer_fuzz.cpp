// Loads a campaign-like record, and a record of every other kind of value,
// from any bytes. What loads without failing must store and load back to the
// very same bytes; a loaded nested serializer must read on from its loaded
// position without leaving its buffer.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "campaign_record.h"
#include "every_kind_record.h"

namespace {

template <typename Record>
std::vector<uint8_t> Store(Record& record)
{
    QLN::CSerializer serializer;
    serializer.SerializeObject(record);
    return serializer.GetBuffer();
}

template <typename Record>
bool Load(const std::vector<uint8_t>& bytes, Record& record)
{
    QLN::CSerializer serializer;
    serializer.GetBuffer() = bytes;
    serializer.SetStoring(false);
    serializer.SerializeObject(record);
    return !serializer.Failed();
}

template <typename Record>
void CheckRoundTrip(const std::vector<uint8_t>& bytes)
{
    Record record;
    if (!Load(bytes, record)) return;
    std::vector<uint8_t> stored = Store(record);
    Record again;
    if (!Load(stored, again) || Store(again) != stored) std::abort();
}

void ReadOnInNested(const std::vector<uint8_t>& bytes)
{
    QLN::Fuzz::CEveryKindRecord record;
    if (!Load(bytes, record) || record.nested.IsStoring()) return;
    const size_t remaining = record.nested.RemainingBytes();
    if (record.nested.GetReadPosition() + remaining != record.nested.GetBuffer().size()) std::abort();
    std::string text;
    record.nested.SerializeString(text);
    if (!record.nested.Failed() && text.size() >= remaining) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    CheckRoundTrip<QLN::Fuzz::CCampaignRecord>(bytes);
    CheckRoundTrip<QLN::Fuzz::CEveryKindRecord>(bytes);
    ReadOnInNested(bytes);
    return 0;
}
