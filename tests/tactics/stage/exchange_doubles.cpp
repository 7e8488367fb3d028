#include "tests/tactics/stage/exchange_doubles.h"

#include <algorithm>

#include "framework/scene_manager.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/mode_id.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"

namespace QLN::SLG::Testing {
namespace {

// dynamic_cast on a reference throws std::bad_cast when the context is not a CWorld, so these
// doubles can only run in a world scene.
CWorld& ToWorld(CSceneContext& context)
{
    return dynamic_cast<CWorld&>(context);
}

// A mode whose whole work is one step at its first update.
class CStepMode : public CCompositeNode {
public:
    using Step = std::function<void(CWorld&)>;
    explicit CStepMode(Step step) : step_(std::move(step)) {}
    // Runs the step and returns on the same frame, so the mode never stays on the stack past one
    // update; a null step, as for animation and experience, only returns.
    void Update(CSceneContext& context) override
    {
        if (step_) step_(ToWorld(context));
        GetManager()->Return();
    }

private:
    Step step_;
};

// One strike of record 0 on record 1, or -1 while cancels are scripted.
void Forecast(CWorld& world, ExchangeScript& script)
{
    // Counts every forecast, cancelled or not, so a test can check how often the forecast was
    // asked for.
    ++script.forecasts;
    // While cancels remain, each call uses one up and answers -1 without touching the exchange;
    // forecastCancels 2 gives -1, -1, then a real forecast.
    if (script.forecastCancels > 0) {
        --script.forecastCancels;
        world.PushValue(-1);
        return;
    }
    CBattleExchange& exchange = *world.exchange;
    // Clears the previous exchange so records from an earlier strike do not carry over into this
    // one.
    exchange.Reset();
    CUnit* attacker = world.GetActingUnit();
    CUnit* target = world.GetUnit(world.ReadVariable(VarTargetUnit));
    CWeaponAction* weapon = world.GetWeapon(world.ReadVariable(VarWeapon));
    exchange.attackerIsPlayer = attacker != nullptr && attacker->side == SidePlayer ? 1 : 0;
    exchange.records[0].unit = CSmartPointer<CUnit>::Link(attacker);
    exchange.records[1].unit = CSmartPointer<CUnit>::Link(target);
    exchange.records[0].action.weapon = CSmartPointer<CWeaponAction>::Link(weapon);
    // The strike is filled in only when attacker, target and weapon all exist; otherwise the
    // records stay linked but this code sets no hit outcome, and Apply then leaves them alone.
    if (attacker != nullptr && target != nullptr && weapon != nullptr) {
        CBattleActionPart& strike = exchange.records[0].action;
        // Scripted damage wins when it is zero or more. With damage -1 and a weapon attack of 30
        // the strike does 30; with damage 0 it does 0.
        strike.damage = script.damage >= 0 ? script.damage : weapon->weapon.attack;
        // The strike destroys when damage reaches current HP: 30 damage on 30 HP destroys, on 31
        // HP it does not.
        strike.destroyed = strike.damage >= target->status.GetHp();
        exchange.records[1].reaction.outcome = OutcomeHit;
    }
    world.ClearAttackRange();
    // A confirmed forecast answers with the battle-animation variable; cancelled ones answered -1
    // above.
    world.PushValue(world.ReadVariable(VarBattleAnimation));
}

void Apply(CWorld& world)
{
    CBattleExchange& exchange = *world.exchange;
    CUnit* attacker = exchange.records[0].unit.get();
    CUnit* target = exchange.records[1].unit.get();
    // Only a hit between two linked units is applied, so a forecast that lacked a weapon or target
    // changes nothing.
    if (attacker == nullptr || target == nullptr || exchange.records[1].reaction.outcome != OutcomeHit) return;
    const CBattleActionPart& strike = exchange.records[0].action;
    // Damage adds to consumed HP, capped at what is left; 50 damage on 30 remaining HP adds only
    // 30.
    target->status.consumption.hp += std::min(strike.damage, target->status.GetHp());
    if (strike.weapon) strike.weapon->Fire(attacker->status);
    // The defeated state is what RemoveDefeated, run as a later mode, looks for.
    if (strike.destroyed) target->position.state = UnitDefeated;
    attacker->position.revealed = target->position.revealed = true;
}

void RemoveDefeated(CWorld& world)
{
    for (const CBattleRecord& record : world.exchange->records) {
        CUnit* unit = record.unit.get();
        // Skips empty records, units that are not defeated and units already off the map (cell
        // below 0), so a second pass over the same records removes nothing.
        if (unit == nullptr || unit->position.state != UnitDefeated || unit->position.cell < 0) continue;
        // Only player units go into the fallen set, keyed by id.
        if (unit->side == SidePlayer) world.GetFallenSet().insert(unit->id);
        if (Map::CMapCell* cell = world.GetCell(unit->position.cell)) cell->RemoveChildren(Map::CMapCell::FigureKey);
        // Cell -1 marks the unit as off the map, and the skip above then keeps it from being
        // removed twice.
        unit->position.cell = -1;
    }
}

} // namespace

void AddExchangeDoubles(CTestStage& stage, CWorld& world, ExchangeScript& script)
{
    // The step lambdas hold script by reference, so the script must outlive every run of these
    // modes.
    auto add = [&](int number, CStepMode::Step step) { stage.AddMode(number, std::make_unique<CStepMode>(step), world); };
    add(ModeBattleForecast, [&script](CWorld& w) { Forecast(w, script); });
    add(ModeBattleAnimation, nullptr);
    add(ModeBattleApply, Apply);
    add(ModeDefeatRemoval, RemoveDefeated);
    add(ModeExperience, nullptr);
    add(ModeEndAction, [&script](CWorld& w) {
        ++script.endActions;
        if (CUnit* unit = w.GetActingUnit()) unit->position.state = UnitDone;
        // Marks the acting unit done, if there is one, and pushes 2 as the mode's result value.
        w.PushValue(2);
    });
}

void CSidePhaseDriver::OnInit(CSceneContext& context)
{
    // Each start of the driver begins again at the first unit of the side list.
    SetState(StateNextUnit);
    next_ = 0;
}

void CSidePhaseDriver::Update(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    switch (GetState()) {
    case StateNextUnit:
        ActWithNextUnit(world);
        break;
    // Switches to waiting before calling the attack mode, so Update does nothing until OnResume
    // picks the next state.
    case StateAttack:
        SetState(StateWaiting);
        GetManager()->Call(ModeAiAttack, true);
        break;
    default:
        break;
    }
}

void CSidePhaseDriver::ActWithNextUnit(CWorld& world)
{
    const CWorld::SideList& units = world.GetSideList(side_);
    // Once the cursor passes the end of the list the driver returns; an empty side list returns on
    // the first update.
    if (next_ >= units.size()) {
        GetManager()->Return();
        return;
    }
    // The cursor moves on before the checks, so a unit that is null, dead, off the map or without
    // an AI is passed over and the next Update tries the next one.
    CUnit* unit = world.GetUnit(units[next_++]);
    if (unit == nullptr || !IsUnitAlive(*unit) || unit->position.cell < 0 || unit->GetAI() == nullptr) return;
    world.GetVariable(VarActingUnit) = unit->id;
    unit->GetAI()->Decide(*unit, world);
    // Only a CNormalAI exposes its chosen weapon, target and destination; for any other AI the
    // unit decides but the driver takes no action for it.
    const auto* ai = dynamic_cast<const CNormalAI*>(unit->GetAI());
    if (ai == nullptr) return;
    world.GetVariable(VarWeapon) = ai->weaponObject;
    world.GetVariable(VarTargetUnit) = ai->targetUnit;
    world.GetVariable(VarCursorCell) = ai->destinationCell;
    // A move comes first, and a chosen weapon then leads to an attack from OnResume. A unit with a
    // weapon but no destination attacks in place on the next Update. actions grows once per acting
    // unit, even when it both moves and attacks.
    if (ai->destinationCell >= 0) {
        ++actions;
        SetState(StateWaiting);
        GetManager()->Call(ModeAiMove, true);
    } else if (ai->weaponObject >= 0) {
        ++actions;
        SetState(StateAttack);
    }
}

int CSidePhaseDriver::OnResume(int returnedType, CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    if (returnedType == ModeAiMove) {
        // After the move, the acting unit's AI clears its range. A chosen weapon (VarWeapon of 0
        // or more) leads to the attack; otherwise the driver moves on to the next unit.
        if (CUnit* unit = world.GetActingUnit()) unit->GetAI()->ClearRange(world);
        SetState(world.ReadVariable(VarWeapon) >= 0 ? StateAttack : StateNextUnit);
    } else if (returnedType == ModeAiAttack) {
        world.ClearAttackRange();
        SetState(StateNextUnit);
    }
    // Returns 0 for every resumed mode, whatever came back.
    return 0;
}

} // namespace QLN::SLG::Testing
