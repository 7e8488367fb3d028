// Sound-effect requests: deferred to the frame's end and merged over a few
// frames, so that many nodes asking for one sound in a burst play it once.
#include "platform/sound_effect_player.h"

namespace QLN {

bool CSoundEffectPlayer::Request(int number, bool loop)
{
    if (mute_ || GetSound(number) == NullSound()) return false;
    Channel& channel = channels_[number];
    const bool recentlyStarted = frame_ - channel.startedFrame < MergeFrames;
    if (channel.pending == Pending::None && !recentlyStarted)
        channel.pending = loop ? Pending::Loop : Pending::Once;
    return true;
}

bool CSoundEffectPlayer::PlayIfStopped(int number)
{
    if (IsPlaying(number)) return false;
    return Play(number);
}

void CSoundEffectPlayer::Stop(int number)
{
    GetSound(number)->Stop();
    channels_.erase(number);
}

bool CSoundEffectPlayer::IsPlaying(int number)
{
    const auto channel = channels_.find(number);
    if (channel != channels_.end() && channel->second.pending != Pending::None) return true;
    return GetSound(number)->IsPlay();
}

void CSoundEffectPlayer::Tick()
{
    for (auto& [number, channel] : channels_) {
        if (channel.pending == Pending::None) continue;
        const CSmartPointer<CSoundInterface> sound = GetSound(number);
        sound->SetLoopPlay(channel.pending == Pending::Loop);
        sound->Play();
        channel.pending = Pending::None;
        channel.startedFrame = frame_;
    }
    ++frame_;
}

} // namespace QLN
