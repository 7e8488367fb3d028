// A story world over a demo tree: the keyword table, the music and sound
// names and the whole database loaded as the game loads them at start, so
// that adventure scripts compile and run against the demo's own names.
#pragma once

#include <string>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/name_table.h"
#include "tests/data/demo_folders.h"
#include "tests/story/story_world.h"

namespace QLN::DemoData {

class DemoStoryWorld : public StoryTest::StoryWorld {
public:
    explicit DemoStoryWorld(const std::string& tree, const std::string& inputScript = "") : StoryWorld(inputScript)
    {
        CFileAccessor::SetBaseFolder(TreeFolder(tree).string());
        ConfigTable = CConfigTable();
        for (CNameTable* names : {&BgmNames, &SeNames, &FaceNames, &CharaIdNames, &WeaponIdNames, &FlagIdNames, &BackNames})
            *names = CNameTable();
        LoadConfigFile(ConfigTable, ConfigXmlFileName);
        BgmNames.LoadIdFile(ConfigTable.GetFileName("BGM_ID"));
        SeNames.LoadIdFile(ConfigTable.GetFileName("SE_ID"));
        Database().Load();
    }

    // The scenario becomes the current chapter, as the chapter driver makes it.
    void EnterScenario(int number)
    {
        CScenario* scenario = Database().scenarios.Find(number);
        context.scenario = scenario ? CSmartPointer<CScenario>::Link(scenario) : CSmartPointer<CScenario>();
        Database().campaign.summary.currentScenario = number;
        Database().campaign.nextScenario = -1;
    }
};

} // namespace QLN::DemoData
