// The program's entry: reads the options and runs the game.
#include <cstdio>
#include <string>

#include "app/game_run.h"
#include "app/options.h"

int main(int argc, char** argv)
{
    using namespace QLN;
    CommandLine options;
    std::string error;
    // A parse error prints the error and then the usage text; --help is honoured only once the
    // whole line has parsed.
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "quelmarin: %s\n%s", error.c_str(), Usage());
        return ExitBadCommandLine;
    }
    if (options.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    // Output paths are checked before RunGame, as it requires.
    if (!CheckOutputFiles(options, error)) {
        std::fprintf(stderr, "quelmarin: %s\n", error.c_str());
        return ExitBadCommandLine;
    }
    return RunGame(options);
}
