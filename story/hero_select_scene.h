// Hero selection (scene 3): the player picks one of the two heroes, reads a
// short description of each and confirms; a new campaign then starts with
// that hero at the first chapter and the chapter driver takes over.
#pragma once

#include "framework/draw/gui_library.h"
#include "framework/scene_manager.h"
#include "framework/widgets/button.h"

namespace QLN {

class CGameDatabase;

// A new campaign for `hero` at chapter "01_C" with both heroes in the party,
// each with a fresh record. False, with the campaign untouched, when the data
// lack the chapter or either hero.
bool StartNewGame(CGameDatabase& database, int hero);

// The scene's own context: the hero screen's layout and, in variable 0, the
// hero chosen: 1 when the context is made, 0 once the scene is built.
class CHeroSelectContext : public CSceneContext {
public:
    static constexpr int VariableHero = 0;

    CHeroSelectContext() { GetVariable(VariableHero) = 1; }

    GUI::CGuiLibrary layout;
};

// One hero's row: half transparent until the mouse is on it or it is chosen.
class CHeroButton : public CButton {
public:
    CHeroButton(int hero, GUI::CGuiLibrary& layout);

    // The strip and the name plate, opaque unless the button is at rest
    // (StateNormal).
    void Draw(CSceneContext& context) override;
    // Chooses the hero: variable 0 and the scene's StateHeroChosen.
    void OnClick(CSceneContext& context) override;

private:
    int hero_;
    CNodeList parts_;
};

class CHeroSelectScene : public CScene {
public:
    enum State {
        StateIdle = 0,
        StateWaitFade = 1,
        StateCancel = 2,
        StateHeroChosen = 3,
        StateConfirm = 4,
        StateNoticeClosed = 5,
    };
    enum Key {
        RightClickKey = 0,
        BackgroundKey = 1,
        PanelKey = 2,
        FirstHeroKey = 3,
        SecondHeroKey = 4,
        PortraitKey = 5,
        DescriptionFrameKey = 6,
        DescriptionKey = 7,
        OkKey = 8,
        NoticeKey = 9,
    };
    static constexpr int HeroCount = 2;
    static constexpr int FadeFrames = 30;

    CHeroSelectScene();

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

private:
    CHeroSelectContext& Heroes() { return static_cast<CHeroSelectContext&>(GetContext()); }
    void Build();
    // Variable 0 as a hero index: 0, or 1 for any other value.
    int ChosenHero();
    void ShowHero(int hero);
    void Confirm(CSceneContext& context);
    // Fades the screen and the music out, then jumps to `nextScene`.
    void Leave(CSceneContext& context, int nextScene);
    void SetControlsActive(bool active);
    void WaitForFade(CSceneContext& context);

    int nextScene_ = -1;
};

} // namespace QLN
