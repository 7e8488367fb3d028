// Sound synthesis. Tunes are written as note names with lengths in eighth
// notes ("E4:2"), "-" for a rest, optionally followed by "bass" and a second
// voice that repeats under the melody; effects are tones, sweeps, short note
// runs and noise bursts.
#include "tools/mkdemo/sounds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/sound/sound_files.h"

namespace QLN::DemoMaker {
namespace {

// Steps are eighth notes; a rest keeps its length so that later notes stay in time.
struct Note {
    double frequency = 0;   // 0 for a rest
    int steps = 1;
};

// Phase is in cycles. "square" is a sine soft-clipped by tanh. "triangle" gives -1 at phase 0, 0
// at 0.25 and 1 at 0.5. "organ" mixes the first three harmonics as 0.6, 0.3 and 0.1. Any other
// name falls back to a sine.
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
    // Without a colon, substr(0, npos) below takes the whole token as the pitch.
    if (colon != std::string::npos) note.steps = std::stoi(token.substr(colon + 1));
    const std::string pitch = token.substr(0, colon);
    if (pitch == "-") return note;
    static const std::map<char, int> semitones = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    // An empty pitch looks up '?', which is absent, so it fails like any unknown letter; "C" alone
    // fails the size check.
    const auto base = semitones.find(pitch.empty() ? '?' : pitch[0]);
    if (base == semitones.end() || pitch.size() < 2) throw std::runtime_error("not a note: " + token);
    int semitone = base->second;
    size_t at = 1;
    if (pitch[at] == '#') ++semitone, ++at;
    else if (pitch[at] == 'b') --semitone, ++at;
    // MIDI numbering puts C4 at 60: "C4" gives 60 and about 261.63 Hz, "A4" gives 69 and 440 Hz,
    // and "Bb5" gives 12·6 + 10 = 82. A missing or bad octave, as in "C#", makes stoi throw.
    const int midi = 12 * (std::stoi(pitch.substr(at)) + 1) + semitone;
    note.frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return note;
}

// Adds a note with a soft attack and release into `mix` from `start`.
void AddNote(std::vector<double>& mix, size_t start, size_t length, double frequency, const std::string& voice,
             double level)
{
    // The envelope rises linearly over 10 ms, then decays from 1 towards 0.65 with a 0.15 s time
    // constant, and fades linearly over the last 40 ms. Samples past the end of the mix are
    // dropped. The phase restarts at each note's start.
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
    // The empty check keeps this loop from running forever. Each pass lays the whole list, and
    // notes running past the end are cut off by AddNote.
    while (!notes.empty() && at < mix.size())
        for (const Note& note : notes) {
            const size_t length = stepSamples * note.steps;
            if (note.frequency > 0) AddNote(mix, at, length, note.frequency, voice, level);
            at += length;
        }
}

// Arguments are tempo, melody voice and notes; an optional "bass VOICE" switches the following
// notes to the bass. A step is an eighth note at tempo quarter-note beats per minute: 120 gives
// 0.25 s. The melody's length sets the mix, so the bass repeats or is cut to fit it. The levels
// 0.32 and 0.22 sum below 1.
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

// Converts a count of milliseconds to samples: "250" gives a quarter second. stoi throws on text
// that is not a number.
size_t Milliseconds(const std::string& text) { return static_cast<size_t>(std::stoi(text)) * SampleRate / 1000; }

// Arguments are frequency in Hz, length in milliseconds and an optional voice (default sine).
std::vector<double> Tone(const SoundRow& row)
{
    std::vector<double> mix(Milliseconds(row.args.at(1)), 0.0);
    AddNote(mix, 0, mix.size(), std::stod(row.args.at(0)), row.args.size() > 2 ? row.args[2] : "sine", 0.6);
    return mix;
}

// Arguments are start Hz, end Hz, milliseconds and an optional voice. Phase is accumulated sample
// by sample, so the glide has no jumps. The sound has a 5 ms attack and fades linearly to zero at
// the end.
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

// Arguments are milliseconds per note, a voice and the notes. The mix is two notes longer than the
// run so that the last note's triple length fits: it starts at (count-1)·each and ends at
// (count+2)·each. Rests stay silent.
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
    // Arguments are milliseconds and an optional rate, default 2000, divided by the sample rate.
    // The result is clamped between 0.01 and 1, and higher values give brighter noise. The seed is
    // the line number, so each line sounds the same on every build. The fade ends near e^-4, about
    // 2% of the start.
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

} // namespace

// Each line is "LIST NAME PATH RECIPE ARGS...", where LIST is bgm or se. Blank lines and lines
// whose first word starts with '#' are skipped. Rows are appended to `rows`.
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

// Errors from a recipe are rethrown with the line number. The mix is clamped to -1..1 and scaled
// to ±30000.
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

// The encoder takes -1..1; the int16 samples are what the WAV files hold.
std::vector<uint8_t> EncodeSound(const std::string& path, const std::vector<int16_t>& samples)
{
    // Any path not ending in ".ogg" is written as WAV.
    if (!path.ends_with(".ogg")) return SoundFiles::EncodeWav(samples, SampleRate);
    std::vector<float> levels(samples.size());
    std::transform(samples.begin(), samples.end(), levels.begin(), [](int16_t sample) { return sample / 32768.0f; });
    return SoundFiles::EncodeOgg(levels, SampleRate, 0.3f);
}

// A sound file is synthesised only for the first row with that tree path. Every row is still
// listed, so several names may share one file. The path list and the ID list grow in step, so line
// n of each belongs to the same row. Only lists that have rows are written, and each needs its key
// in the configuration.
void BuildSounds(const std::vector<SoundRow>& rows, const CConfigTable& config, CDemoTree& tree)
{
    std::set<std::string> made;
    std::map<std::string, std::string> lists;   // key -> text
    for (const SoundRow& row : rows) {
        if (made.insert(TreePath(row.path)).second) {
            tree.Add(row.path, EncodeSound(row.path, Synthesise(row)));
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
