// The title: the picture, the game's name and the menu (new game, load,
// continue, an item without an action, quit), with its music. A chosen item
// fades the screen and the music out, then the title jumps to the next scene.
#pragma once

#include "framework/draw/gui_library.h"
#include "framework/scene_manager.h"

namespace QLN {

class CTitleScene : public CScene {
public:
    // Idle, waiting for a fade, or the code of the item clicked in this
    // frame.
    enum State {
        StateIdle = 0,
        StateWaitFade = 1,
        ItemNewGame = 2,
        ItemLoad = 3,
        ItemContinue = 4,
        ItemExtra = 6,
        ItemQuit = 7,
    };
    // The menu items' keys; each item holds its button at ItemButtonKey.
    enum Key { NewGameKey = 4, LoadKey = 5, ContinueKey = 6, ExtraKey = 8, QuitKey = 9 };
    static constexpr int ItemButtonKey = 1;
    static constexpr int NoNextScene = -1;
    static constexpr int FadeFrames = 30;

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

private:
    void AddMenuItem(int key, int y, int code, int labelGraphic);
    // Locks the menu and fades out towards the next scene.
    void Leave(CSceneContext& context, int nextScene);

    GUI::CGuiLibrary layout_;
    int nextScene_ = NoNextScene;
};

} // namespace QLN
