#include "platform/folders.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/file_system.h"

namespace QLN {
namespace {

std::string TakeSdlPath(char* path, const char* fallback)
{
    if (!path) return fallback;
    std::string folder = path;
    SDL_free(path);
    return folder;
}

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

std::string Join(std::string folder, const std::string& relative)
{
    if (folder.back() != '/') folder += '/';
    return folder + relative;
}

} // namespace

std::string ExecutableFolder() { return TakeSdlPath(SDL_GetBasePath(), "./"); }

std::string DefaultUserFolder()
{
    std::string folder = UserFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // A folder that cannot be made shows up when the settings are written.
    if (!folder.empty()) FileSystem::CreateFolders(folder.substr(0, folder.size() - 1));
    return folder;
}

std::string UserFolderFor(const char* xdgDataHome, const char* home)
{
    // An empty or relative value would put the folder at the root or in
    // whatever folder the game was started from.
    if (IsAbsolute(xdgDataHome)) return Join(xdgDataHome, "quelmarin/");
    if (IsAbsolute(home)) return Join(home, ".local/share/quelmarin/");
    return {};
}

} // namespace QLN
