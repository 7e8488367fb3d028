/*
 * Plays a movie clip once: every update after it finishes hides it and, with removeWhenFinished
 * and an owner, asks the owner to finish the current child; CreateEffectClip gives null when the
 * library cannot build the clip.
 */
#include "tactics/map/one_shot_clip.h"

#include "framework/movie/symbol_library.h"
#include "framework/scene_context.h"

namespace QLN::SLG {

void COneShotClip::Update(CSceneContext& context)
{
    if (!IsFinished()) return;
    SetVisible(false);
    if (removeWhenFinished && context.owner != nullptr) context.owner->FinishCurrentChild();
}

void COneShotClip::Reset(CSceneContext& context)
{
    CMovieClip::Reset(context);
    SetState(StatePlaying);
    SetVisible(true);
}

std::unique_ptr<COneShotClip> CreateEffectClip(CSymbolLibrary& library, std::string_view name)
{
    auto clip = std::make_unique<COneShotClip>();
    if (!library.BuildClipByName(name, *clip)) return nullptr;
    return clip;
}

} // namespace QLN::SLG
