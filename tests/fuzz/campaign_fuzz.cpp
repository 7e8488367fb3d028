// Loads a campaign holding some play from any bytes. A failed load must leave
// it exactly as it was; a load that succeeds must store and load back to the
// very same bytes, and the check that saves pass runs on it against a small
// database.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "database/campaign.h"
#include "database/campaign_check.h"
#include "database/game_database.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Store(QLN::CCampaign& campaign)
{
    QLN::CSerializer serializer;
    serializer.SerializeObject(campaign);
    return serializer.GetBuffer();
}

bool Load(const Bytes& bytes, QLN::CCampaign& campaign)
{
    QLN::CSerializer serializer;
    serializer.GetBuffer() = bytes;
    serializer.SetStoring(false);
    serializer.SerializeObject(campaign);
    return !serializer.Failed();
}

QLN::CCampaign Played()
{
    QLN::CCampaign campaign;
    campaign.Reset();
    campaign.summary.hero = 3;
    campaign.summary.money = 1200;
    campaign.nextScenario = 4;
    campaign.party = {3, 7};
    QLN::CCharaProgress* hero = campaign.GetProgress(3, true);
    hero->level = 9;
    hero->trainedAbilities = {{4, 2}};
    hero->items = {{11, 0}};
    campaign.IncrementItem(5);
    campaign.AddCount(2, 6);
    return campaign;
}

// Chapters 0 to 4 and the characters 3 and 7, as Played() names them.
const QLN::CGameDatabase& Database()
{
    static QLN::CGameDatabase database;
    if (database.scenarios.scenarios.empty()) {
        for (int scenario = 0; scenario <= 4; ++scenario) database.scenarios.scenarios[scenario].chapterNumber = scenario + 1;
        for (int chara : {3, 7}) database.charas.charas[chara];
    }
    return database;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QLN::CCampaign campaign = Played();
    const Bytes before = Store(campaign);
    if (!Load({data, data + size}, campaign)) {
        if (Store(campaign) != before) std::abort();
        return 0;
    }
    (void)QLN::IsPlayableCampaign(campaign, Database());
    const Bytes stored = Store(campaign);
    QLN::CCampaign again;
    if (!Load(stored, again) || Store(again) != stored) std::abort();
    return 0;
}
