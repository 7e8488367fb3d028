// Start-up loading of the music and sound-effect lists and of their name
// files, whose line numbers are the list numbers.
#pragma once

#include <string>

namespace QLN {

class CBgmList;
class CSoundEffectListLoader;

// The music list, its own name table and BgmNames.
void LoadBgmLists(CBgmList& list, const std::string& listFile, const std::string& nameFile);
// The sound-effect list and SeNames.
void LoadSeLists(CSoundEffectListLoader& list, const std::string& listFile, const std::string& nameFile);

} // namespace QLN
