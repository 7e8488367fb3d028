// Any bytes as the suspend file "data.con", read into a campaign and a world
// holding some play. A failed read must leave the campaign exactly as it
// was (the game's own campaign goes on); a read that succeeds must store and
// read back to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "database/campaign.h"
#include "tactics/suspend_file.h"
#include "world_record.h"

namespace {

using Bytes = std::vector<uint8_t>;

QLN::CCampaign Played()
{
    QLN::CCampaign campaign;
    campaign.Reset();
    campaign.summary.hero = 1;
    campaign.summary.money = 800;
    campaign.party = {0, 1};
    campaign.GetProgress(1, true)->level = 6;
    campaign.IncrementItem(3);
    return campaign;
}

Bytes StoreCampaign(QLN::CCampaign& campaign)
{
    QLN::CSerializer serializer;
    serializer.SerializeObject(campaign);
    return serializer.GetBuffer();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace QLN;
    CCampaign campaign = Played();
    const Bytes before = StoreCampaign(campaign);
    SLG::CWorld world;
    Fuzz::FillPlayedWorld(world);
    if (!SLG::ReadSuspendRecords({data, data + size}, campaign, world).empty()) {
        if (StoreCampaign(campaign) != before) std::abort();
        return 0;
    }
    const Bytes stored = SLG::StoreSuspendRecords(campaign, world);
    CCampaign again;
    SLG::CWorld againWorld;
    if (!SLG::ReadSuspendRecords(stored, again, againWorld).empty()) std::abort();
    if (SLG::StoreSuspendRecords(again, againWorld) != stored) std::abort();
    return 0;
}
