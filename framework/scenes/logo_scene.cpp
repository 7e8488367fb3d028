// The logo's states: fade in, show, fade out, then the title.
#include "framework/scenes/logo_scene.h"

#include "framework/game_main.h"
#include "framework/scene_factory.h"
#include "framework/scenes/data_load_scene.h"

namespace QLN {

void CLogoScene::OnInit(CSceneContext& context)
{
    constexpr int Background = 282;
    constexpr int Logo = 281;
    GUI::CGuiLibrary& layout = context.game->GetSystemLayout();
    AddChild(MakeLayoutSprite(layout, Background, 0, 0), 0);
    AddChild(MakeLayoutSprite(layout, Logo, 103, 118), 1);
    CFadeLayer& fade = *context.game->GetFadeLayer();
    // Covered at once, so the logo appears only by its fade-in.
    if (!fade.IsFading()) fade.FadeOut(1);
    SetState(StateFadeIn);
}

void CLogoScene::Update(CSceneContext& context)
{
    constexpr int LeftButton = 0;
    constexpr int Released = 3;
    CFadeLayer& fade = *context.game->GetFadeLayer();
    switch (GetState()) {
    case StateFadeIn:
        // Waits first for any fade still running, such as the one-frame cover from OnInit, before
        // starting the 30-frame fade-in.
        if (fade.IsFading()) break;
        fade.FadeIn(FadeFrames);
        SetState(StateFadingIn);
        break;
    case StateFadingIn:
        if (fade.IsFading()) break;
        counter_ = 0;
        // Input is unlocked only here, after the fade-in has ended.
        context.input->SetLocked(false);
        SetState(StateShow);
        break;
    case StateShow:
        // Leaves after ShowFrames or on a released left button: counter_ starts at 0 and is
        // pre-incremented, so on the 200th Show update it reaches 200 and the wait ends.
        if (++counter_ < ShowFrames && context.input->GetButton(LeftButton) != Released) break;
        // Locked again before the fade-out, so no further click is taken.
        context.input->SetLocked(true);
        fade.FadeOut(FadeFrames);
        SetState(StateFadingOut);
        break;
    case StateFadingOut:
        if (fade.IsFading()) break;
        // StateDone does nothing in Update, so the jump is requested only once.
        GetManager()->Jump(SceneTitle);
        SetState(StateDone);
        break;
    default:
        break;
    }
}

} // namespace QLN
