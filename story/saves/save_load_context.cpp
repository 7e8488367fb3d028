/*
 * Looks up the cached save summaries and rebuilds them from the save folder's listing.
 * SaveNumberOfName decides which entries are saves, and ReadSaveSummary decides whether each one
 * counts as valid or damaged.
 */
#include "story/saves/save_load_context.h"

#include "framework/file/file_accessor.h"
#include "framework/file/file_path.h"
#include "framework/game_main.h"
#include "platform/file_system.h"
#include "story/saves/save_file.h"

namespace QLN {

const CSaveSummary* CSaveLoadContext::FindSummary(int number) const
{
    const auto found = summaries_.find(number);
    return found == summaries_.end() ? nullptr : &found->second;
}

int SaveNumberOfName(const std::string& name)
{
    constexpr size_t DigitCount = 3;
    // The name must be exactly seven characters, three digits and an extension compared in lower
    // case. "007.SAV" passes; "7.sav" and "0007.sav" give -1.
    if (name.size() != DigitCount + 4 || LowerCaseName(name.substr(DigitCount)) != ".sav") return -1;
    int number = 0;
    for (size_t index = 0; index < DigitCount; ++index) {
        if (name[index] < '0' || name[index] > '9') return -1;
        number = number * 10 + (name[index] - '0');
    }
    // "000.sav" parses to 0 and "101.sav" to 101, and both are rejected as outside 1..100.
    return number >= FirstSaveNumber && number <= LastSaveNumber ? number : -1;
}

// Listed straight from the disk rather than through CFileFinder, which also
// walks sub-folders and archives: saves are only ever loose files here.
void CSaveLoadContext::ScanSaveFiles(const CGameDatabase& database)
{
    summaries_.clear();
    damaged_.clear();
    const std::string folder = NormalizePath(SaveFolderName, FileRoot::User);
    std::set<int> seen;
    for (const FileSystem::FolderEntry& entry : FileSystem::ListFolder(folder)) {
        const int number = SaveNumberOfName(entry.name);
        // Folders named like saves are skipped as well.
        if (number < 0 || entry.kind != FileSystem::EntryKind::File) continue;
        // A later entry for a number already seen is skipped, so each slot is read once and lands
        // in only one of the two sets.
        if (!seen.insert(number).second) continue;
        CSaveSummary summary;
        // Any result other than Loaded, Missing included, marks the slot as damaged.
        if (ReadSaveSummary(number, database, summary) == SaveReadResult::Loaded) summaries_[number] = summary;
        else damaged_.insert(number);
    }
}

} // namespace QLN
