// Sound synthesis. Tunes are written as note names with lengths in eighth
// notes ("E4:2"), "-" for a rest, optionally followed by "bass" and a second
// voice that repeats under the melody; effects are tones, sweeps, short note
// runs and noise bursts.
#include "tools/mkdemo/sounds.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

namespace QLN::DemoMaker {
namespace {

struct Note {
    double frequency = 0;   // 0 for a rest
    int steps = 1;
};

double Wave(const std::string& voice, double phase)
{
    const double sine = std::sin(2 * std::numbers::pi * phase);
    if (voice == "square") return std::tanh(3 * sine) * 0.7;
    if (voice == "triangle") return 2 * std::abs(2 * (phase - std::floor(phase + 0.5))) - 1;
    if (voice == "organ") return 0.6 * sine + 0.3 * std::sin(4 * std::numbers::pi * phase) + 0.1 * std::sin(6 * std::numbers::pi * phase);
    return sine;
}

// "C4", "F#3", "Bb5", optionally ":steps"; "-" is a rest.
Note ParseNote(const std::string& token)
{
    Note note;
    const size_t colon = token.find(':');
    if (colon != std::string::npos) note.steps = std::stoi(token.substr(colon + 1));
    const std::string pitch = token.substr(0, colon);
    if (pitch == "-") return note;
    static const std::map<char, int> semitones = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    const auto base = semitones.find(pitch.empty() ? '?' : pitch[0]);
    if (base == semitones.end() || pitch.size() < 2) throw std::runtime_error("not a note: " + token);
    int semitone = base->second;
    size_t at = 1;
    if (pitch[at] == '#') ++semitone, ++at;
    else if (pitch[at] == 'b') --semitone, ++at;
    const int midi = 12 * (std::stoi(pitch.substr(at)) + 1) + semitone;
    note.frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return note;
}

// Adds a note with a soft attack and release into `mix` from `start`.
void AddNote(std::vector<double>& mix, size_t start, size_t length, double frequency, const std::string& voice,
             double level)
{
    const double attack = 0.01 * SampleRate;
    const double release = 0.04 * SampleRate;
    for (size_t index = 0; index < length && start + index < mix.size(); ++index) {
        const double t = static_cast<double>(index);
        double envelope = std::min(1.0, t / attack) * (0.65 + 0.35 * std::exp(-t / (0.15 * SampleRate)));
        envelope *= std::min(1.0, (length - t) / release);
        mix[start + index] += level * envelope * Wave(voice, frequency * t / SampleRate);
    }
}

// Lays a voice's notes from the start, repeating them to fill the mix.
void AddVoice(std::vector<double>& mix, const std::vector<Note>& notes, size_t stepSamples, const std::string& voice,
              double level)
{
    size_t at = 0;
    while (!notes.empty() && at < mix.size())
        for (const Note& note : notes) {
            const size_t length = stepSamples * note.steps;
            if (note.frequency > 0) AddNote(mix, at, length, note.frequency, voice, level);
            at += length;
        }
}

std::vector<double> Tune(const SoundRow& row)
{
    if (row.args.size() < 3) throw std::runtime_error("a tune needs a tempo, a voice and notes");
    const size_t stepSamples = static_cast<size_t>(SampleRate * 30.0 / std::stoi(row.args[0]));
    std::vector<Note> melody;
    std::vector<Note> bass;
    std::string bassVoice;
    for (size_t index = 2; index < row.args.size(); ++index) {
        if (row.args[index] == "bass" && index + 1 < row.args.size()) {
            bassVoice = row.args[++index];
            continue;
        }
        (bassVoice.empty() ? melody : bass).push_back(ParseNote(row.args[index]));
    }
    size_t steps = 0;
    for (const Note& note : melody) steps += note.steps;
    std::vector<double> mix(steps * stepSamples, 0.0);
    AddVoice(mix, melody, stepSamples, row.args[1], 0.32);
    AddVoice(mix, bass, stepSamples, bassVoice, 0.22);
    return mix;
}

size_t Milliseconds(const std::string& text) { return static_cast<size_t>(std::stoi(text)) * SampleRate / 1000; }

std::vector<double> Tone(const SoundRow& row)
{
    std::vector<double> mix(Milliseconds(row.args.at(1)), 0.0);
    AddNote(mix, 0, mix.size(), std::stod(row.args.at(0)), row.args.size() > 2 ? row.args[2] : "sine", 0.6);
    return mix;
}

std::vector<double> Sweep(const SoundRow& row)
{
    const double from = std::stod(row.args.at(0));
    const double to = std::stod(row.args.at(1));
    std::vector<double> mix(Milliseconds(row.args.at(2)), 0.0);
    const std::string voice = row.args.size() > 3 ? row.args[3] : "sine";
    double phase = 0;
    for (size_t index = 0; index < mix.size(); ++index) {
        const double t = index / double(mix.size());
        phase += (from + (to - from) * t) / SampleRate;
        mix[index] = 0.55 * Wave(voice, phase) * std::min(1.0, index / (0.005 * SampleRate)) * (1 - t);
    }
    return mix;
}

std::vector<double> Notes(const SoundRow& row)
{
    const size_t each = Milliseconds(row.args.at(0));
    const size_t count = row.args.size() - 2;
    std::vector<double> mix(each * (count + 2), 0.0);
    for (size_t index = 0; index < count; ++index) {
        const Note note = ParseNote(row.args[index + 2]);
        // The last note rings on.
        const size_t length = index + 1 == count ? each * 3 : each;
        if (note.frequency > 0) AddNote(mix, index * each, length, note.frequency, row.args[1], 0.45);
    }
    return mix;
}

// Noise through a one-pole low-pass, fading out: hits and thuds.
std::vector<double> Noise(const SoundRow& row)
{
    std::vector<double> mix(Milliseconds(row.args.at(0)), 0.0);
    const double smoothing = std::clamp(std::stod(row.args.size() > 1 ? row.args[1] : "2000") / SampleRate, 0.01, 1.0);
    std::mt19937 random(static_cast<unsigned>(row.line));
    std::uniform_real_distribution<double> white(-1, 1);
    double value = 0;
    for (size_t index = 0; index < mix.size(); ++index) {
        value += smoothing * (white(random) - value);
        mix[index] = 0.9 * value * std::exp(-4.0 * index / mix.size());
    }
    return mix;
}

void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int index = 0; index < bytes; ++index) out.push_back(static_cast<uint8_t>(value >> (8 * index)));
}

} // namespace

