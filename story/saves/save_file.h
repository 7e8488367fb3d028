// The numbered save files: where save n lives, writing the campaign as it
// stands, and reading a file back whole, taking it only when every byte
// belongs to one campaign the game could have written.
#pragma once

#include <string>

#include "database/campaign.h"
#include "framework/file/file_accessor.h"

namespace QLN {

class CGameDatabase;

inline constexpr int FirstSaveNumber = 1;
inline constexpr int LastSaveNumber = 100;

enum class SaveReadResult { Loaded, Missing, Damaged };

// "savedata\007.sav" for 7; empty for a number outside 1..100, which names
// no file and which callers leave alone.
std::string MakeSavePath(int number);

// Writes the campaign as save `number` in one step (temporary file, flush,
// rename), creating the folder. On failure the old file, if any, is as it
// was.
WriteResult WriteSaveFile(CCampaign& campaign, int number);

// Reads save `number` from the user folder (loose files only) into a
// separate campaign; only a file that is one whole campaign passing
// IsPlayableCampaign replaces the game's campaign, in one move. Missing and
// Damaged leave it untouched.
SaveReadResult ReadSaveFile(int number, CGameDatabase& database);

// The same reading and checks for the slot list, giving only the summary.
SaveReadResult ReadSaveSummary(int number, const CGameDatabase& database, CSaveSummary& summary);

} // namespace QLN
