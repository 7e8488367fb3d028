// A test tool's scene: plays one stage file as a one-battle chapter of a
// new campaign (the first hero), numbered 0 and titled with the file's
// name, and goes to the title when the battle ends. The program puts it in
// the logo's place when started with --stage, so it follows the data load.
#pragma once

#include <string>

#include "database/scenario_list.h"
#include "framework/node.h"

namespace QLN {

class CStageTrialScene : public CNodeList {
public:
    explicit CStageTrialScene(std::string stageFile);

    // The campaign and the chapter, then the battle; the title when the data
    // lack what a new campaign needs.
    void OnInit(CSceneContext& context) override;
    // The battle's stage id and outcome are read by no one.
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    CScenario chapter_;
};

} // namespace QLN
