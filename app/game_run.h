// The run of the game as the executable makes it: folders, the platform
// backend, the layers' scenes and the logs the options ask for. A second
// program (the end-to-end bot) runs the same wiring with its own input.
#pragma once

#include <functional>
#include <memory>

#include "app/options.h"
#include "platform/input_source.h"

namespace QLN {

class CGameMain;

struct GameRunHooks {
    // The headless backend's input; when null, the --input script (or none).
    std::unique_ptr<IInputSource> input;
    // Called after every frame, after the options' own work (logs,
    // screenshots, the frame limit).
    std::function<void(int frame, CGameMain& game)> afterFrame;
    // Asked before every frame: true draws it whatever --draw-every says
    // (a tool's screenshot). When set, a run without --draw-every draws
    // every frame.
    std::function<bool(int frame)> mustDraw;
};

// Exit codes: 0 when the game ended (or another copy runs), 1 when it cannot
// start, 2 for a command-line mistake such as an unreadable --input file.
// The output files must have been checked (CheckOutputFiles).
int RunGame(const CommandLine& options, GameRunHooks hooks = {});

// The exit code of a command line or option value the game refuses.
constexpr int ExitBadCommandLine = 2;

} // namespace QLN
