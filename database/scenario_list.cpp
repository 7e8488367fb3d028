/*
 * Look up scenario records by number. Every query on a number that is not present gives a neutral
 * result: a null pointer, chapter 0 or an empty title. Clear empties both the records and the name
 * table, so that a new file can be loaded.
 */
#include "database/scenario_list.h"

#include <algorithm>

namespace QLN {

// Rank 2 needs a score strictly above hardThreshold, and rank 1 needs at least normalThreshold.
// For example, with normal 100 and hard 200, a score of 200 gives 1, 201 gives 2 and 99 gives 0.
int CScenario::GetExpertRank(int score) const
{
    if (score > hardThreshold) return 2;
    return score >= normalThreshold ? 1 : 0;
}

// A step id with no stored file gives an empty string.
std::string CScenario::GetStepFile(int stepId) const
{
    const auto found = stepFiles.find(stepId);
    return found == stepFiles.end() ? std::string() : found->second;
}

void CScenarioList::Clear()
{
    scenarios.clear();
    // The names are replaced with a fresh table, so no id keeps a number from the previous load.
    names = CNameTable();
}

const CScenario* CScenarioList::Find(int scenarioNumber) const
{
    const auto found = scenarios.find(scenarioNumber);
    return found == scenarios.end() ? nullptr : &found->second;
}

CScenario* CScenarioList::Find(int scenarioNumber)
{
    const auto found = scenarios.find(scenarioNumber);
    return found == scenarios.end() ? nullptr : &found->second;
}

// Compares addresses one by one, so the result is true only for a pointer to a record stored in
// this list.
bool CScenarioList::Holds(const CScenario* scenario) const
{
    return std::any_of(scenarios.begin(), scenarios.end(), [scenario](const auto& entry) { return &entry.second == scenario; });
}

int CScenarioList::GetChapterNumber(int scenarioNumber) const
{
    const CScenario* scenario = Find(scenarioNumber);
    return scenario != nullptr ? scenario->chapterNumber : 0;
}

std::string CScenarioList::GetTitle(int scenarioNumber) const
{
    const CScenario* scenario = Find(scenarioNumber);
    return scenario != nullptr ? scenario->title : std::string();
}

} // namespace QLN
