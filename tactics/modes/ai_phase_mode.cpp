/*
 * Plays a computer side's phase as a state machine over the list of the side VarSide names, one
 * unit at a time, with position_ as the index. Each unit is taken, its AI picks weapon, target and
 * destination, and the states listed in OpenedModes hand control to the moving, attacking,
 * end-of-action, after-action, turn-end-check, notice and phase-end modes. OnResume picks the next
 * state from the mode that returned, after finding the acting unit again, because those modes may
 * change the list. The phase returns when the turn-end check decides the battle, or after the
 * phase end with -1 pushed.
 */
#include "tactics/modes/ai_phase_mode.h"

#include <algorithm>

#include "framework/scene_manager.h"
#include "tactics/map/map.h"
#include "tactics/modes/attack_range_mode.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_sequence.h"
#include "tactics/modes/phase_mode.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// States found here are handed to their mode by OpenModeOfState; the rest are handled in Update's
// switch.
const StateModes& OpenedModes()
{
    static const StateModes modes = {
        {CAiPhaseMode::StateAttack, ModeAiAttack},         {CAiPhaseMode::StateMove, ModeAiMove},
        {CAiPhaseMode::StateEndAction, ModeEndAction},     {CAiPhaseMode::StateAfterAction, ModeAfterAction},
        {CAiPhaseMode::StateTurnEndCheck, ModeTurnEndCheck}, {CAiPhaseMode::StateNotice, ModeConditionNotice},
        {CAiPhaseMode::StatePhaseEnd, ModePhaseEnd},
    };
    return modes;
}

CWorld::SideList& SideInTurn(CWorld& world)
{
    return world.GetSideList(world.ReadVariable(VarSide));
}

// Whether the chosen weapon reaches the chosen target from the acting unit's
// cell as it stands now: the decision was made for a cell the move may not
// have reached, and a weapon that cannot fire after moving only shows the
// way there. No attack-range mark stays.
bool TargetInReach(CWorld& world)
{
    const CUnit* unit = world.GetActingUnit();
    const CUnit* target = world.GetUnit(world.ReadVariable(VarTargetUnit));
    const CWeaponAction* weapon = world.GetWeapon(world.GetWeaponId());
    if (unit == nullptr || target == nullptr || weapon == nullptr || world.GetCell(unit->position.cell) == nullptr)
        return false;
    world.ClearAttackRange();
    CAttackRangeMode range;
    range.Aim(world, *unit, *weapon);
    range.MarkFrom(unit->position.cell);
    const bool reached = range.Reaches(target->position.cell);
    world.ClearAttackRange();
    return reached;
}

} // namespace

// Starts from the list's first unit; an empty list goes straight to the phase end.
void CAiPhaseMode::OnInit(CSceneContext& context)
{
    position_ = 0;
    unitId_ = -1;
    ai_ = nullptr;
    SelectNextUnit(dynamic_cast<CWorld&>(context));
}

void CAiPhaseMode::SelectNextUnit(CWorld& world)
{
    SetState(position_ >= SideInTurn(world).size() ? StatePhaseEnd : StateTakeUnit);
}

void CAiPhaseMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // A state listed in OpenedModes ends the update here.
    if (OpenModeOfState(*this, OpenedModes())) return;
    switch (GetState()) {
    case StateNextUnit:
        ++position_;
        SelectNextUnit(world);
        break;
    case StateTakeUnit:
        TakeUnit(world);
        break;
    case StateDecide:
        Decide(world);
        break;
    case StateAfterMove:
        CenterOnActingUnit(world);
        AttackOrPause(world);
        break;
    case StatePause:
        // Pause sets the counter to 0, so with PauseUpdates 17 the check passes at count 16, the
        // 17th update in StatePause.
        if (pauseCounter_++ >= PauseUpdates - 1) SetState(StateEndAction);
        break;
    case StateReturn:
        GetManager()->Return();
        break;
    default:
        break;
    }
}

void CAiPhaseMode::TakeUnit(CWorld& world)
{
    CWorld::SideList& list = SideInTurn(world);
    // The list may have shrunk since position_ was set.
    if (position_ >= list.size()) {
        SelectNextUnit(world);
        return;
    }
    const int id = list[position_];
    world.SetActingUnit(id);
    CUnit* unit = world.GetUnit(id);
    if (unit == nullptr) {
        // The following entry takes its place.
        position_ = static_cast<std::size_t>(world.RemoveFromSide(id, -1) - SideInTurn(world).begin());
        SelectNextUnit(world);
        return;
    }
    // Off the map, or withdrawn by a stage rule and waiting for the side
    // change to remove it.
    if (unit->position.cell < 0 || IsUnitOffTheBoard(*unit)) {
        SetState(StateNextUnit);
        return;
    }
    unitId_ = id;
    // The snapshot FindUnitAgain counts in when the unit leaves the list.
    listAtTurn_ = list;
    // Null for an AI that is not a CNormalAI; Decide then clears the weapon and pauses.
    ai_ = dynamic_cast<CNormalAI*>(unit->GetAI());
    CenterOnActingUnit(world);
    SetState(StateDecide);
}

