// The adventure scene: one step of a chapter. It takes the step id from its
// caller, builds the background window, the two message windows and a state
// stack that runs the step's compiled script from MAIN; when the stack runs
// empty it hands its result (variable 0, the step id unless the script
// changed it) back to the caller and returns.
#pragma once

#include <array>

#include "framework/scene_manager.h"
#include "story/adventure/back_table.h"
#include "story/adventure/back_window.h"
#include "tactics/message_window.h"

namespace QLN {

class CAdvContext : public CSceneContext {
public:
    static constexpr int ResultVariable = 0;

    CSmartPointer<CAdvBackWindow> backWindow;                 // never owning
    CBackTable backs;                                         // filled by the script's backdef
    std::array<CSmartPointer<CMessageWindow>, 2> messageWindows;   // by side, never owning
};

class CAdvScene : public CScene {
public:
    enum State { StateRunning = 0, StateEnded = 1 };
    enum ChildKey { KeyBackWindow = 0, KeyLeftMessage = 1, KeyRightMessage = 2, KeyStateStack = 3 };
    // Script functions may call themselves; one that never stops ends the
    // scene here.
    static constexpr int MaxStateDepth = 256;

    CAdvScene();

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

    CAdvContext& GetAdvContext();
    // The script stands at a wait for input that no click or Ctrl has
    // answered yet.
    bool IsWaitingForInput() const;

private:
    class CStateStack;

    void AddMessageWindow(CSceneContext& context, int side, int x, int y, int key);
    static void HideAndLock(CSceneContext& context);

    CSmartPointer<CSceneManager> stateStack_;   // the child under KeyStateStack, never owning
};

} // namespace QLN
