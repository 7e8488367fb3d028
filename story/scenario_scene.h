// The chapter driver: walks the play list of the current scenario, calling
// the adventure and map scenes for its steps and the intermission after the
// last; fights a lost battle again; enters a chapter as a new game, a loaded
// game or the continuation of a suspended battle. Everything passes on the
// root context's value stack.
#pragma once

#include "framework/node.h"

namespace QLN {

class CScenario;

class CScenarioScene : public CNodeList {
public:
    // How the chapter was entered: the value the caller pushed.
    enum Mode { ModeNewGame = 0, ModeLoadedGame = 1, ModeContinue = 2 };
    enum State { StateWaiting = 0, StateNextStep = 1 };

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    // Makes the scenario current; false (and back to the title) when the
    // number names no scenario.
    bool SelectScenario(CSceneContext& context, int scenarioNumber);
    void StartChapter(CSceneContext& context, int scenarioNumber);
    void Continue(CSceneContext& context);
    void AfterBattle(CSceneContext& context);
    void AfterIntermission(CSceneContext& context);
    // The next step on the next update, or the intermission after the last.
    void GoOn(CSceneContext& context);
    void BackToTitle();

    int mode_ = ModeNewGame;
    CScenario* scenario_ = nullptr;   // an entry of the game's scenario list
};

} // namespace QLN
