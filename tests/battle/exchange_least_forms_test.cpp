// The least forms of the exchange on the demo's field map: one strike of the
// weapon's attack value, the demo handshake with the map scene, the removal
// of the destroyed and the settling of a fallen player unit.
#include <gtest/gtest.h>

#include <vector>

#include "battle/exchange_least_forms.h"
#include "tactics/map/map.h"
#include "tactics/map/unit_figure.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_registry.h"
#include "tactics/stage/stage.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/mode_stack.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN {
namespace {

using namespace SLG;

constexpr int DriverMode = 2;
constexpr int AttackerId = 0;
constexpr int TargetId = 1;

class CBenchStage : public CStage {
public:
    using CStage::Register;
};

// Opens the exchange's modes one after the other, then stays idle.
class CExchangeDriver : public CCompositeNode {
public:
    void Update(CSceneContext& context) override
    {
        static constexpr int Sequence[] = {ModeBattleForecast, ModeBattleAnimation, ModeBattleApply,
                                           ModeDefeatRemoval, ModeExperience};
        if (GetState() < 5) GetManager()->Call(Sequence[GetState()], true);
    }
    int OnResume(int returnedType, CSceneContext& context) override
    {
        returned.push_back(returnedType);
        SetState(GetState() + 1);
        return 0;
    }

    std::vector<int> returned;
};

class ExchangeLeastForms : public ::testing::Test {
protected:
    ExchangeLeastForms() : world_(game.MakeWorld()), world(*world_)
    {
        RegisterExchangeLeastForms();
        world.exchange = CSmartPointer<CBattleExchange>(new CBattleExchange);
        auto map = std::make_unique<Map::CMap>();
        map->Load(ConfigTable.GetFileName("MAP_FIELD"));
        world.SetMap(CSmartPointer<Map::CMap>::Link(map.get()));
        root.AddChild(std::move(map), 0);
        stage = new CBenchStage;
        auto stack = std::make_unique<CModeStack>(CSmartPointer<CStateFactory>(stage));
        world.SetModeStack(CSmartPointer<CModeStack>::Link(stack.get()));
        modeStack = stack.get();
        root.AddChild(std::move(stack), 2);
        world.SetOwnerScene(CSmartPointer<CScene>::Link(&owner));
        stage->BuildCommonStates(world);
        auto driver = std::make_unique<CExchangeDriver>();
        exchangeDriver = driver.get();
        stage->Register(DriverMode, std::move(driver), world);
    }
    ~ExchangeLeastForms() override
    {
        root.DeleteAllChildren();
        ClearModeMakers();
    }

    CUnit& AddUnit(int id, const char* character, int side, int cell)
    {
        std::unique_ptr<CUnit> unit = game.MakeUnit(world, character, side, -1, AINormal);
        unit->id = id;
        unit->position.cell = cell;
        EXPECT_TRUE(world.RefreshUnit(*unit)) << character;
        game.MakeWeaponObjects(world, *unit);
        CUnit& added = *unit;
        world.AddUnit(id, std::move(unit));
        Map::PlaceUnitFigure(world, added);
        return added;
    }

    // The attacker strikes the target with its first weapon; true when the
    // whole exchange ran within the frame cap.
    bool RunExchange(CUnit& attacker, CUnit& target)
    {
        world.SetActingUnit(attacker.id);
        world.SetTargetUnit(target.id);
        world.SetWeaponId(attacker.status.weaponIds.front());
        modeStack->Jump(DriverMode);
        for (int frame = 0; frame < 200 && exchangeDriver->GetState() < 5; ++frame) {
            if (owner.GetState() == 2) owner.SetState(4);   // the demo came and went
            game.RunFrame(world, root);
        }
        return exchangeDriver->GetState() == 5;
    }

    int WeaponAttack(const CUnit& unit) { return world.GetWeapon(unit.status.weaponIds.front())->weapon.attack; }

    SLG::Testing::BattleGame game;
    std::unique_ptr<CWorld> world_;
    CWorld& world;
    CNodeList root;
    CScene owner;
    CBenchStage* stage;
    CModeStack* modeStack;
    CExchangeDriver* exchangeDriver;
};

TEST_F(ExchangeLeastForms, AStrikeTakesTheWeaponsAttackValueAndRevealsBoth)
{
    CUnit& attacker = AddUnit(AttackerId, "PLAYER_VESTOR", SidePlayer, 78);
    CUnit& target = AddUnit(TargetId, "ENEMY_SOLDIER", SideEnemy, 79);
    target.status.battle.hp = WeaponAttack(attacker) * 3;
    world.GetVariable(VarBattleAnimation) = 0;

    ASSERT_TRUE(RunExchange(attacker, target));
    EXPECT_EQ(target.status.GetHp(), WeaponAttack(attacker) * 2);
    EXPECT_EQ(target.position.state, UnitReady);
    EXPECT_EQ(target.position.cell, 79);
    EXPECT_TRUE(attacker.position.revealed && target.position.revealed);
    EXPECT_EQ(owner.GetState(), 0) << "no battle demo with -8 at 0";
    EXPECT_EQ(world.CountValues(), 1);
    EXPECT_EQ(world.TopValue(), 0) << "the forecast leaves -8";
}

TEST_F(ExchangeLeastForms, ADestroyedPlayerUnitLeavesTheMapAndItsSideAfterTheDemo)
{
    CUnit& attacker = AddUnit(AttackerId, "ENEMY_SOLDIER", SideEnemy, 78);
    CUnit& target = AddUnit(TargetId, "PLAYER_VESTOR", SidePlayer, 79);
    target.status.consumption.hp = target.status.battle.hp - WeaponAttack(attacker);
    world.GetVariable(VarBattleAnimation) = 1;

    ASSERT_TRUE(RunExchange(attacker, target));
    EXPECT_EQ(target.status.GetHp(), 0);
    EXPECT_EQ(target.position.state, UnitDefeated);
    EXPECT_EQ(target.position.cell, -1);
    EXPECT_LT(world.GetCell(79)->GetFigureUnitId(), 0);
    EXPECT_TRUE(world.GetFallenSet().contains(TargetId));
    EXPECT_TRUE(world.GetSideList(SidePlayer).empty());
    EXPECT_EQ(owner.GetState(), 4) << "the map scene was asked for the battle demo";
    EXPECT_EQ(world.CountValues(), 1);
    EXPECT_EQ(world.TopValue(), 1);
}

TEST_F(ExchangeLeastForms, ANegativeDamageHealsUpToTheMaximum)
{
    CUnit& healer = AddUnit(AttackerId, "PLAYER_VESTOR", SidePlayer, 78);
    CUnit& patient = AddUnit(TargetId, "PLAYER_VESTOR", SidePlayer, 79);
    patient.status.consumption.hp = 10;
    CBattleExchange& exchange = *world.exchange;
    exchange.records[0].unit = CSmartPointer<CUnit>::Link(&healer);
    exchange.records[1].unit = CSmartPointer<CUnit>::Link(&patient);
    exchange.records[0].action.damage = -500;
    exchange.records[1].reaction.outcome = OutcomeHit;
    CLeastApplyMode apply;
    apply.SetManager(CSmartPointer<CStateManager>::Link(modeStack));
    apply.Update(world);
    EXPECT_EQ(patient.status.GetHp(), patient.status.battle.hp);

    exchange.records[1].reaction.outcome = OutcomeNoStrike;
    exchange.records[0].action.damage = 5;
    apply.Update(world);
    EXPECT_EQ(patient.status.GetHp(), patient.status.battle.hp) << "no strike, no damage";
}

} // namespace
} // namespace QLN
