// The clip's loop: it resets its layers once they have all ended, and keeps
// resetting while it is marked finished, until its owner removes it.
#include "framework/movie/movie_clip.h"

namespace QLN {

void CMovieClip::Update(CSceneContext& context)
{
    if (GetState() == StateFinished || AllLayersFinished()) Reset(context);
}

void CMovieClip::Reset(CSceneContext& context)
{
    ResetChildren(context);
    finishedLayers_ = 0;
}

bool CMovieClip::IsFinished() const
{
    return GetState() == StateFinished || AllLayersFinished();
}

} // namespace QLN
