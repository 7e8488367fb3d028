// Small sound files made on the spot for the sound tests: a sine tone as WAV
// and as Ogg Vorbis, and a one-note MIDI file.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tools/sound/sound_files.h"

namespace QLN::TestSounds {

constexpr int Rate = 22050;
constexpr double ToneHz = 440.0;

inline double Tone(int sample) { return std::sin(2.0 * std::numbers::pi * ToneHz * sample / Rate); }

// Mono 16-bit PCM.
inline std::vector<uint8_t> SineWav(double seconds, int amplitude)
{
    std::vector<int16_t> samples(static_cast<size_t>(seconds * Rate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(amplitude * Tone(static_cast<int>(i)));
    return SoundFiles::EncodeWav(samples, Rate);
}

// Mono Ogg Vorbis; `level` is the peak, 0..1.
inline std::vector<uint8_t> SineOgg(double seconds, float level)
{
    std::vector<float> samples(static_cast<size_t>(seconds * Rate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = level * static_cast<float>(Tone(static_cast<int>(i)));
    return SoundFiles::EncodeOgg(samples, Rate, 0.1f);
}

// One piano note of about half a second (96 ticks per beat at 120 beats a
// minute).
inline std::vector<uint8_t> OneNoteMidi()
{
    const std::vector<uint8_t> track = {
        0x00, 0x90, 60, 110,  // note on
        0x60, 0x80, 60, 0,    // note off 96 ticks later
        0x00, 0xFF, 0x2F, 0x00,
    };
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0};
    out.push_back(static_cast<uint8_t>(track.size()));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

} // namespace QLN::TestSounds
