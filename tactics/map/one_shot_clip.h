// COneShotClip: an effect of the map (an arrival ring, an explosion, a phase
// banner) that plays once and then hides, instead of looping as a movie clip
// does; with its remove flag set it also leaves its parent when it is done.
#pragma once

#include <memory>
#include <string_view>

#include "framework/movie/movie_clip.h"

namespace QLN {
class CSymbolLibrary;
}

namespace QLN::SLG {

class COneShotClip : public CMovieClip {
public:
    // Hides the clip once it has finished; with the flag set, the parent
    // then unlinks (and deletes) it after this update.
    void Update(CSceneContext& context) override;
    // From the first frame, shown again.
    void Reset(CSceneContext& context) override;

    bool removeWhenFinished = false;
};

// The clip of the effect symbol `name`; null for a missing name or a symbol
// that is not a movie clip.
std::unique_ptr<COneShotClip> CreateEffectClip(CSymbolLibrary& library, std::string_view name);

} // namespace QLN::SLG
