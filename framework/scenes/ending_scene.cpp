/*
 * Plays an ending clip in three states. OnInit pops the step id its caller pushed, loads that
 * step's symbols and builds "ED", which becomes the child only if it is a movie clip. Update waits
 * for the fade-in, starts the clip, waits for it to finish, logs the campaign and jumps to the
 * logo.
 */
#include "framework/scenes/ending_scene.h"

#include "framework/campaign_log.h"
#include "framework/game_main.h"
#include "framework/movie/movie_clip.h"
#include "framework/scene_factory.h"

namespace QLN {

void CEndingScene::OnInit(CSceneContext& context)
{
    const int stepId = context.TopValue();
    context.PopValue();
    LoadSymbolFile(symbols_, context.game->GetGameData().GetStepFile(context, stepId));
    std::unique_ptr<CNode> symbol = symbols_.CreateByName("ED");
    clip_ = dynamic_cast<CMovieClip*>(symbol.get());
    if (clip_ == nullptr) {
        // A missing or faulty step file: nothing to play, back to the logo.
        SetState(StateDone);
        return;
    }
    clip_->Reset(context);
    // Held inactive so the clip does not advance under the fade; Update activates it once the fade
    // has stopped.
    clip_->SetActive(false);
    SetChild(CSmartPointer<CNode>(symbol.release()));
    context.game->GetFadeLayer()->FadeIn(FadeFrames);
    SetState(StateWaitFade);
}

void CEndingScene::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateWaitFade:
        if (context.game->GetFadeLayer()->IsFading()) break;
        clip_->SetActive(true);
        SetState(StatePlaying);
        break;
    case StatePlaying:
        if (!clip_->IsFinished()) break;
        clip_->SetActive(false);
        clip_->SetVisible(false);
        SetState(StateDone);
        LogCampaign("ending");
        break;
    default:
        GetManager()->Jump(SceneLogo);
        break;
    }
}

} // namespace QLN
