// The ctrl keywords of the sound elements of every script file (symbol,
// stage and adventure files) as a keyword table of the grammar frame.
#pragma once

#include "framework/parser/data_grammar.h"
#include "framework/script/sound_command.h"

namespace QLN {

class CSoundCtrlKeywords : public Parser::classic::symbols<int> {
public:
    CSoundCtrlKeywords()
    {
        add("STOP", SoundCtrlStop)("PLAY", SoundCtrlPlay)("PAUSE", SoundCtrlPause)("REPLAY", SoundCtrlReplay)(
            "FADE_OUT", SoundCtrlFadeOut)("FADE_IN", SoundCtrlFadeIn)("PLAY_L", SoundCtrlPlayLoop)(
            "PLAY_N", SoundCtrlPlayNew)("WAIT", SoundCtrlWait);
    }
};

} // namespace QLN
