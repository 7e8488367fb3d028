// Small sound files made on the spot for the sound tests: a sine tone as WAV
// and as Ogg Vorbis, and a one-note MIDI file.
#pragma once

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace QLN::TestSounds {

constexpr int Rate = 22050;
constexpr double ToneHz = 440.0;

inline void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline double Tone(int sample) { return std::sin(2.0 * std::numbers::pi * ToneHz * sample / Rate); }

// Mono 16-bit PCM.
inline std::vector<uint8_t> SineWav(double seconds, int amplitude)
{
    const uint32_t samples = static_cast<uint32_t>(seconds * Rate);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    PutLittle(out, 36 + samples * 2, 4);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) out.push_back(static_cast<uint8_t>(c));
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, 1, 2);  // mono
    PutLittle(out, Rate, 4);
    PutLittle(out, Rate * 2, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    for (char c : {'d', 'a', 't', 'a'}) out.push_back(static_cast<uint8_t>(c));
    PutLittle(out, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        PutLittle(out, static_cast<uint16_t>(static_cast<int16_t>(amplitude * Tone(static_cast<int>(i)))), 2);
    return out;
}

// Mono Ogg Vorbis through libvorbisenc; `level` is the peak, 0..1.
inline std::vector<uint8_t> SineOgg(double seconds, float level)
{
    std::vector<uint8_t> out;
    auto appendPage = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, Rate, 0.1f) != 0) std::abort();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) appendPage(page);

    const int samples = static_cast<int>(seconds * Rate);
    float** buffer = vorbis_analysis_buffer(&dsp, samples);
    for (int i = 0; i < samples; ++i) buffer[0][i] = level * static_cast<float>(Tone(i));
    vorbis_analysis_wrote(&dsp, samples);
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) appendPage(page);
        }
    }
    while (ogg_stream_flush(&stream, &page)) appendPage(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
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
