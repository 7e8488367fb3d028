/*
 * Runs the staged boss defeats as modes that share one cycle: OnInit reads stage variables and
 * unit states and picks a substate, Update either steps a command list or calls a named event for
 * that substate, and OnResume moves to the next substate when the event returns. Idle and Done
 * have nothing to run, so Update returns to the manager. Stage variables act as once-only flags,
 * set before the story runs, so later exchanges find them set and stay idle. BuildArrival
 * dereferences runner_, which only Reset creates.
 */
#include "stages/boss_sequences.h"

#include "database/game_database.h"
#include "framework/log.h"
#include "framework/name_table.h"
#include "framework/scene_manager.h"
#include "tactics/stage/owner_state_command.h"
#include "tactics/stage/stage_events.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// Stage variable indices used as once-only flags. Some indices repeat because each class belongs
// to different stages: the QUENNA flags to T_05 and H_05, the MERRIT and WOLLIS flags to C_06.
constexpr int QuennaHandledFlag = 2;
constexpr int MoldranWithdrewFlag = 3;
constexpr int WollisWithdrewFlag = 2;
constexpr int MerritDefeatedFlag = 3;
constexpr int MerritDeathRanFlag = 4;
// Arguments of the spawn and placement commands in BuildArrival.
constexpr int DuskenTrainingSet = 0;
constexpr int WayLeft = 1;
constexpr int EffectArrive = 0;
constexpr int AiNormal = 1;

// A commander withdraws only while still in play: not defeated (5, or 6
// while its defeat is staged) and not gone.
bool IsInPlay(const char* name, CWorld& world)
{
    const CUnit* unit = world.GetUnitByName(name);
    // An absent commander counts as out of play, so nothing tries to withdraw it.
    if (unit == nullptr) return false;
    const int state = unit->position.state;
    return state != UnitDefeated && state != UnitDefeatedWithdrawn && state != UnitWithdrawn;
}

void SetUnitState(const char* name, int state, CWorld& world)
{
    // A name with no unit is ignored.
    if (CUnit* unit = world.GetUnitByName(name)) unit->position.state = state;
}

// Sends the commander away, forfeiting the bonus.
void WithdrawForfeitingBonus(const char* name, int flag, CWorld& world)
{
    // The flag is set to 1 so a later `GetVariable(flag) != 0` check skips this commander, and the
    // bonus state is set to -1.
    WithdrawUnit(name, world);
    SetVariable(1, flag, world);
    SetVariable(-1, VarBonusState, world);
}

} // namespace

void CQuennaDefeatSequence::Reset(CSceneContext& context)
{
    // The runner is parented to this mode; BuildArrival gives it a block later.
    runner_ = std::make_unique<CCommandList>();
    runner_->SetParent(CSmartPointer<CNode>::Link(this));
}

void CQuennaDefeatSequence::OnInit(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    const CUnit* quenna = world.GetUnitByName("QUENNA");
    // Any failed check leaves the mode idle, so the first Update returns at once.
    if (quenna == nullptr || !IsNamedUnitInBattle("QUENNA", world) || !IsUnitDown("QUENNA", world)
        || GetVariable(QuennaHandledFlag, world) != 0) {
        SetState(SubStateIdle);
        return;
    }
    // The flag is set before anything else, so later exchanges that still find QUENNA down do not
    // run the sequence again.
    SetVariable(1, QuennaHandledFlag, world);
    SetUnitState("QUENNA", UnitDefeatedWithdrawn, world);
    // Counter 0 of the campaign goes up by 1 only when OSKEL took part in this exchange.
    if (IsNamedUnitInBattle("OSKEL", world)) world.GetDatabase().campaign.AddCount(0, 1);
    // A failed BuildArrival skips the arrival and goes straight to QUENNA's event.
    SetState(BuildArrival(world, quenna->position.cell) ? SubStateArrival : SubStateQuennaEvent);
}

bool CQuennaDefeatSequence::BuildArrival(CWorld& world, int cell)
{
    const CStageProgram& program = world.GetStageProgram();
    const int unitId = program.FindUnitId("DUSKEN");
    const int character = CharaIdNames.Find("ENEMY_DUSKEN");
    // All three lookups must succeed. One log line and false let OnInit fall back to the event
    // without DUSKEN.
    if (unitId < 0 || character < 0 || program.FindTrainingSet(DuskenTrainingSet) == nullptr) {
        LogLine("stage: DUSKEN, his training set 0 or ENEMY_DUSKEN is missing; no arrival after QUENNA's defeat");
        return false;
    }
    auto block = CSmartPointer<CCommandBlock>(new CCommandBlock);
    EmitSpawnUnit(unitId, DuskenTrainingSet, character, SideEnemy, AiNormal, 0, *block);
    EmitEquipWeapons(unitId, *block);
    EmitAddToMap(unitId, cell, WayLeft, EffectArrive, *block);
    // The block's last command switches this mode to SubStateQuennaEvent. This is how the arrival
    // hands over to QUENNA's event once DUSKEN is on the map.
    block->AddCommand(std::make_unique<COwnerStateCommand>(SubStateQuennaEvent));
    runner_->SetBlock(block);
    runner_->SetManager(GetManager());
    // Rewinding starts the runner at the spawn command.
    runner_->Rewind();
    return true;
}

