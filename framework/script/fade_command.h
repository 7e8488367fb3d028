// The screen fade of the scripts: the command that fills the game's fade
// layer with black or white and ramps it, and its emitter.
#pragma once

#include "framework/script/command.h"

namespace QLN {

// The direction names keep the scripts' words: FADE_IN covers the screen,
// FADE_OUT uncovers it.
enum FadeDirection { FadeCover = 0, FadeUncover = 1 };
enum FadeColour { FadeBlack = 0, FadeWhite = 1 };

// A script's fade, and the fade command's operands in the order pushed (a
// value tuple).
struct FadeRecord {
    int direction = FadeCover;
    int frames = 0;
    int colour = FadeBlack;   // a fade written without a colour is black
};

// Takes its operands. The colour always changes; a ramp starts only when no
// fade is running. Ends the turn.
class CFadeCommand : public CCommand {
public:
    void Update(CSceneContext& context) override;
};

// The record's PUSHes, then the fade command.
void EmitFade(const FadeRecord& record, CCommandBlock& block);

} // namespace QLN
