// The map scene's lines of the campaign log, and the suspend file's.
#include "database/campaign_log_values.h"
#include "database/game_database.h"
#include "framework/campaign_log.h"
#include "tactics/map_scene.h"
#include "tactics/suspend_file.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// "<scenario key> <step>" of the battle the world holds.
std::string BattleName(CWorld& world)
{
    const CGameDatabase& database = world.GetDatabase();
    return ScenarioKey(database.scenarios, database.campaign.summary.currentScenario) + " " +
           std::to_string(world.ReadVariable(VarStage));
}

} // namespace

void CMapScene::LogBattleBuilt(bool resumed)
{
    if (!IsCampaignLogOn()) return;
    CWorld& world = GetWorld();
    LogCampaign("battle " + BattleName(world) + (resumed ? " resume " : " start ") +
                FundsValues(world.ReadVariable(VarMoney), world.ReadVariable(VarPoints),
                            world.ReadVariable(VarProficiency)));
    // Over the bytes the restored campaign and world store again: equal to
    // the suspend line's when nothing was lost on the way.
    if (resumed)
        LogCampaign("continue " + CrcValue(StoreSuspendRecords(world.GetDatabase().campaign, world)));
}

void CMapScene::LogBattleLeft(int result)
{
    if (!IsCampaignLogOn()) return;
    CWorld& world = GetWorld();
    LogCampaign("battle-end " + BattleName(world) + " result=" + std::to_string(result) +
                " turn=" + std::to_string(world.ReadVariable(VarTurn)));
}

} // namespace QLN::SLG
