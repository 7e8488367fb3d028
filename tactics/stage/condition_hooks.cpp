// The condition hooks and the event call of the battle modes.
#include "tactics/stage/condition_hooks.h"

#include <cstdint>
#include <string>

#include "framework/log.h"
#include "tactics/stage/stage_log.h"
#include "tactics/world/mode_stack.h"

namespace QLN::SLG {
namespace {

// The hooks' own side numbering: 1 enemy, 2 neutral, anything else player.
const CWorld::SideList& ListOfSide(int side, CWorld& world)
{
    // Any value other than enemy or neutral reads the player list; for example, side 0 and side 7
    // both do.
    return world.GetSideList(side == SideEnemy || side == SideNeutral ? side : SidePlayer);
}

bool IsUnitPresentAndDown(int id, CWorld& world)
{
    const CUnit* unit = world.GetUnit(id);
    // An id with no unit is neither down nor alive, so both of these tests answer false for it.
    return unit != nullptr && !IsUnitAlive(*unit);
}

bool IsUnitPresentAndAlive(int id, CWorld& world)
{
    const CUnit* unit = world.GetUnit(id);
    return unit != nullptr && IsUnitAlive(*unit);
}

} // namespace

CWorld& ToWorld(CSceneContext& context)
{
    return dynamic_cast<CWorld&>(context);
}

int FindUnitId(std::string_view name, CWorld& world)
{
    return world.GetStageProgram().FindUnitId(name);
}

int FindEventId(std::string_view name, CWorld& world)
{
    return world.GetStageProgram().FindFunctionId(name);
}

int GetVariable(int key, CWorld& world)
{
    return world.GetVariable(key);
}

void SetVariable(int value, int key, CWorld& world)
{
    world.GetVariable(key) = value;
    // Only non-negative keys and VarBonusState are logged; writes to other negative keys are not
    // logged.
    if (key >= 0 || key == VarBonusState) LogStageFlag(key, value);
}

bool IsUnitDown(std::string_view name, CWorld& world)
{
    const CUnit* unit = world.GetUnitByName(name);
    return unit == nullptr || !IsUnitAlive(*unit);
}

bool IsUnitInState(std::string_view name, int state, CWorld& world)
{
    const CUnit* unit = world.GetUnitByName(name);
    return unit == nullptr || unit->GetState() == state;
}

bool IsUnitHpAtMost(std::string_view name, int percent, CWorld& world)
{
    const CUnit* unit = world.GetUnitByName(name);
    if (unit == nullptr) return false;
    // The base HP is held as 64-bit so that current HP × 100 cannot overflow int.
    const int64_t baseHp = unit->status.battle.hp;
    if (baseHp <= 0) return true;
    // For example, 45 of 120 HP gives 4500 / 120 = 37, so a percent of 37 or more is true and 36
    // is false.
    return percent >= int64_t{unit->status.GetHp()} * 100 / baseHp;
}

bool IsInCurrentBattle(int unitId, CWorld& world)
{
    // A negative id, such as FindUnitId returns for an unknown name, is rejected even when a
    // variable holds -1.
    if (unitId < 0) return false;
    return unitId == world.ReadVariable(VarActingUnit) || unitId == world.ReadVariable(VarTargetUnit);
}

bool IsNamedUnitInBattle(std::string_view name, CWorld& world)
{
    return IsInCurrentBattle(FindUnitId(name, world), world);
}

bool AreNamedUnitsInBattle(std::string_view nameA, std::string_view nameB, CWorld& world)
{
    return IsNamedUnitInBattle(nameA, world) && IsNamedUnitInBattle(nameB, world);
}

bool IsSideWipedOut(int side, CWorld& world)
{
    return AnySideUnitDown(ListOfSide(side, world), true, world);
}

bool AnySideUnitDown(const CWorld::SideList& list, bool requireAll, CWorld& world)
{
    for (int id : list) {
        // Each mode stops at the first unit that decides it: a downed unit without requireAll, a
        // living one with it.
        if (!requireAll && IsUnitPresentAndDown(id, world)) return true;
        if (requireAll && IsUnitPresentAndAlive(id, world)) return false;
    }
    // Reaching the end means no unit decided, so an empty list counts as wiped out with requireAll
    // and as not down without it.
    return requireAll;
}

bool IsSideDown(int side, CWorld& world)
{
    const bool playerSide = side != SideEnemy && side != SideNeutral;
    if (playerSide && !world.GetFallenSet().empty()) return true;
    return AnySideUnitDown(ListOfSide(side, world), false, world);
}

bool IsSideTurn(int side, CWorld& world)
{
    // The raw side value is compared here, with none of the player-side folding that the side
    // lists use.
    return world.ReadVariable(VarSide) == side;
}

bool IsTurnOfSide(int turn, int side, CWorld& world)
{
    return world.ReadVariable(VarTurn) == turn && IsSideTurn(side, world);
}

CUnit* WithdrawUnit(std::string_view name, CWorld& world)
{
    CUnit* unit = world.GetUnitByName(name);
    if (unit == nullptr) return nullptr;
    // A defeated unit keeps its defeat in the withdrawn state; every other state, including one
    // already withdrawn, becomes plain withdrawn.
    unit->position.state = unit->position.state == UnitDefeated ? UnitDefeatedWithdrawn : UnitWithdrawn;
    return unit;
}

void CMode::CallEvent(std::string_view name, CWorld& world)
{
    const int id = FindEventId(name, world);
    // A known event is logged as it starts, by the stage's factory.
    if (id < 0) {
        // An unknown name is logged here with its -1 id, since no factory starts an event to log
        // it.
        LogStageEvent(name, id);
        LogLine("stage: no event " + std::string(name) + ", the caller goes on");
        OnResume(-1, world);
        return;
    }
    GetManager()->Call(id, true);
}

} // namespace QLN::SLG
