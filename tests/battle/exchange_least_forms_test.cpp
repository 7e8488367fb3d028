// The least forms of the exchange's animation and experience: the handshake
// with the map scene for the battle demo, and the settling of a fallen
// player unit.
#include <gtest/gtest.h>

#include <memory>

#include "battle/exchange_least_forms.h"
#include "tactics/modes/mode_id.h"
#include "tactics/world/battle_exchange.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::Battle {
namespace {

using SLG::CUnit;
using SLG::Testing::CCallerMode;
using SLG::Testing::FieldBattle;

constexpr int SceneRunning = 4;

// The mode under test opened by a caller on the field map, with a player
// unit and an enemy unit as the exchange's two fighters.
struct LeastForm {
    LeastForm(int number, std::unique_ptr<CCompositeNode> mode) : battle("")
    {
        battle.world->exchange = CSmartPointer<CBattleExchange>::Link(&exchange);
        player = &battle.AddUnit(1, "PLAYER_VESTOR", SLG::SidePlayer, 78, SLG::AIPlayer);
        enemy = &battle.AddUnit(2, "ENEMY_SOLDIER", SLG::SideEnemy, 79, SLG::AIWall);
        exchange.records[CBattleExchange::Attacker].unit = CSmartPointer<CUnit>::Link(enemy);
        exchange.records[CBattleExchange::Defender].unit = CSmartPointer<CUnit>::Link(player);
        battle.stage->AddMode(number, std::move(mode), *battle.world);
        auto driver = std::make_unique<CCallerMode>(number);
        caller = driver.get();
        battle.Start(std::move(driver));
    }
    bool RunUntilReturned(int cap) { return battle.RunUntil([this] { return !caller->resumedBy.empty(); }, cap); }

    CBattleExchange exchange;   // outlives the world that links it
    FieldBattle battle;
    CUnit* player = nullptr;
    CUnit* enemy = nullptr;
    CCallerMode* caller = nullptr;
};

TEST(ExchangeLeastForms, TheAnimationWaitsForTheBattleDemoOnlyWhenItIsOn)
{
    LeastForm off(SLG::ModeBattleAnimation, std::make_unique<CLeastAnimationMode>());
    off.battle.world->GetVariable(SLG::VarBattleAnimation) = 0;
    off.battle.owner.SetState(SceneRunning);
    EXPECT_TRUE(off.RunUntilReturned(3));
    EXPECT_EQ(off.battle.owner.GetState(), SceneRunning) << "no demo asked for";

    LeastForm on(SLG::ModeBattleAnimation, std::make_unique<CLeastAnimationMode>());
    on.battle.world->GetVariable(SLG::VarBattleAnimation) = 1;
    on.battle.owner.SetState(SceneRunning);
    EXPECT_FALSE(on.RunUntilReturned(5));
    EXPECT_EQ(on.battle.owner.GetState(), 2) << "the map scene is asked for the demo";
    on.battle.owner.SetState(SceneRunning);   // the demo came and went
    EXPECT_TRUE(on.RunUntilReturned(2));
    EXPECT_EQ(on.battle.world->CountValues(), 0);
}

TEST(ExchangeLeastForms, AFallenPlayerUnitLeavesItsSideAndIsCountedOnce)
{
    LeastForm settle(SLG::ModeExperience, std::make_unique<CLeastExperienceMode>());
    settle.player->position.state = SLG::UnitDefeated;
    settle.enemy->position.state = SLG::UnitDefeated;
    settle.battle.world->GetFallenSet().insert(settle.player->id);   // as the defeat removal counts it
    ASSERT_TRUE(settle.RunUntilReturned(3));
    EXPECT_TRUE(settle.battle.world->GetSideList(SLG::SidePlayer).empty());
    EXPECT_EQ(settle.battle.world->GetFallenSet(), (std::set<int>{1}));
    EXPECT_EQ(settle.battle.world->GetSideList(SLG::SideEnemy), (SLG::CWorld::SideList{2})) << "only player units";
    EXPECT_EQ(settle.battle.world->CountValues(), 0);
}

} // namespace
} // namespace QLN::Battle