void CAiPhaseMode::Decide(CWorld& world)
{
    CUnit* unit = world.GetUnit(unitId_);
    if (ai_ == nullptr || unit == nullptr) {
        world.SetWeaponId(-1);
        Pause();
        return;
    }
    ai_->Decide(*unit, world);
    world.SetWeaponId(ai_->weaponObject);
    world.SetTargetUnit(ai_->targetUnit);
    world.SetCursorCellIndex(ai_->destinationCell);
    // A negative destination means no move; the attack is weighed from the cell the unit stands
    // on.
    if (ai_->destinationCell >= 0) {
        SetState(StateMove);
    } else {
        AttackOrPause(world);
    }
}

void CAiPhaseMode::AttackOrPause(CWorld& world)
{
    if (world.GetWeaponId() >= 0 && TargetInReach(world)) {
        SetState(StateAttack);
    } else {
        Pause();
    }
}

void CAiPhaseMode::Pause()
{
    pauseCounter_ = 0;
    SetState(StatePause);
}

void CAiPhaseMode::CenterOnActingUnit(CWorld& world)
{
    const CUnit* unit = world.GetActingUnit();
    if (unit != nullptr && world.GetMap()) world.GetMap()->CenterOnCell(unit->position.cell);
}

int CAiPhaseMode::OnResume(int returnedType, CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // Runs for each returned mode, so position_ matches the list whatever the mode changed.
    const bool unitInList = FindUnitAgain(world);
    switch (returnedType) {
    case ModeAiMove:
        SetState(StateAfterMove);
        if (ai_ != nullptr) ai_->ClearRange(world);
        break;
    case ModeAiAttack:
        AfterAttack(world);
        break;
    case ModeEndAction:
        // The end-of-action mode leaves one value on the world's stack, which is dropped here.
        world.PopValue();
        SetState(StateAfterAction);
        break;
    case ModeTurnEndCheck:
        // A decided battle or a value of 2 stays on the world's stack; only the other values are
        // popped.
        if (IsBattleDecided(world.TopValue())) {
            SetState(StateReturn);
        } else if (world.TopValue() == 2) {
            TakeTurnBonus(world);
            SetState(StateNotice);
        } else {
            world.PopValue();
            // A unit that left the list has its follower at the position.
            if (unitInList) {
                SetState(StateNextUnit);
            } else {
                SelectNextUnit(world);
            }
        }
        break;
    case ModeConditionNotice:
    case ModeAfterAction:
        SetState(StateTurnEndCheck);
        break;
    case ModePhaseEnd:
        // The phase's result for its caller.
        world.PushValue(-1);
        SetState(StateReturn);
        break;
    default:
        break;
    }
    return 0;
}

void CAiPhaseMode::AfterAttack(CWorld& world)
{
    world.ClearAttackRange();
    const CUnit* unit = world.GetUnit(unitId_);
    if (unit != nullptr && IsUnitAlive(*unit)) {
        SetState(StateEndAction);
        return;
    }
    // Killed by the counter: out of the list, and no end of action.
    if (unit != nullptr) world.RemoveFromSide(unitId_, -1);
    FindUnitAgain(world);
    SetState(StateAfterAction);
}

bool CAiPhaseMode::FindUnitAgain(CWorld& world)
{
    if (unitId_ < 0) return false;
    const CWorld::SideList& list = SideInTurn(world);
    const auto found = std::find(list.begin(), list.end(), unitId_);
    if (found != list.end()) {
        position_ = static_cast<std::size_t>(found - list.begin());
        return true;
    }
    // The unit's place goes to the first unit after it: count the units
    // before it that are still there.
    const auto ownEntry = std::find(listAtTurn_.begin(), listAtTurn_.end(), unitId_);
    // Snapshot {4, 7, 9, 12} with unit 9 and unit 7 gone leaves list {4, 12}: one unit before 9
    // remains, so position_ is 1, naming 12.
    position_ = static_cast<std::size_t>(std::count_if(listAtTurn_.begin(), ownEntry, [&list](int id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }));
    // Keeps the index at most the list's size, which SelectNextUnit reads as the phase end.
    position_ = std::min(position_, list.size());
    unitId_ = -1;
    return false;
}

} // namespace QLN::SLG
