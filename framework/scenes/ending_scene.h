// The ending: plays the clip "ED" of the current scenario's ending step and
// returns to the logo, and from there to the title.
#pragma once

#include "framework/movie/embedded_symbol_library.h"
#include "framework/node.h"

namespace QLN {

class CMovieClip;

class CEndingScene : public CSingleChildNode {
public:
    enum State { StateWaitFade = 0, StatePlaying = 1, StateDone = 2 };
    static constexpr int FadeFrames = 30;

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

private:
    CEmbeddedSymbolLibrary symbols_;
    CMovieClip* clip_ = nullptr;   // the child; null when the step has no "ED"
};

} // namespace QLN
