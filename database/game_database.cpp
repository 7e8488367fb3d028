#include "database/game_database.h"

#include "framework/config_table.h"
#include "framework/game_main.h"
#include "framework/name_table.h"

namespace QLN {

void CGameDatabase::Load()
{
    LoadFaceMapFile(faces, ConfigTable.GetFileName("FACE_MAP"));
    CharaIdNames.LoadIdFile(ConfigTable.GetFileName("CHARA_ID"));
    WeaponIdNames.LoadIdFile(ConfigTable.GetFileName("WEAPON_ID"));
    FlagIdNames.LoadIdFile(ConfigTable.GetFileName("FLAG_ID"));
    LoadScenarioFile(scenarios, ConfigTable.GetFileName("SCENARIO"));
    LoadCharaFile(charas, ConfigTable.GetFileName("CHARA_INIT"));
    LoadGrowthFile(charas, ConfigTable.GetFileName("CHARA_GROWTH"));
    LoadWeaponFile(weapons, ConfigTable.GetFileName("WEAPON_INIT"));
    abilities.Build();
    spirits.Build();
    items.Build();
}

std::string CGameDatabase::GetStepFile(const CSceneContext& context, int stepId) const
{
    return context.scenario ? context.scenario->GetStepFile(stepId) : std::string();
}

CGameDatabase& GetGameDatabase(CSceneContext& context)
{
    // Only the program's wiring makes the game data, so a plain CGameData
    // here is a wiring fault, reported by the cast.
    return dynamic_cast<CGameDatabase&>(context.game->GetGameData());
}

} // namespace QLN
