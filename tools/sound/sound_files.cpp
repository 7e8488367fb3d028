/*
 * Turns mono sample buffers into whole sound files in memory: a 16-bit PCM WAV assembled field by
 * field, or an Ogg Vorbis stream from libvorbis and libogg. EncodeOgg sets up info, comment,
 * analysis, block and stream state, writes the three header packets, feeds every sample and
 * signals end of input. It then drains blocks into packets and packets into pages, flushes and
 * clears. Each page is gathered by appending its header and then its body.
 */
#include "tools/sound/sound_files.h"

#include <vorbis/vorbisenc.h>

#include <stdexcept>
#include <string>

namespace QLN::SoundFiles {
namespace {

void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int index = 0; index < bytes; ++index) out.push_back(static_cast<uint8_t>(value >> (8 * index)));
}

void PutText(std::vector<uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

} // namespace

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate)
{
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const auto rate = static_cast<uint32_t>(sampleRate);
    std::vector<uint8_t> out;
    PutText(out, "RIFF");
    // The RIFF size counts everything after its own field: 4 for WAVE, 24 for the fmt chunk, 8 for
    // the data header, then the samples, so 1000 samples give 2036.
    PutLittle(out, 36 + dataBytes, 4);
    PutText(out, "WAVEfmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);   // PCM
    PutLittle(out, 1, 2);   // mono
    PutLittle(out, rate, 4);
    // The byte rate and block align assume one channel of two-byte samples.
    PutLittle(out, rate * 2, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    PutText(out, "data");
    PutLittle(out, dataBytes, 4);
    // The unsigned cast keeps the two's-complement bits, so -1 writes FF FF.
    for (int16_t sample : samples) PutLittle(out, static_cast<uint16_t>(sample), 2);
    return out;
}

std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int sampleRate, float quality)
{
    std::vector<uint8_t> out;
    const auto append = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    // Only info exists yet, so it alone is cleared before throwing.
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);   // a fixed serial number keeps builds byte-identical
    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing the three header packets puts them on pages that end before any audio packet.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) append(page);

    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(samples.size()));
    for (size_t index = 0; index < samples.size(); ++index) buffer[0][index] = samples[index];
    vorbis_analysis_wrote(&dsp, static_cast<int>(samples.size()));
    // A zero count marks end of input, so the remaining blocks are released and the last packet
    // ends the stream.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    bool ended = false;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            // Pages after the end-of-stream page are not appended.
            while (!ended && ogg_stream_pageout(&stream, &page)) {
                append(page);
                ended = ogg_page_eos(&page) != 0;
            }
        }
    }
    while (ogg_stream_flush(&stream, &page)) append(page);
    // Teardown runs in reverse order of setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace QLN::SoundFiles
