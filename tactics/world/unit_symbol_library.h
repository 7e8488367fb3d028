// The symbols of one unit: its figure sprites and its battle reactions. The
// four reaction clips latch once finished, so the battle demo reads "done"
// for as long as it needs.
#pragma once

#include <memory>
#include <string_view>

#include "framework/movie/movie_clip.h"
#include "framework/movie/symbol_library.h"

namespace QLN::SLG {

// A movie clip that plays once: its state becomes 1 when it is finished and
// stays 1, through resets too; the layers stop rather than loop.
class CReactionClip : public CMovieClip {
public:
    void Update(CSceneContext& context) override;
};

class CUnitSymbolLibrary : public CSymbolLibrary {
public:
    // "ATTACK", "HIT", "DEFENCE" and "AVOID" become reaction clips; every
    // other name as usual.
    std::unique_ptr<CNode> CreateByName(std::string_view name) override;
};

} // namespace QLN::SLG