bool ReadSoundRows(const std::string& utf8, std::vector<SoundRow>& rows, std::string& error)
{
    std::istringstream in(utf8);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::istringstream words(line);
        SoundRow row;
        row.line = lineNumber;
        if (!(words >> row.list) || row.list.starts_with('#')) continue;
        for (std::string word; words >> word;) row.args.push_back(word);
        if ((row.list != "bgm" && row.list != "se") || row.args.size() < 3) {
            error = "line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\"";
            return false;
        }
        row.name = row.args[0];
        row.path = row.args[1];
        row.recipe = row.args[2];
        row.args.erase(row.args.begin(), row.args.begin() + 3);
        rows.push_back(row);
    }
    return true;
}

std::vector<int16_t> Synthesise(const SoundRow& row)
{
    static const std::map<std::string, std::vector<double> (*)(const SoundRow&)> recipes = {
        {"tune", Tune}, {"tone", Tone}, {"sweep", Sweep}, {"notes", Notes}, {"noise", Noise}};
    const auto recipe = recipes.find(row.recipe);
    if (recipe == recipes.end()) throw std::runtime_error("sounds.txt line " + std::to_string(row.line) + ": unknown recipe");
    std::vector<double> mix;
    try {
        mix = recipe->second(row);
    } catch (const std::exception& fault) {
        throw std::runtime_error("sounds.txt line " + std::to_string(row.line) + ": " + fault.what());
    }
    std::vector<int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [](double value) { return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 30000)); });
    return samples;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples)
{
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    PutLittle(out, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);   // PCM
    PutLittle(out, 1, 2);   // mono
    PutLittle(out, SampleRate, 4);
    PutLittle(out, SampleRate * 2, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    PutLittle(out, dataBytes, 4);
    for (int16_t sample : samples) PutLittle(out, static_cast<uint16_t>(sample), 2);
    return out;
}

std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> out;
    const auto append = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, SampleRate, 0.3f) != 0) throw std::runtime_error("the Vorbis encoder refused");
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
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) append(page);

    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(samples.size()));
    for (size_t index = 0; index < samples.size(); ++index) buffer[0][index] = samples[index] / 32768.0f;
    vorbis_analysis_wrote(&dsp, static_cast<int>(samples.size()));
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    bool ended = false;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (!ended && ogg_stream_pageout(&stream, &page)) {
                append(page);
                ended = ogg_page_eos(&page) != 0;
            }
        }
    }
    while (ogg_stream_flush(&stream, &page)) append(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

void BuildSounds(const std::vector<SoundRow>& rows, const CConfigTable& config, CDemoTree& tree)
{
    std::set<std::string> made;
    std::map<std::string, std::string> lists;   // key -> text
    for (const SoundRow& row : rows) {
        if (made.insert(TreePath(row.path)).second) {
            const std::vector<int16_t> samples = Synthesise(row);
            tree.Add(row.path, row.path.ends_with(".ogg") ? EncodeOgg(samples) : EncodeWav(samples));
        }
        const std::string key = row.list == "bgm" ? "BGM" : "SE";
        lists[key] += row.path + "\n";
        lists[key + "_ID"] += row.name + "\n";
    }
    for (const auto& [key, text] : lists) {
        const std::string path = config.GetFileName(key);
        if (path.empty()) throw std::runtime_error("config.xml has no file for " + key);
        tree.AddText(path, text);
    }
}

} // namespace QLN::DemoMaker
