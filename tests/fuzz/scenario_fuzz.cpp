// Any bytes as a scenario file; then every step file and rank it answers.
#include <cstdint>

#include "database/scenario_list.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace QLN;
    Fuzz::Folder().Put("scenario.xml", data, size);

    CScenarioList list;
    LoadScenarioFile(list, "scenario.xml");
    for (const auto& [number, scenario] : list.scenarios) {
        for (const CScenarioStep& step : scenario.steps) scenario.GetStepFile(step.id);
        scenario.GetExpertRank(list.GetChapterNumber(number));
    }
    return 0;
}
