// The intermission (scene 8), called by the chapter driver at the end of a
// chapter: the party built from the campaign, the campaign bar and the menus
// in their cache. It leaves 1 (go on to the next chapter) or 0 (back to the
// title) on its caller's stack.
#pragma once

#include "framework/scene_manager.h"
#include "story/intermission/intermission_context.h"

namespace QLN {

class CIntermissionScene : public CScene {
public:
    enum State {
        StateIdle = 0,
        StateWaitFadeIn = 1,
        StateCallData = 2,    // asked for by the main menu's データ
        StateLeaving = 3,     // asked for by the menus, with the result on the stack
        StateWaitFadeOut = 4,
    };
    enum Key { BackgroundKey = 0, CampaignBarKey = 1, MenuCacheKey = 2 };
    // What the save screen leaves after a load.
    static constexpr int SaveScreenLoaded = 0;
    static constexpr int FadeFrames = 30;

    CIntermissionScene();

    void OnInit(CSceneContext& context) override;
    // Builds everything again from the campaign, after a save was loaded.
    void Reset(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

    // The save screen is to be called over the intermission.
    void RequestSaveScreen() { SetState(StateCallData); }
    // The intermission is to fade out and return.
    void RequestLeave() { SetState(StateLeaving); }

    CIntermissionContext& Party() { return static_cast<CIntermissionContext&>(GetContext()); }

private:
    void BuildParty();
    // The music and the screen fade in; the input waits for the screen.
    void FadeIn();
    // The campaign log's line of the campaign as the intermission opens.
    static void LogOpening(CSceneContext& context);
    void Unlock(CSceneContext& context);
    void CallSaveScreen(CSceneContext& context);
    void Leave(CSceneContext& context);
    // The loaded campaign's chapter, in this scene's context and the caller's.
    void SelectLoadedChapter(CSceneContext& context);
};

} // namespace QLN
