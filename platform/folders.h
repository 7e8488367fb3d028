// Where the game finds itself and keeps the player's files.
#pragma once

#include <string>

namespace QLN {

// The folder of the running executable, ending in '/'.
std::string ExecutableFolder();
// The player's data folder for the game (created), ending in '/'.
std::string DefaultUserFolder();

} // namespace QLN
