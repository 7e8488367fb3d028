// The executable's command line. Tests, benchmarks and end-to-end checks
// drive the game through these options; README.md documents them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QLN {

struct Screenshot {
    int frame = 0;
    std::string path;
};

struct CommandLine {
    std::string dataFolder;   // holds data1/; empty: the demo data beside the executable
    std::string userFolder;   // config.ini and savedata/; empty: the user's data folder
    bool windowed = false;
    bool headless = false;
    int frames = 0;           // 0: run until the player quits
    std::string inputFile;
    std::string sceneLogFile;   // "frame type" for every root scene made
    std::string stageLogFile;   // "frame what values" for every stage happening
    std::string stageFile;      // played as a one-battle chapter after the data load
    std::string exchangeFile;   // shown in the battle demo after the data load
    std::string soundLogFile;   // the sound calls of a headless run
    std::string battleLogFile;  // "frame line" for every exchange resolved and applied
    std::string campaignLogFile;   // "frame what values" for every campaign happening
    std::optional<int> drawEvery;   // headless: only every N-th frame drawn (0: none)
    std::optional<uint32_t> seed;
    std::vector<Screenshot> screenshots;
    bool help = false;
};

// False with `error` naming the option for an unknown option, a missing or
// bad value (a value never starts with "--"), --input or --draw-every
// without --headless, or --stage with --exchange.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& options, std::string& error);
// False with `error` naming the option and the path when an output file
// (the logs, screenshots) cannot be written; nothing is created.
bool CheckOutputFiles(const CommandLine& options, std::string& error);
const char* Usage();

} // namespace QLN
