// The exchange's least forms and their registration.
#include "battle/exchange_least_forms.h"

#include <algorithm>

#include "database/weapon_action.h"
#include "framework/scene_manager.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_registry.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"

namespace QLN {
namespace {

using SLG::CUnit;
using SLG::CWorld;

// The map scene's states around the battle demo.
constexpr int SceneStateShowDemo = 2;
constexpr int SceneStateRunning = 4;
// The exit mode's operand for an explosion.
constexpr int ExitWayExplosion = 0;

CWorld& ToWorld(CSceneContext& context)
{
    return dynamic_cast<CWorld&>(context);
}

CUnit* RecordUnit(CWorld& world, int role)
{
    return world.exchange ? world.exchange->records[static_cast<std::size_t>(role)].unit.get() : nullptr;
}

bool IsOnMapDefeated(const CUnit* unit)
{
    return unit != nullptr && unit->position.state == SLG::UnitDefeated && unit->position.cell >= 0;
}

template <typename Mode>
void RegisterMaker(int number)
{
    SLG::RegisterModeMaker(number, [] { return std::make_unique<Mode>(); });
}

} // namespace

void CLeastForecastMode::Update(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    GetManager()->Return();
    world.ClearAttackRange();
    world.PushValue(world.ReadVariable(SLG::VarBattleAnimation));
    if (!world.exchange) return;
    CBattleExchange& exchange = *world.exchange;
    exchange.Reset();
    CUnit* attacker = world.GetActingUnit();
    CUnit* target = world.GetUnit(world.ReadVariable(SLG::VarTargetUnit));
    CWeaponAction* weapon = world.GetWeapon(world.GetWeaponId());
    exchange.attackerIsPlayer = attacker != nullptr && attacker->side == SLG::SidePlayer ? 1 : 0;
    exchange.records[CBattleExchange::Attacker].unit = CSmartPointer<CUnit>::Link(attacker);
    exchange.records[CBattleExchange::Defender].unit = CSmartPointer<CUnit>::Link(target);
    exchange.records[CBattleExchange::Attacker].action.weapon = CSmartPointer<CWeaponAction>::Link(weapon);
    if (attacker == nullptr || target == nullptr || weapon == nullptr) return;
    CBattleActionPart& strike = exchange.records[CBattleExchange::Attacker].action;
    strike.damage = weapon->weapon.attack;
    strike.destroyed = strike.damage >= target->status.GetHp();
    exchange.records[CBattleExchange::Defender].reaction.outcome = OutcomeHit;
}

void CLeastAnimationMode::Update(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    CScene* scene = world.GetOwnerScene().get();
    if (GetState() == StateAsk && scene != nullptr && world.ReadVariable(SLG::VarBattleAnimation) == 1) {
        scene->SetState(SceneStateShowDemo);
        SetState(StateWait);
    } else if (GetState() == StateAsk || scene == nullptr || scene->GetState() == SceneStateRunning) {
        GetManager()->Return();
    }
}

void CLeastApplyMode::Update(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    GetManager()->Return();
    CUnit* attacker = RecordUnit(world, CBattleExchange::Attacker);
    CUnit* target = RecordUnit(world, CBattleExchange::Defender);
    if (attacker == nullptr || target == nullptr) return;
    if (world.exchange->records[CBattleExchange::Defender].reaction.outcome == OutcomeNoStrike) return;
    const CBattleActionPart& strike = world.exchange->records[CBattleExchange::Attacker].action;
    int& hpDamage = target->status.consumption.hp;
    hpDamage = std::clamp(hpDamage + strike.damage, 0, std::max(0, target->status.battle.hp));
    if (strike.weapon) strike.weapon->Fire(attacker->status);
    if (strike.destroyed) target->position.state = SLG::UnitDefeated;
    attacker->position.revealed = target->position.revealed = true;
}

void CLeastRemovalMode::Update(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    // The state is the next record to look at.
    for (int role = GetState(); role < CBattleExchange::RecordCount; ++role) {
        CUnit* unit = RecordUnit(world, role);
        if (!IsOnMapDefeated(unit)) continue;
        SetState(role + 1);
        world.SetTargetUnit(unit->id);
        world.PushValue(ExitWayExplosion);
        GetManager()->Call(SLG::ModeExit, true);
        return;
    }
    GetManager()->Return();
}

void CLeastExperienceMode::Update(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    GetManager()->Return();
    if (!world.exchange) return;
    for (const CBattleRecord& record : world.exchange->records) {
        const CUnit* unit = record.unit.get();
        if (unit == nullptr || unit->side != SLG::SidePlayer || unit->position.state != SLG::UnitDefeated) continue;
        if (!world.GetFallenSet().insert(unit->id).second) continue;
        world.RemoveFromSide(unit->id, SLG::SidePlayer);
    }
}

void RegisterExchangeLeastForms()
{
    RegisterMaker<CLeastForecastMode>(SLG::ModeBattleForecast);
    RegisterMaker<CLeastAnimationMode>(SLG::ModeBattleAnimation);
    RegisterMaker<CLeastApplyMode>(SLG::ModeBattleApply);
    RegisterMaker<CLeastRemovalMode>(SLG::ModeDefeatRemoval);
    RegisterMaker<CLeastExperienceMode>(SLG::ModeExperience);
}

} // namespace QLN
