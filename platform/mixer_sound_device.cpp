// The SDL2_mixer sound factory. Music is streamed as Mix_Music (one piece at
// a time, as the game plays it); sound effects are decoded whole into chunks
// and share a pool of mixer channels. MIDI plays through FluidSynth with a
// General MIDI soundfont from the system.
#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/sound.h"

namespace QLN {
namespace {

constexpr int OutputRate = 44100;
constexpr int OutputChannels = 2;
constexpr int OutputChunkSamples = 1024;
constexpr int EffectChannels = 32;

// Debian's General MIDI soundfonts, best first.
constexpr std::array<const char*, 4> SoundFontPaths = {
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

// Mix_Music has only a volume of 0..128 in linear steps, so a gain below
// 1/256 (about -48 dB) would round to silence. Every volume above the silent
// one keeps at least the smallest step, so quiet settings and the quiet end
// of a fade stay audible.
extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints a line for every step of a failed device search (nine on a
// machine without a sound card) before SDL reports the failure once; the
// game's own line says all the player needs.
void SilenceAlsaMessages() { snd_lib_error_set_handler(IgnoreAlsaMessage); }

int MusicMixerVolume(int volume)
{
    const double gain = VolumeToGain(volume);
    if (gain <= 0.0) return 0;
    return std::max(1, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

// Owns the open audio device; every sound holds it, so the device closes
// only after the last sound is gone.
class CMixerContext {
public:
    ~CMixerContext()
    {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The music that holds the one Mix_Music slot.
    const void* musicOwner = nullptr;
    bool midiPlayable = false;
};

class CMixerMusic : public CSoundInterface {
public:
    // `bytes` stay with the music: Mix_Music reads them while it plays.
    CMixerMusic(std::shared_ptr<CMixerContext> context, std::vector<uint8_t> bytes, Mix_Music* music)
        : context_(std::move(context)), bytes_(std::move(bytes)), music_(music)
    {
    }
    ~CMixerMusic() override
    {
        if (OwnsSlot()) context_->musicOwner = nullptr;
        Mix_FreeMusic(music_);
    }

    void Play() override
    {
        context_->musicOwner = this;
        Mix_VolumeMusic(MusicMixerVolume(volume_));
        Mix_PlayMusic(music_, loop_ ? -1 : 1);
    }
    void Pause() override
    {
        if (OwnsSlot()) Mix_PauseMusic();
    }
    void Replay() override
    {
        if (OwnsSlot() && Mix_PausedMusic()) Mix_ResumeMusic();
    }
    void Stop() override
    {
        if (!OwnsSlot()) return;
        Mix_HaltMusic();
        context_->musicOwner = nullptr;
    }
    void SetLoopPlay(bool loop) override { loop_ = loop; }
    void SetVolume(int volume) override
    {
        volume_ = volume;
        if (OwnsSlot()) Mix_VolumeMusic(MusicMixerVolume(volume_));
    }
    bool IsPlay() const override { return OwnsSlot() && Mix_PlayingMusic() && !Mix_PausedMusic(); }

private:
    bool OwnsSlot() const { return context_->musicOwner == this; }

    std::shared_ptr<CMixerContext> context_;
    std::vector<uint8_t> bytes_;
    Mix_Music* music_;
    int volume_ = FullVolume;
    bool loop_ = false;
};

class CMixerEffect : public CSoundInterface {
public:
    CMixerEffect(std::shared_ptr<CMixerContext> context, Mix_Chunk* chunk)
        : context_(std::move(context)), chunk_(chunk)
    {
    }
    ~CMixerEffect() override
    {
        // Halting removes the gain effect, which points at this object;
        // freeing the chunk alone would leave it on the channel.
        Stop();
        Mix_FreeChunk(chunk_);
    }

    void Play() override
    {
        Stop();
        const int channel = Mix_GroupAvailable(-1);
        if (channel < 0) return;  // every channel busy: this request is dropped
        // Registered before the start, so not one buffer plays at full gain.
        Mix_RegisterEffect(channel, ApplyGain, nullptr, this);
        if (Mix_PlayChannel(channel, chunk_, loop_ ? -1 : 0) < 0) {
            Mix_UnregisterEffect(channel, ApplyGain);
            return;
        }
        channel_ = channel;
    }
    void Pause() override
    {
        if (OwnsChannel()) Mix_Pause(channel_);
    }
    void Replay() override
    {
        if (OwnsChannel()) Mix_Resume(channel_);
    }
    void Stop() override
    {
        if (OwnsChannel()) Mix_HaltChannel(channel_);
    }
    void SetLoopPlay(bool loop) override { loop_ = loop; }
    void SetVolume(int volume) override { gain_.store(static_cast<float>(VolumeToGain(volume))); }
    bool IsPlay() const override { return OwnsChannel() && !Mix_Paused(channel_); }

private:
    // The channel still plays this chunk (it may have ended and been reused).
    bool OwnsChannel() const { return channel_ >= 0 && Mix_Playing(channel_) && Mix_GetChunk(channel_) == chunk_; }

    // Runs on the audio thread over this channel's samples before they are
    // mixed: the exact gain, where Mix_Volume's 128 steps would silence
    // quiet settings.
    static void SDLCALL ApplyGain(int, void* stream, int length, void* self)
    {
        const float gain = static_cast<CMixerEffect*>(self)->gain_.load(std::memory_order_relaxed);
        if (gain >= 1.0f) return;
        auto* samples = static_cast<Sint16*>(stream);
        const int count = length / static_cast<int>(sizeof(Sint16));
        for (int i = 0; i < count; ++i) samples[i] = static_cast<Sint16>(std::lrint(samples[i] * gain));
    }

    std::shared_ptr<CMixerContext> context_;
    Mix_Chunk* chunk_;
    int channel_ = -1;
    bool loop_ = false;
    std::atomic<float> gain_{1.0f};
};

Mix_MusicType MusicType(const std::string& suffix)
{
    if (suffix == "ogg") return MUS_OGG;
    if (suffix == "wav") return MUS_WAV;
    if (suffix == "mp3") return MUS_MP3;
    return MUS_MID;
}

class CMixerSoundDevice : public CSoundFactory {
public:
    CMixerSoundDevice() { Open(); }

    CSmartPointer<CSoundInterface> CreateSound(
        const std::string& fileName, std::vector<uint8_t> bytes, SoundUse use) override
    {
        const std::string suffix = SoundSuffix(fileName);
        if (!context_ || bytes.empty() || bytes.size() > INT_MAX || !IsSoundSuffix(suffix)) return NullSound();
        if (suffix == "mid" && !context_->midiPlayable) return NullSound();
        return use == SoundUse::Music ? CreateMusic(suffix, std::move(bytes)) : CreateEffect(bytes);
    }

private:
    void Open()
    {
        SilenceAlsaMessages();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "quelmarin: no audio (%s); playing silently\n", SDL_GetError());
            return;
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_MID);
        if (Mix_OpenAudio(OutputRate, AUDIO_S16SYS, OutputChannels, OutputChunkSamples) != 0) {
            std::fprintf(stderr, "quelmarin: no audio device (%s); playing silently\n", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Mix_AllocateChannels(EffectChannels);
        context_ = std::make_shared<CMixerContext>();
        context_->midiPlayable = SelectSoundFont();
    }

    // MIDI without a soundfont would play silence; it is the null sound then.
    static bool SelectSoundFont()
    {
        std::error_code error;
        for (const char* path : SoundFontPaths)
            if (std::filesystem::is_regular_file(path, error)) return Mix_SetSoundFonts(path) != 0;
        return false;
    }

    CSmartPointer<CSoundInterface> CreateMusic(const std::string& suffix, std::vector<uint8_t> bytes)
    {
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Music* music = source ? Mix_LoadMUSType_RW(source, MusicType(suffix), 1) : nullptr;
        if (!music) return NullSound();
        return CSmartPointer<CSoundInterface>(std::make_shared<CMixerMusic>(context_, std::move(bytes), music));
    }

    CSmartPointer<CSoundInterface> CreateEffect(const std::vector<uint8_t>& bytes)
    {
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
        if (!chunk) return NullSound();
        return CSmartPointer<CSoundInterface>(std::make_shared<CMixerEffect>(context_, chunk));
    }

    std::shared_ptr<CMixerContext> context_;
};

} // namespace

std::unique_ptr<CSoundFactory> CreateMixerSoundDevice() { return std::make_unique<CMixerSoundDevice>(); }

} // namespace QLN
