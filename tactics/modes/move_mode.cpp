/*
 * Drives a move as a state machine over the mode stack. Update opens the mode that the state table
 * maps the current state to. OnResume either maps the returned mode to the next state or reads
 * that mode's result from the value stack. cell_ and saved_ carry the glide target, the
 * destination and the unit's earlier position between steps. The computer's version waits a fixed
 * number of updates with the range shown, then runs the path and walk modes.
 */
#include "tactics/modes/move_mode.h"

#include "framework/scene_manager.h"
#include "tactics/map/map.h"
#include "tactics/map/map_switches.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_sequence.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/modes/pointer_glide_mode.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// These states only open another mode. Update tries them first, so only StateRange, StateGlide and
// StateUndo reach its switch.
const StateModes& PlayerStateModes()
{
    static const StateModes modes = {
        {CMoveMode::StateDestination, ModeMoveDestination},
        {CMoveMode::StatePath, ModeMovePath},
        {CMoveMode::StateWalk, ModeWalk},
        {CMoveMode::StateMenu, ModeUnitMenu},
    };
    return modes;
}

// These are returned modes whose result needs no reading; each one simply selects the next state.
const StateModes& PlayerNextStates()
{
    static const StateModes states = {
        {ModeMoveRange, CMoveMode::StateGlide},
        {ModePointerGlide, CMoveMode::StateDestination},
        {ModeWalk, CMoveMode::StateMenu},
    };
    return states;
}

const StateModes& AiStateModes()
{
    static const StateModes modes = {{CAiMoveMode::StatePath, ModeMovePath}, {CAiMoveMode::StateWalk, ModeWalk}};
    return modes;
}

} // namespace

void CMoveMode::OnInit(CSceneContext& context)
{
    SetState(StateRange);
    world_ = &dynamic_cast<CWorld&>(context);
    // Flood returns early when a mark already holds as many points, so marks left from an earlier
    // move would skew both the range and the path read from it.
    world_->ClearMoveRange();
    const CUnit* unit = world_->GetActingUnit();
    cell_ = unit != nullptr ? unit->position.cell : -1;
}

void CMoveMode::Update(CSceneContext& context)
{
    if (OpenModeOfState(*this, PlayerStateModes())) return;
    switch (GetState()) {
    case StateRange:
        if (world_->GetActingUnit() == nullptr) {
            // Nothing to move: cancelled.
            context.PushValue(-1);
            SetState(StateDone);
            GetManager()->Return();
            return;
        }
        // When the range mode returns, PlayerNextStates moves to StateGlide. The marks stay on the
        // world for the destination pick and the path.
        GetManager()->Call(ModeMoveRange, true);
        break;
    case StateGlide:
        GlideToUnit();
        break;
    case StateUndo:
        Undo();
        break;
    default:
        break;
    }
}

int CMoveMode::OnResume(int returnedType, CSceneContext& context)
{
    // ModeMoveDestination, ModeMovePath and ModeUnitMenu are handled below because each needs the
    // values left on the stack.
    if (FollowReturn(*this, returnedType, PlayerNextStates())) return 0;
    switch (returnedType) {
    case ModeMoveDestination:
        TakeDestination();
        break;
    case ModeMovePath:
        // The path's steps now sit on the value stack, so the range marks are no longer needed.
        world_->ClearMoveRange();
        SetState(StateWalk);
        break;
    case ModeUnitMenu:
        AfterMenu();
        break;
    default:
        break;
    }
    return 0;
}

void CMoveMode::GlideToUnit()
{
    int x = 0;
    int y = 0;
    const CSmartPointer<Map::CMap>& map = world_->GetMap();
    // Without a map the pointer glides to (0, 0).
    if (map) map->GetCellPosition(cell_, x, y, true);
    PointerGlide{.x = x, .y = y, .frames = GlideFrames}.Call(*this, *world_);
}

void CMoveMode::TakeDestination()
{
    if (world_->TopValue() < 0) {
        // The -1 stays for the menu below, which rebuilds itself.
        world_->ClearMoveRange();
        SetState(StateDone);
        GetManager()->Return();
        return;
    }
    cell_ = world_->TopValue();
    // saved_ keeps the position from before the walk, for Undo to restore if the menu is
    // cancelled.
    if (const CUnit* unit = world_->GetActingUnit()) saved_ = unit->position;
    world_->PopValue();
    SetState(StatePath);
}

void CMoveMode::AfterMenu()
{
    if (world_->TopValue() < 0) {
        // The stack dispatches this mode once more before closing it: the
        // undo runs in this frame, and the -1 stays for the menu below.
        SetState(StateUndo);
        GetManager()->Return();
        return;
    }
    // The move bonuses are used up; the action's 2 stays for the menu below.
    if (CUnit* unit = world_->GetActingUnit()) {
        unit->status.spiritFlags.flags[CMoveRangeMode::SpiritMoveBonus] = false;
        unit->status.spiritFlags.flags[CMoveRangeMode::SpiritJumpBonus] = false;
    }
    SetState(StateDone);
    GetManager()->Return();
}

void CMoveMode::Undo()
{
    // StateDone is set first, so the undo runs once even when no acting unit remains.
    SetState(StateDone);
    CUnit* unit = world_->GetActingUnit();
    if (unit == nullptr) return;
    // The figure stands where the walk ended, which is the unit's cell.
    Map::CMapCell* reached = world_->GetCell(unit->position.cell);
    Map::CMapCell* origin = world_->GetCell(saved_.cell);
    // The position is restored first. When a cell is missing or the unit never left its cell, only
    // the position changes.
    unit->position = saved_;
    if (reached == nullptr || origin == nullptr || reached == origin) return;
    // The figure node moves from the reached cell to the origin; if the reached cell holds no
    // figure, nothing moves.
    std::unique_ptr<CNode> figure = reached->DetachChild(Map::CMapCell::FigureKey);
    if (figure) origin->AddChild(std::move(figure), Map::CMapCell::FigureKey);
}

void CAiMoveMode::OnInit(CSceneContext& context)
{
    // Reset on each opening, so every AI move waits the full time again.
    waitCounter_ = 0;
    Map::ShowMoveRange = true;
    SetState(StateShowRange);
}

void CAiMoveMode::Update(CSceneContext& context)
{
    if (OpenModeOfState(*this, AiStateModes())) return;
    switch (GetState()) {
    case StateShowRange:
        // With RangeUpdates 20, updates 1 to 20 count 0 up to 20 and the 21st moves to StatePath,
        // so the range shows for 21 updates.
        if (waitCounter_ < RangeUpdates) {
            ++waitCounter_;
        } else {
            SetState(StatePath);
        }
        break;
    case StateDone:
        GetManager()->Return();
        break;
    default:
        break;
    }
}

int CAiMoveMode::OnResume(int returnedType, CSceneContext& context)
{
    // The range is hidden once the path is pushed, before the walk. Any other return leaves the
    // state as it is.
    if (returnedType == ModeMovePath) {
        Map::ShowMoveRange = false;
        SetState(StateWalk);
    } else if (returnedType == ModeWalk) {
        SetState(StateDone);
    }
    return 0;
}

} // namespace QLN::SLG
