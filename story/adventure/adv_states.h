// The built-in states of the adventure program that compiled scripts call:
// a message, a background, the hero route; with the framework's waits they
// make the states of AdvStateId.
#pragma once

#include "framework/name_table.h"
#include "framework/node.h"

namespace QLN {

class CAdvProgram;
class CAdvContext;
class CCampaign;

// Pops mask, text index, expression, chara and side; shows the message in
// that side's window, which becomes the speaking one, and dims the other.
class CAdvMessageState : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;
};

// Pops a background number and shows it; a number the table cannot show
// leaves the background as it was.
class CAdvBackState : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;
};

// Sends each hero down their own route at the end of the first chapter,
// unless the script chose the next chapter itself.
class CHeroRouteState : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;
};

// In chapter "01_C" only: hero 0 goes on to "02_T" with the party
// {PLAYER_VESTOR}, any other hero to "02_H" with {PLAYER_LIMERA}. When a
// name is missing from the data nothing changes.
void SelectHeroRoute(CCampaign& campaign, const CNameTable& scenarioNames);

// Makes every state of AdvStateId and registers it under its id.
void RegisterAdvStates(CAdvProgram& program, CAdvContext& context);

} // namespace QLN