void CQuennaDefeatSequence::Update(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    switch (GetState()) {
    // The runner advances on each Update until its last command changes the substate.
    case SubStateArrival: runner_->Run(context); break;
    case SubStateQuennaEvent: CallEvent("QUENNA_TETTAI", world); break;
    case SubStateMoldranEvent: CallEvent("MOLDRAN_TETTAI", world); break;
    default: GetManager()->Return(); break;
    }
}

int CQuennaDefeatSequence::OnResume(int returnedType, CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    // After QUENNA's event returns, MOLDRAN may follow. A resume during the arrival keeps the
    // runner going. After MOLDRAN's event the sequence is done.
    if (GetState() == SubStateQuennaEvent) {
        WithdrawMoldranIfInPlay(world);
    } else if (GetState() != SubStateArrival) {
        SetState(SubStateDone);
    }
    return 0;
}

void CQuennaDefeatSequence::WithdrawMoldranIfInPlay(CWorld& world)
{
    // MOLDRAN defeated but still on the map has not left: only a defeat that
    // took him off, or a withdrawal, keeps him from going.
    const CUnit* moldran = world.GetUnitByName("MOLDRAN");
    // Unlike IsInPlay, this check counts UnitDefeatedWithdrawn as still in play.
    const bool inPlay = moldran != nullptr && moldran->position.state != UnitDefeated
                        && moldran->position.state != UnitWithdrawn;
    // Done makes the next Update return.
    if (GetVariable(MoldranWithdrewFlag, world) != 0 || !inPlay) {
        SetState(SubStateDone);
        return;
    }
    WithdrawForfeitingBonus("MOLDRAN", MoldranWithdrewFlag, world);
    // When this event returns, OnResume takes its else branch and sets Done.
    SetState(SubStateMoldranEvent);
}

void CMerritMarkEvent::OnInit(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    // Starts idle. The WOLLIS check and the MERRIT check are independent, and one exchange may
    // pass both.
    SetState(SubStateIdle);
    if (GetVariable(WollisWithdrewFlag, world) == 0 && IsNamedUnitInBattle("WOLLIS", world)
        && IsUnitHpAtMost("WOLLIS", 70, world)) {
        SetVariable(1, WollisWithdrewFlag, world);
        // Here WOLLIS withdraws without the bonus being forfeited.
        WithdrawUnit("WOLLIS", world);
        SetState(SubStateWollisEvent);
    }
    // MERRIT stays on the map through the removal of the fallen; his death
    // plays at the end of the action.
    if (GetVariable(MerritDefeatedFlag, world) == 0 && IsNamedUnitInBattle("MERRIT", world)
        && world.GetUnitByName("MERRIT") != nullptr && IsUnitInState("MERRIT", UnitDefeated, world)) {
        // This flag is what CMerritDeathEvent waits for after the action ends.
        SetVariable(1, MerritDefeatedFlag, world);
        // A mark alone sets no substate, so Update returns at once.
        SetUnitState("MERRIT", UnitDefeatedWithdrawn, world);
    }
}

void CMerritMarkEvent::Update(CSceneContext& context)
{
    if (GetState() == SubStateWollisEvent) {
        CallEvent("WOLLIS_TETTAI", ToWorld(context));
    } else {
        GetManager()->Return();
    }
}

int CMerritMarkEvent::OnResume(int returnedType, CSceneContext& context)
{
    // Only WOLLIS's event sets a substate that runs, so any resume ends the mode.
    SetState(SubStateDone);
    return 0;
}

void CMerritDeathEvent::OnInit(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    // The death runs once: it needs MERRIT's mark and a clear run flag, and the run flag is set
    // before the event plays.
    if (GetVariable(MerritDefeatedFlag, world) != 0 && GetVariable(MerritDeathRanFlag, world) == 0) {
        SetVariable(1, MerritDeathRanFlag, world);
        SetState(SubStateDeathEvent);
    } else {
        SetState(SubStateIdle);
    }
}

void CMerritDeathEvent::Update(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    switch (GetState()) {
    case SubStateDeathEvent: CallEvent("MERRIT_DEATH", world); break;
    case SubStateWollisEvent: CallEvent("WOLLIS_TETTAI", world); break;
    default: GetManager()->Return(); break;
    }
}

int CMerritDeathEvent::OnResume(int returnedType, CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    // The resume from WOLLIS's event finds SubStateWollisEvent, becomes idle and returns. Only the
    // end of the death goes on.
    const bool deathEnded = GetState() == SubStateDeathEvent;
    SetState(SubStateIdle);
    if (!deathEnded) return 0;
    // MERRIT now takes the plain defeated state and so leaves the map.
    SetUnitState("MERRIT", UnitDefeated, world);
    // A WOLLIS who already fell (even as a support defender) is not sent away.
    if (GetVariable(WollisWithdrewFlag, world) == 0 && IsInPlay("WOLLIS", world)) {
        WithdrawForfeitingBonus("WOLLIS", WollisWithdrewFlag, world);
        SetState(SubStateWollisEvent);
    }
    return 0;
}

} // namespace QLN::SLG
