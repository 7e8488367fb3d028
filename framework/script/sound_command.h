// The music and sound-effect commands of every script, and the helpers
// that script compilers use to append them with their operand pushes.
#pragma once

#include <string>

#include "framework/script/command.h"

namespace QLN {

// The control codes of the music and sound-effect commands, as the data
// files write them through CSoundCtrlKeywords.
enum SoundCtrl {
    SoundCtrlStop = 0,
    SoundCtrlPlay = 1,
    SoundCtrlPause = 2,
    SoundCtrlReplay = 3,
    SoundCtrlFadeOut = 4,
    SoundCtrlFadeIn = 5,
    SoundCtrlPlayLoop = 6,
    SoundCtrlPlayNew = 7,
    SoundCtrlWait = 8,
};

// Controls the music manager; its operand is a SoundCtrl. PLAY pops the
// music number, FADE_OUT the frames, FADE_IN the frames and then the music
// number. Always ends the turn.
class CBgmCommand : public CCommand {
public:
    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

// Pops a sound-effect number and controls that sound by its operand, a
// SoundCtrl. Always ends the turn.
class CSeCommand : public CCommand {
public:
    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

// True once a wait for the sound effect may end: it is prepared and not
// playing. A number without a sound never plays, so its wait ends at once.
bool IsSoundEffectDone(CSceneContext& context, int number);

// A music element of a script: its ctrl code, music name and frames.
struct BgmCommandRecord {
    int ctrl = SoundCtrlPlay;
    std::string name;
    int frames = 0;
};

// A sound-effect element of a script: its ctrl code and sound name.
struct SeCommandRecord {
    int ctrl = SoundCtrlPlay;
    std::string name;
};

// Appends the pushes the ctrl code consumes, then the music command.
void EmitBgmCommand(int ctrl, int musicNumber, int frames, CCommandBlock& block);
// The same with the music number of the name in BgmNames (-1 when absent).
void EmitBgmCommandByName(const BgmCommandRecord& record, CCommandBlock& block);
// Appends the push of the sound number, then the sound-effect command.
void EmitSeCommand(int ctrl, int soundNumber, CCommandBlock& block);
// The same with the sound number of the name in SeNames (-1 when absent).
void EmitSeCommandByName(const SeCommandRecord& record, CCommandBlock& block);
// A script's sound element: WAIT pushes the number and calls the sound
// wait under the number its program gives it (AdvWaitSoundState in the
// adventure, ModeWaitSound in the battle); any other ctrl is
// EmitSeCommandByName.
void EmitSoundEffect(const SeCommandRecord& record, CCommandBlock& block, int soundWaitState);

} // namespace QLN
