// The battle log's lines for one exchange resolved and applied: the
// units' cells, the recorded damage and costs and the attack's reach, then
// the units as the application left them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/apply/battle_apply_mode.h"
#include "battle/battle_log.h"
#include "battle/forecast/battle_forecast_mode.h"
#include "tests/battle/battle_world.h"

namespace QLN::Battle {
namespace {

using Role = CBattleExchange::Role;

TEST(BattleLog, OneLineForTheResolvedAndOneForTheAppliedExchange)
{
    Testing::BattleWorld battle;
    for (int id = 1; id <= 3; ++id) battle.AddUnit(id, id == 2 ? SLG::SideEnemy : SLG::SidePlayer, battle.grid.Cell(id - 1, 0));
    battle.world->GetUnit(2)->status.battle.hp = 2000;
    for (int object = 0; object < 3; ++object) {
        CWeaponAction& weapon = battle.AddWeapon(object);
        weapon.weapon.enCost = 10;
        weapon.weapon.ammunition = weapon.ammunitionLeft = 5;
    }
    CBattleForecastMode mode;
    mode.GetEntries()[Role::Attacker] = {1, 0, 100, 0};
    mode.GetEntries()[Role::Defender] = {2, 1, 100, 0};
    mode.GetEntries()[Role::SupportAttacker] = {3, 2, 100, 0};
    std::vector<std::string> lines;
    SetBattleLogSink([&lines](const std::string& line) { lines.push_back(line); });
    // Attack, counter, support attack: each a hit without a critical.
    battle.draws.Script({0, 50, 0, 50, 0, 50});
    mode.RunExchange(*battle.world);
    CBattleApplyMode::ApplyExchange(battle.exchange, *battle.world);
    SetBattleLogSink({});

    // 650 each, the support attack 650 x 75 / 100 = 487.
    const std::vector<std::string> expected = {
        "resolved; unit 1 cell 0 outcome -3 damage 650 critical 0 destroyed 0 strike {} reaction {} cost 10 spent 0/0"
        "; unit 2 cell 1 outcome -3 damage 650 critical 0 destroyed 0 strike {} reaction {} cost 10 spent 0/0"
        "; unit 3 cell 2 outcome -3 damage 487 critical 0 destroyed 0 strike {} reaction {} cost 10 spent 0/0"
        "; unit -1 cell -1 outcome -4 damage 0 critical 0 destroyed 0 strike {} reaction {} cost 0 spent 0/0"
        // The entries were set without a forecast: no range was marked.
        "; distance -1 range 1-1; player 1 background 0",
        // 1000 - 650; 2000 - 650 - 487; each fired once for 10 EN; nature 1
        // gains 1 morale each time it is hit.
        "applied; unit 1 hp 350 en 90 ammo 4 morale 101 state 0; unit 2 hp 863 en 90 ammo 4 morale 102 state 0"
        "; unit 3 hp 1000 en 90 ammo 4 morale 100 state 0",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace QLN::Battle
