// Save files are loose files of the user folder holding exactly one
// campaign record; see CCampaign for the byte layout.
#include "story/saves/save_file.h"

#include <cstdio>
#include <utility>

#include "database/campaign_check.h"
#include "database/game_database.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "platform/file_system.h"

namespace QLN {
namespace {

// Reads the file into `campaign`: Loaded only for a file that is one whole,
// playable campaign, with nothing left over.
SaveReadResult LoadCampaign(int number, const CGameDatabase& database, CCampaign& campaign)
{
    const std::string path = MakeSavePath(number);
    if (path.empty()) return SaveReadResult::Missing;
    CSerializer serializer;
    if (CFileAccessor().ReadLooseBytes(path, serializer.GetBuffer(), FileRoot::User) != ReadResult::Loaded)
        return SaveReadResult::Missing;
    serializer.SetStoring(false);
    serializer.SerializeObject(campaign);
    const bool whole = !serializer.Failed() && serializer.RemainingBytes() == 0;
    return whole && IsPlayableCampaign(campaign, database) ? SaveReadResult::Loaded : SaveReadResult::Damaged;
}

} // namespace

std::string MakeSavePath(int number)
{
    if (number < FirstSaveNumber || number > LastSaveNumber) return {};
    char name[8];
    std::snprintf(name, sizeof name, "%03d.sav", number);
    return SaveFolderName + "\\" + name;
}

WriteResult WriteSaveFile(CCampaign& campaign, int number)
{
    const std::string path = MakeSavePath(number);
    if (path.empty()) return WriteResult::CannotCreate;
    CSerializer serializer;
    serializer.SerializeObject(campaign);
    return serializer.Save(path);
}

SaveReadResult ReadSaveFile(int number, CGameDatabase& database)
{
    CCampaign loaded;
    const SaveReadResult result = LoadCampaign(number, database, loaded);
    if (result == SaveReadResult::Loaded) database.campaign = std::move(loaded);
    return result;
}

SaveReadResult ReadSaveSummary(int number, const CGameDatabase& database, CSaveSummary& summary)
{
    CCampaign loaded;
    const SaveReadResult result = LoadCampaign(number, database, loaded);
    if (result == SaveReadResult::Loaded) summary = loaded.summary;
    return result;
}

} // namespace QLN
