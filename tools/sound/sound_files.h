// Mono sound files written from samples: 16-bit PCM WAV, and Ogg Vorbis
// through libvorbisenc with a fixed stream serial, so the same samples always
// give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace QLN::SoundFiles {

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate);
// Samples from -1 to 1; `quality` is libvorbisenc's VBR quality. Throws
// std::runtime_error when the encoder refuses the settings.
std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int sampleRate, float quality);

} // namespace QLN::SoundFiles
