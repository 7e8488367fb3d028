// The music and sound-effect commands act on the context's music manager
// and sound-effect list; a context without them (a tool, a test) only takes
// the values off the stack.
#include "framework/script/sound_command.h"

#include <memory>

#include "framework/name_table.h"
#include "framework/script/call_command.h"
#include "framework/sound/bgm_manager.h"
#include "framework/sound/se_manager.h"
#include "framework/sound/sound_list_loader.h"

namespace QLN {
namespace {

// Pops its operands in the reverse of EmitBgmCommand's push order, so FADE_IN takes the frames
// before the music number. It pops them even without a music manager, which keeps the value stack
// balanced.
void ControlMusic(CSceneContext& context, int ctrl)
{
    CBgmManager* const music = context.music;
    switch (ctrl) {
    case SoundCtrlStop:
        if (music) music->Stop();
        break;
    case SoundCtrlPlay: {
        const int number = CCommand::TakeValue(context);
        if (!music) break;
        music->Select(number);
        music->Play();
        break;
    }
    case SoundCtrlPause:
        if (music) music->Pause();
        break;
    case SoundCtrlReplay:
        if (music) music->Resume();
        break;
    case SoundCtrlFadeOut: {
        const int frames = CCommand::TakeValue(context);
        if (music) music->FadeOut(frames);
        break;
    }
    case SoundCtrlFadeIn: {
        const int frames = CCommand::TakeValue(context);
        const int number = CCommand::TakeValue(context);
        if (!music) break;
        music->Select(number);
        music->FadeIn(frames);
        break;
    }
    default:
        break;
    }
}

// PLAY, PLAY_LOOP and PLAY_NEW call PlayIfStopped, PlayLoop and Play, each only after Prepare
// succeeds. STOP stops without preparing, and any other code, WAIT among them, does nothing.
void ControlSoundEffect(CSeManager& effects, int ctrl, int number)
{
    CSoundEffectListLoader& list = effects.GetList();
    switch (ctrl) {
    case SoundCtrlStop:
        list.Stop(number);
        break;
    case SoundCtrlPlay:
        if (effects.Prepare(number)) list.PlayIfStopped(number);
        break;
    case SoundCtrlPlayLoop:
        if (effects.Prepare(number)) list.PlayLoop(number);
        break;
    case SoundCtrlPlayNew:
        if (effects.Prepare(number)) list.Play(number);
        break;
    default:
        break;
    }
}

} // namespace

// An operand outside the codes pops nothing and still ends the turn.
void CBgmCommand::Update(CSceneContext& context)
{
    ControlMusic(context, GetOperand());
    EndTurn(context);
}

void CSeCommand::Update(CSceneContext& context)
{
    // The number is popped before the context is checked, so the stack stays balanced when there
    // is no sound-effect list.
    const int number = TakeValue(context);
    if (context.soundEffects) ControlSoundEffect(*context.soundEffects, GetOperand(), number);
    EndTurn(context);
}

bool IsSoundEffectDone(CSceneContext& context, int number)
{
    CSeManager* const effects = context.soundEffects;
    // With no sound-effect list there is nothing to wait for, so the wait ends at once.
    if (!effects) return true;
    return effects->Prepare(number) && !effects->GetList().IsPlaying(number);
}

void EmitBgmCommand(int ctrl, int musicNumber, int frames, CCommandBlock& block)
{
    // Pushes only what ControlMusic pops. PLAY pushes the music, FADE_OUT the frames, and FADE_IN
    // the music and then the frames. STOP, PAUSE and REPLAY push nothing.
    if (ctrl == SoundCtrlPlay || ctrl == SoundCtrlFadeIn) block.AddCommand(std::make_unique<CPushCommand>(musicNumber));
    if (ctrl == SoundCtrlFadeOut || ctrl == SoundCtrlFadeIn) block.AddCommand(std::make_unique<CPushCommand>(frames));
    block.AddCommand(std::make_unique<CBgmCommand>(ctrl));
}

void EmitBgmCommandByName(const BgmCommandRecord& record, CCommandBlock& block)
{
    EmitBgmCommand(record.ctrl, BgmNames.Find(record.name), record.frames, block);
}

void EmitSeCommand(int ctrl, int soundNumber, CCommandBlock& block)
{
    block.AddCommand(std::make_unique<CPushCommand>(soundNumber));
    block.AddCommand(std::make_unique<CSeCommand>(ctrl));
}

void EmitSeCommandByName(const SeCommandRecord& record, CCommandBlock& block)
{
    EmitSeCommand(record.ctrl, SeNames.Find(record.name), block);
}

void EmitSoundEffect(const SeCommandRecord& record, CCommandBlock& block, int soundWaitState)
{
    if (record.ctrl != SoundCtrlWait) {
        EmitSeCommandByName(record, block);
        return;
    }
    // Pushed before the CALL, so the number is the top value when the state soundWaitState starts.
    // The CALL ends this turn, and the runner goes on after it once that state returns.
    block.AddCommand(std::make_unique<CPushCommand>(SeNames.Find(record.name)));
    block.AddCommand(std::make_unique<CCallCommand>(soundWaitState));
}

} // namespace QLN
