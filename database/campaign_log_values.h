// The values the campaign log writes about a campaign, as "key=value" words:
// the funds a battle starts with, what a commit leaves and the whole
// campaign with the CRC-32 of its save bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/campaign.h"

namespace QLN {

class CScenarioList;

// The bytes a save file of the campaign holds.
std::vector<uint8_t> StoreCampaignBytes(CCampaign& campaign);
// The scenario's key in the scenario file ("01_C"); "?" for an unknown number.
std::string ScenarioKey(const CScenarioList& scenarios, int scenarioNumber);

// "money= points= proficiency=", from any three values.
std::string FundsValues(int money, int points, int proficiency);
// "money= points= proficiency= turns= items=".
std::string CommitValues(const CCampaign& campaign);
// "money= points= proficiency= retries= turns= party= items= counters= crc=".
std::string CampaignValues(CCampaign& campaign);

} // namespace QLN
