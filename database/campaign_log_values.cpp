/*
 * Builds the "key=value" words the campaign log writes about a campaign. StoreCampaignBytes runs
 * the campaign through a storing serializer to get its save-file bytes, and CampaignValues passes
 * those bytes to CrcValue for its last word. FundsValues is the common head of both CommitValues
 * and CampaignValues, and ScenarioKey turns a scenario number into its name for the log.
 */
#include "database/campaign_log_values.h"

#include "database/scenario_list.h"
#include "framework/campaign_log.h"
#include "framework/file/serializer.h"

namespace QLN {

// Takes a non-const campaign because storing walks and moves the campaign's party cursor.
std::vector<uint8_t> StoreCampaignBytes(CCampaign& campaign)
{
    CSerializer serializer;
    serializer.SerializeObject(campaign);
    return serializer.GetBuffer();
}

std::string ScenarioKey(const CScenarioList& scenarios, int scenarioNumber)
{
    const std::string key = scenarios.names.FindName(scenarioNumber);
    // A number with no name gives an empty string, which is logged as "?".
    return key.empty() ? "?" : key;
}

std::string FundsValues(int money, int points, int proficiency)
{
    return "money=" + std::to_string(money) + " points=" + std::to_string(points) +
           " proficiency=" + std::to_string(proficiency);
}

std::string CommitValues(const CCampaign& campaign)
{
    const CSaveSummary& summary = campaign.summary;
    return FundsValues(summary.money, summary.points, summary.proficiency) +
           " turns=" + std::to_string(summary.totalTurns) + " items=" + ListValue(campaign.itemCounts);
}

std::string CampaignValues(CCampaign& campaign)
{
    const CSaveSummary& summary = campaign.summary;
    return FundsValues(summary.money, summary.points, summary.proficiency) +
           " retries=" + std::to_string(summary.retryCount) + " turns=" + std::to_string(summary.totalTurns) +
           " party=" + ListValue(campaign.party) + " items=" + ListValue(campaign.itemCounts) +
           " counters=" + ListValue(campaign.counters) + " " + CrcValue(StoreCampaignBytes(campaign));
}

} // namespace QLN
