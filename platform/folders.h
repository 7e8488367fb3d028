// Where the game finds itself and keeps the player's files.
#pragma once

#include <string>

namespace QLN {

// The folder of the running executable, ending in '/'.
std::string ExecutableFolder();
// The player's data folder for the game (created), ending in '/'; empty when
// the environment names none (see UserFolderFor).
std::string DefaultUserFolder();
// The XDG rule over the given values (null for unset): "quelmarin/" under
// $XDG_DATA_HOME when it is an absolute path, else under $HOME/.local/share
// when HOME is one; empty when neither is. Nothing is created.
std::string UserFolderFor(const char* xdgDataHome, const char* home);

} // namespace QLN
