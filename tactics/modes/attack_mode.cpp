/*
 * Runs one whole attack as a state machine whose steps are mostly child modes. Each Update first
 * hands the current state to OpenModeOfState with PlayerStateModes and stops there when it returns
 * true; the states missing from that table are handled in the switch. When a child mode returns,
 * OnResume lets FollowReturn apply the fixed next state from PlayerTailStates. The modes that
 * leave a choice on the world's value stack go to the Take methods, which read the value and pick
 * the next state. CAiAttackMode works the same way with AiStateModes and AiTailStates, and adds a
 * counted pause while the range is shown.
 */
#include "tactics/modes/attack_mode.h"

#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/script/value_tuple.h"
#include "tactics/map/map.h"
#include "tactics/map/map_switches.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_sequence.h"
#include "tactics/modes/pointer_glide_mode.h"
#include "tactics/modes/weapon_select_mode.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// The number of frames handed to PointerGlide when the pointer moves to the acting unit's cell.
constexpr int GlideFrames = 3;

void SetCursorVisible(CSceneContext& context, bool visible)
{
    // The scene may have no input node, so every cursor change goes through this null check.
    if (context.input != nullptr) context.input->SetCursorVisible(visible);
}

// The mode each state opens, in the order of the exchange.
const StateModes& PlayerStateModes()
{
    // Built once on first use. StateGlide, StateCancelled, StateOtherAnswer, StateDone and
    // StateClosed are deliberately absent, so those states fall through to the switch in Update.
    static const StateModes modes = {
        {CAttackMode::StateWeapons, ModeWeaponSelect},   {CAttackMode::StateRange, ModeAttackRange},
        {CAttackMode::StateTarget, ModeTargetSelect},    {CAttackMode::StateForecast, ModeBattleForecast},
        {CAttackMode::StateBeforeBattle, ModeBeforeBattle}, {CAttackMode::StateAnimation, ModeBattleAnimation},
        {CAttackMode::StateApply, ModeBattleApply},      {CAttackMode::StateAfterBattle, ModeAfterBattle},
        {CAttackMode::StateRemoval, ModeDefeatRemoval},  {CAttackMode::StateExperience, ModeExperience},
        {CAttackMode::StateMenuAgain, ModeUnitMenu},     {CAttackMode::StateEndAction, ModeEndAction},
    };
    return modes;
}

// The state that follows a returned mode of the exchange's tail.
const StateModes& PlayerTailStates()
{
    // Only returns that need no answer read are here. WeaponSelect, TargetSelect, BattleForecast,
    // Experience and UnitMenu are missing, so OnResume's switch handles them.
    static const StateModes states = {
        {ModeAttackRange, CAttackMode::StateGlide},       {ModePointerGlide, CAttackMode::StateTarget},
        {ModeBeforeBattle, CAttackMode::StateAnimation},  {ModeBattleAnimation, CAttackMode::StateApply},
        {ModeBattleApply, CAttackMode::StateAfterBattle}, {ModeAfterBattle, CAttackMode::StateRemoval},
        {ModeDefeatRemoval, CAttackMode::StateExperience}, {ModeEndAction, CAttackMode::StateDone},
    };
    return states;
}

// The AI has no weapon or target states and starts at the range. StateShowRange and StateDone are
// handled in Update.
const StateModes& AiStateModes()
{
    static const StateModes modes = {
        {CAiAttackMode::StateRange, ModeAttackRange},         {CAiAttackMode::StateForecast, ModeBattleForecast},
        {CAiAttackMode::StateBeforeBattle, ModeBeforeBattle}, {CAiAttackMode::StateAnimation, ModeBattleAnimation},
        {CAiAttackMode::StateApply, ModeBattleApply},         {CAiAttackMode::StateAfterBattle, ModeAfterBattle},
        {CAiAttackMode::StateRemoval, ModeDefeatRemoval},     {CAiAttackMode::StateExperience, ModeExperience},
    };
    return modes;
}

const StateModes& AiTailStates()
{
    // ModeAttackRange and ModeBattleForecast are left to OnResume. ModeExperience goes straight to
    // StateDone, with no hit-and-away check.
    static const StateModes states = {
        {ModeBeforeBattle, CAiAttackMode::StateAnimation},  {ModeBattleAnimation, CAiAttackMode::StateApply},
        {ModeBattleApply, CAiAttackMode::StateAfterBattle}, {ModeAfterBattle, CAiAttackMode::StateRemoval},
        {ModeDefeatRemoval, CAiAttackMode::StateExperience}, {ModeExperience, CAiAttackMode::StateDone},
    };
    return states;
}

} // namespace

void CAttackMode::OnInit(CSceneContext& context)
{
    SetState(StateWeapons);
    // The cast to a reference throws std::bad_cast if the context is not a CWorld. The operands
    // are pushed for the weapon select mode that StateWeapons opens on the first Update.
    PushWeaponListOperands(dynamic_cast<CWorld&>(context));
}

// Also called when target selection is cancelled, so the weapon list reopens with the same
// operands as at OnInit.
void CAttackMode::PushWeaponListOperands(CWorld& world)
{
    // Height and distance not given; status weapons listed.
    PushValues(WeaponListValues{.heightDifference = -1, .distance = -1, .excludeStatus = 0}, world);
}

void CAttackMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    if (OpenModeOfState(*this, PlayerStateModes())) return;
    switch (GetState()) {
    case StateGlide:
        GlideToAttacker(world);
        break;
    case StateCancelled:
        // StateClosed has no table entry and no case, so later Updates do nothing until the next
        // OnInit.
        SetState(StateClosed);
        GetManager()->Return();
        break;
    case StateOtherAnswer:
        // The unit menu's answer was only read, not popped, so the caller finds 0 on top of it.
        world.PushValue(0);
        Close(world);
        break;
    case StateDone:
        Close(world);
        break;
    default:
        break;
    }
}

int CAttackMode::OnResume(int returnedType, CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // The return value is 0 whether or not the table handled the mode.
    if (FollowReturn(*this, returnedType, PlayerTailStates())) return 0;
    switch (returnedType) {
    case ModeWeaponSelect:
        TakeWeapon(world);
        break;
    case ModeTargetSelect:
        TakeTarget(world);
        break;
    case ModeBattleForecast:
        TakeForecast(world);
        break;
    case ModeExperience:
        AfterExperience(world);
        break;
    case ModeUnitMenu:
        SetCursorVisible(world, false);
        // For example, an answer of 2 closes with the 2 still on top, and an answer of 1 closes
        // with 0 pushed above it. Close shows the cursor again.
        SetState(world.TopValue() == 2 ? StateDone : StateOtherAnswer);
        break;
    default:
        break;
    }
    return 0;
}

void CAttackMode::GlideToAttacker(CWorld& world)
{
    int x = 0;
    int y = 0;
    const CUnit* unit = world.GetActingUnit();
    // With no acting unit or no map, x and y stay 0, so the glide still runs, toward (0, 0).
    if (unit != nullptr && world.GetMap()) world.GetMap()->GetCellPosition(unit->position.cell, x, y, true);
    // The tail table turns the return of ModePointerGlide into StateTarget.
    PointerGlide{.x = x, .y = y, .frames = GlideFrames}.Call(*this, world);
}

void CAttackMode::TakeWeapon(CWorld& world)
{
    // A negative answer means the weapon choice was cancelled.
    if (world.TopValue() < 0) {
        // The -1 stays for the command menu.
        world.ClearAttackRange();
        SetState(StateCancelled);
        return;
    }
    // Stored before the pop; CAttackRangeMode::Update reads VarWeapon to find the weapon.
    world.GetVariable(VarWeapon) = world.TopValue();
    world.PopValue();
    SetState(StateRange);
}

void CAttackMode::TakeTarget(CWorld& world)
{
    // Read before the pop, because the pop discards the answer.
    const bool cancelled = world.TopValue() < 0;
    // The target is VarTargetUnit already.
    world.PopValue();
    if (cancelled) {
        PushWeaponListOperands(world);
        SetState(StateWeapons);
    } else {
        SetState(StateForecast);
    }
}

void CAttackMode::TakeForecast(CWorld& world)
{
    // A cancelled forecast goes back to target selection. The answer is popped on both paths.
    if (world.TopValue() < 0) {
        SetState(StateTarget);
    } else {
        SetState(StateBeforeBattle);
        SetCursorVisible(world, false);
    }
    world.PopValue();
}

void CAttackMode::AfterExperience(CWorld& world)
{
    CUnit* unit = world.GetActingUnit();
    // The unit must still be UnitReady, which means it has not moved, and any talent level of 0 or
    // more passes.
    if (unit != nullptr && unit->position.state == UnitReady && unit->status.GetTalentLevel(TalentHitAndAway) >= 0) {
        // It attacked before moving and may still move.
        SetCursorVisible(world, true);
        unit->position.state = UnitActedBeforeMoving;
        // StateMenuAgain reopens ModeUnitMenu, and the answer is handled in OnResume.
        SetState(StateMenuAgain);
    } else {
        SetState(StateEndAction);
    }
}

void CAttackMode::Close(CWorld& world)
{
    // The cursor was hidden when the forecast was accepted or the unit menu answered.
    SetCursorVisible(world, true);
    SetState(StateClosed);
    GetManager()->Return();
}

void CAiAttackMode::Update(CSceneContext& context)
{
    if (OpenModeOfState(*this, AiStateModes())) return;
    switch (GetState()) {
    case StateShowRange:
        // waitCounter_ starts at 0 in OnResume, so 20 Updates count up and the 21st moves on to
        // the forecast.
        if (waitCounter_ < RangeUpdates) {
            ++waitCounter_;
        } else {
            SetCursorVisible(context, true);
            // This turns off the flag that OnResume set when the range mode returned.
            Map::ShowAttackRange = false;
            SetState(StateForecast);
        }
        break;
    case StateDone:
        GetManager()->Return();
        break;
    default:
        break;
    }
}

int CAiAttackMode::OnResume(int returnedType, CSceneContext& context)
{
    if (FollowReturn(*this, returnedType, AiTailStates())) return 0;
    if (returnedType == ModeAttackRange) {
        // The range is drawn during the StateShowRange pause and hidden at its end.
        Map::ShowAttackRange = true;
        waitCounter_ = 0;
        SetState(StateShowRange);
    } else if (returnedType == ModeBattleForecast) {
        // There is no cancel here.
        context.PopValue();
        SetCursorVisible(context, false);
        SetState(StateBeforeBattle);
    }
    return 0;
}

} // namespace QLN::SLG
