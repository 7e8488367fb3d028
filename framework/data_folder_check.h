// The look at the data folder the executable takes before the game starts:
// without a readable config.xml that names the first scenes' layouts the
// game would only show a black screen.
#pragma once

#include <string>

namespace QLN {

// Why the game cannot start from the data folder (CFileAccessor's base
// folder), in words for the player ("data1/config.xml is missing"); empty
// when it can.
std::string FindDataFolderFault();

} // namespace QLN
