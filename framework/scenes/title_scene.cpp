// The title's layout, its menu and what each item does.
#include "framework/scenes/title_scene.h"

#include "framework/config_table.h"
#include "framework/file/file_finder.h"
#include "framework/game_main.h"
#include "framework/scene_factory.h"
#include "framework/scenes/data_load_scene.h"
#include "framework/widgets/button.h"
#include "framework/widgets/menu_item.h"

namespace QLN {

namespace {

// The pushed values the next scenes read: the save screen's load mode and
// the chapter driver's continue mode.
constexpr int SaveLoadModeLoad = 0;
constexpr int ChapterModeContinue = 2;

} // namespace

void CTitleScene::OnInit(CSceneContext& context)
{
    InheritContext(context);
    GUI::LoadGuiFile(layout_, ConfigTable.GetFileName("TITLE_GUI"));
    AddChild(MakeLayoutSprite(layout_, 0, 0, 0), 0);
    AddChild(MakeLayoutSprite(layout_, 1, 110, 145), 1);
    AddChild(MakeLayoutSprite(layout_, 2, 90, 150), 2);
    AddMenuItem(NewGameKey, 350, ItemNewGame, 5);
    AddMenuItem(LoadKey, 375, ItemLoad, 6);
    AddMenuItem(ContinueKey, 400, ItemContinue, 7);
    AddMenuItem(ExtraKey, 425, ItemExtra, 9);
    AddMenuItem(QuitKey, 450, ItemQuit, 10);

    SetState(StateWaitFade);
    // From covered to clear, unless a fade is still running.
    context.game->GetFadeLayer()->FadeIn(FadeFrames);
    nextScene_ = NoNextScene;
    context.music->SelectByName("TITLE");
    context.music->Play();
}

void CTitleScene::AddMenuItem(int key, int y, int code, int labelGraphic)
{
    constexpr int ButtonGraphic = 4;
    auto item = std::make_unique<CMenuItem>(code);
    item->SetPosition(228, y);
    auto button = std::make_unique<CChoiceButton>();
    layout_.AttachButtonSprites(*button, ButtonGraphic, -117, 8);
    button->SetHitRect(RECT{0, -9, 120, 8});
    item->AddChild(std::move(button), ItemButtonKey);
    item->AddChild(MakeLayoutSprite(layout_, labelGraphic, 0, 0), 2);
    AddChild(std::move(item), key);
}

void CTitleScene::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateWaitFade:
        if (context.game->GetFadeLayer()->IsFading()) break;
        if (nextScene_ != NoNextScene) {
            // The jump removes the title.
            GetManager()->Jump(nextScene_);
            break;
        }
        context.input->SetCursorVisible(true);
        context.input->SetLocked(false);
        SetState(StateIdle);
        break;
    case ItemNewGame:
        Leave(context, SceneHeroSelect);
        break;
    case ItemLoad:
        context.PushValue(SaveLoadModeLoad);
        Leave(context, SceneSaveLoad);
        break;
    case ItemContinue:
        if (!CFileFinder::FileExists(SaveFolderName + "\\" + SuspendFileName)) {
            SetState(StateIdle);
            break;
        }
        context.PushValue(ChapterModeContinue);
        Leave(context, SceneScenario);
        break;
    case ItemQuit:
        GetManager()->Exit();
        SetState(StateIdle);
        break;
    default:
        break;
    }
}

void CTitleScene::Leave(CSceneContext& context, int nextScene)
{
    // Locked for every choice, continue too: a second click during the fade
    // would push again or change the next scene.
    context.input->SetCursorVisible(false);
    context.input->SetLocked(true);
    nextScene_ = nextScene;
    context.game->GetFadeLayer()->FadeOut(FadeFrames);
    context.music->FadeOut(FadeFrames);
    SetState(StateWaitFade);
}

} // namespace QLN
