// How the app tests run the real executable: through the shell, with the
// test's own folder for the single-instance lock, so parallel tests never
// see each other as a second copy.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace QLN::Testing {

// `environment` holds env's words before the program, its options first
// ("-u DISPLAY HOME=/x").
inline std::string GameCommand(const std::filesystem::path& lockFolder, const std::string& environment,
                               const std::string& arguments)
{
    return "env " + environment + " XDG_RUNTIME_DIR=" + lockFolder.string() + " timeout 60 " + QLN_GAME_BINARY + " " +
           arguments;
}

// The exit code of a std::system call; -1 when the game did not exit by itself.
inline int ExitCodeOf(int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 124 ? WEXITSTATUS(status) : -1; }

struct GameExit {
    int code;
    std::string errors;   // all the game wrote on standard error
};

// Runs the game to its end in `folder` (which also keeps its standard error).
inline GameExit RunGame(const std::filesystem::path& folder, const std::string& environment,
                        const std::string& arguments)
{
    const std::filesystem::path errorFile = folder / "errors.txt";
    const int status = std::system((GameCommand(folder, environment, arguments) + " 2>" + errorFile.string()).c_str());
    std::ifstream errors(errorFile);
    return {ExitCodeOf(status), std::string(std::istreambuf_iterator<char>(errors), {})};
}

} // namespace QLN::Testing
