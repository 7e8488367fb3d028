#include "platform/folders.h"

#include <SDL.h>

namespace QLN {
namespace {

std::string TakeSdlPath(char* path, const char* fallback)
{
    if (!path) return fallback;
    std::string folder = path;
    SDL_free(path);
    return folder;
}

} // namespace

std::string ExecutableFolder() { return TakeSdlPath(SDL_GetBasePath(), "./"); }

std::string DefaultUserFolder() { return TakeSdlPath(SDL_GetPrefPath(nullptr, "quelmarin"), "./"); }

} // namespace QLN
