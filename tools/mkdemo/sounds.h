// The demo's music and sound effects, synthesised from the rows of
// data/sounds.txt: short tunes that loop, effects, and the list and name
// files whose line numbers agree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config_table.h"
#include "tools/mkdemo/demo_tree.h"

namespace QLN::DemoMaker {

struct SoundRow {
    std::string list;     // "bgm" or "se"
    std::string name;     // the name data files use
    std::string path;     // as the list file writes it
    std::string recipe;
    std::vector<std::string> args;
    int line = 0;
};

// Reads the rows; false with a message naming the line on a fault.
bool ReadSoundRows(const std::string& utf8, std::vector<SoundRow>& rows, std::string& error);

// Mono 16-bit samples at SampleRate. Throws std::runtime_error on a bad row.
constexpr int SampleRate = 22050;
std::vector<int16_t> Synthesise(const SoundRow& row);

// Every sound file (a name that shares a file with an earlier one reuses
// it), then the BGM, BGM_ID, SE and SE_ID files.
void BuildSounds(const std::vector<SoundRow>& rows, const CConfigTable& config, CDemoTree& tree);

} // namespace QLN::DemoMaker
