// Loads a campaign-like record from any bytes. What loads without failing
// must store and load back to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "campaign_record.h"

namespace {

std::vector<uint8_t> Store(QLN::Fuzz::CCampaignRecord& record)
{
    QLN::CSerializer serializer;
    serializer.SerializeObject(record);
    return serializer.GetBuffer();
}

bool Load(const std::vector<uint8_t>& bytes, QLN::Fuzz::CCampaignRecord& record)
{
    QLN::CSerializer serializer;
    serializer.GetBuffer() = bytes;
    serializer.SetStoring(false);
    serializer.SerializeObject(record);
    return !serializer.Failed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QLN::Fuzz::CCampaignRecord record;
    if (!Load({data, data + size}, record)) return 0;
    std::vector<uint8_t> stored = Store(record);
    QLN::Fuzz::CCampaignRecord again;
    if (!Load(stored, again) || Store(again) != stored) std::abort();
    return 0;
}
