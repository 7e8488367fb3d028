// The map scene's suspend file: written whole in one step, and read back
// only into checked temporaries, so a damaged file never half-resumes a
// battle nor touches the campaign.
#include <cstdio>
#include <utility>

#include "database/campaign.h"
#include "database/game_database.h"
#include "framework/campaign_log.h"
#include "framework/file/file_accessor.h"
#include "framework/file/serializer.h"
#include "framework/game_main.h"
#include "tactics/map_scene.h"
#include "tactics/suspend_file.h"

namespace QLN::SLG {

std::string CMapScene::MakeSuspendFilePath()
{
    return SaveFolderName + "\\" + SuspendFileName;
}

std::string CMapScene::MakeDamagedSuspendFilePath()
{
    return MakeSuspendFilePath() + ".bad";
}

std::vector<uint8_t> StoreSuspendRecords(CCampaign& campaign, CWorld& world)
{
    CSerializer writer;
    writer.SerializeObject(campaign);
    // The file is a battle to resume, never a fresh start: stored so, a
    // resumed battle stores the same bytes again.
    int& freshStart = world.GetVariable(VarFreshStart);
    const int live = std::exchange(freshStart, 0);
    writer.SerializeObject(world);
    freshStart = live;
    return std::move(writer.GetBuffer());
}

std::string ReadSuspendRecords(const std::vector<uint8_t>& bytes, CCampaign& campaign, CWorld& world)
{
    CSerializer reader;
    reader.SetStoring(false);
    reader.GetBuffer() = bytes;
    CCampaign loaded;
    loaded.Serialize(reader);
    if (reader.Failed()) return "the campaign record is damaged";
    world.Serialize(reader);
    if (reader.Failed()) return "the battle record is damaged";
    if (reader.RemainingBytes() != 0) return "bytes follow the battle record";
    campaign = std::move(loaded);
    return {};
}

bool CMapScene::SaveSuspendFile()
{
    CWorld& world = GetWorld();
    // A continue finds the battle through the campaign's chapter. A battle
    // of a chapter made up at run time (--stage) could never be resumed, and
    // its file would replace the player's own suspended battle: the player
    // is told it was not saved.
    if (!world.GetDatabase().scenarios.Holds(world.scenario.get())) {
        std::fprintf(stderr, "savedata/data.con: a battle outside the chapters is not suspended, it could not be resumed\n");
        return false;
    }
    const std::vector<uint8_t> bytes = StoreSuspendRecords(world.GetDatabase().campaign, world);
    const bool written = WriteUserFile(MakeSuspendFilePath(), bytes) == WriteResult::Written;
    if (written && IsCampaignLogOn()) LogCampaign("suspend " + CrcValue(bytes));
    return written;
}

std::string CMapScene::ReadSuspendFile()
{
    CWorld& world = GetWorld();
    std::vector<uint8_t> bytes;
    if (CFileAccessor().ReadLooseBytes(MakeSuspendFilePath(), bytes, FileRoot::User) != ReadResult::Loaded) return "the file cannot be read";
    CCampaign suspended;
    const std::string damage = ReadSuspendRecords(bytes, suspended, world);
    if (!damage.empty()) return damage;
    const int stage = world.ReadVariable(VarStage);
    if (FindBattleStepFile(world, stage).empty()) return "stage " + std::to_string(stage) + " is no battle of the chapter";

    // The units are rebuilt from the campaign they were stored with; the
    // game's own campaign comes back unless the whole battle fits.
    CCampaign& campaign = world.GetDatabase().campaign;
    std::swap(campaign, suspended);
    std::string failure = world.RebuildAfterLoad() ? BuildBattle(false) : "the battle record does not fit the data";
    if (!failure.empty()) std::swap(campaign, suspended);
    return failure;
}

void CMapScene::SetSuspendFileAside(const std::string& reason)
{
    std::fprintf(stderr, "savedata/data.con: %s, the suspended battle cannot be resumed\n", reason.c_str());
    CFileAccessor::Rename(MakeSuspendFilePath(), MakeDamagedSuspendFilePath());
}

} // namespace QLN::SLG
