/*
 * Runs the player's phase as a state machine whose states are set by the click nodes and by
 * OnResume. Update opens the mode that OpenedModes maps to the current state, keeping input and
 * the map cursor off while it runs. OnResume picks the next state from the mode that returned and
 * from the value stack. A finished unit action leads to the after-action mode and then the
 * end-of-turn check. Its verdict ends the phase, earns the bonus and shows the notice, or goes
 * back to pointing. StateEnd returns to the phase controller with a verdict left on the stack.
 */
#include "tactics/modes/player_phase_mode.h"

#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "tactics/map/map_switches.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_sequence.h"
#include "tactics/modes/phase_mode.h"
#include "tactics/panels/unit_hover_panel.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// StatePointing and StateEnd have no entry, so Update opens no mode in them.
const StateModes& OpenedModes()
{
    static const StateModes modes = {
        {CPlayerPhaseMode::StateUnitMenu, ModeUnitMenu},      {CPlayerPhaseMode::StateSystemMenu, ModeSystemMenu},
        {CPlayerPhaseMode::StateUnitInfo, ModeUnitInfo},      {CPlayerPhaseMode::StateAfterAction, ModeAfterAction},
        {CPlayerPhaseMode::StateTurnEndCheck, ModeTurnEndCheck}, {CPlayerPhaseMode::StateNotice, ModeConditionNotice},
    };
    return modes;
}

void SetCursorVisible(CSceneContext& context, bool visible)
{
    if (context.input != nullptr) context.input->SetCursorVisible(visible);
}

void SetInputLocked(CSceneContext& context, bool locked)
{
    if (context.input != nullptr) context.input->SetLocked(locked);
}

} // namespace

void CPlayerPhaseMode::Reset(CSceneContext& context)
{
    auto hover = std::make_unique<CUnitHoverPanel>();
    hover->Reset(context);
    AddChild(std::move(hover), KeyHoverPanel);
    AddChild(std::make_unique<CCellLeftClickNode>(), KeyLeftClick);
    AddChild(std::make_unique<CCellRightClickNode>(), KeyRightClick);
}

void CPlayerPhaseMode::OnInit(CSceneContext& context)
{
    SetState(StatePointing);
    SetCursorVisible(context, true);
    ResumePointing(context);
}

void CPlayerPhaseMode::ResumePointing(CSceneContext& context)
{
    // Input and the map cursor come back on together; each mode opening turns both off.
    SetInputLocked(context, false);
    Map::MapCursorEnabled = true;
}

void CPlayerPhaseMode::Update(CSceneContext& context)
{
    // While an opened mode runs, input and the map cursor stay off until OnResume brings pointing
    // back.
    if (OpenModeOfState(*this, OpenedModes())) {
        SetInputLocked(context, true);
        Map::MapCursorEnabled = false;
    } else if (GetState() == StateEnd) {
        GetManager()->Return();
        SetCursorVisible(context, false);
        SetInputLocked(context, true);
        Map::MapCursorEnabled = false;
    }
}

int CPlayerPhaseMode::OnResume(int returnedType, CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // Every return starts from pointing; the cases below may change the state.
    SetState(StatePointing);
    switch (returnedType) {
    case ModeUnitMenu:
        // The unit menu leaves an answer on the stack: 2 means the unit acted, so the after-action
        // mode comes next. The answer is popped either way.
        if (world.TopValue() == 2) {
            SetCursorVisible(world, false);
            SetState(StateAfterAction);
        } else {
            ResumePointing(world);
        }
        world.PopValue();
        break;
    case ModeSystemMenu:
        // The request is cleared so the next phase does not end at once; -1 is a verdict the phase
        // controller pops as undecided.
        if (world.ReadVariable(VarEndPhaseRequest) == 1) {
            world.GetVariable(VarEndPhaseRequest) = 0;
            world.PushValue(-1);
            SetState(StateEnd);
        } else {
            ResumePointing(world);
        }
        break;
    case ModeTurnEndCheck:
        AfterTurnEndCheck(world);
        break;
    case ModeConditionNotice:
    case ModeAfterAction:
        // Both the notice and the after-action hook lead into the end-of-turn check.
        SetState(StateTurnEndCheck);
        break;
    case ModeUnitInfo:
        ResumePointing(world);
        break;
    default:
        break;
    }
    return 0;
}

void CPlayerPhaseMode::AfterTurnEndCheck(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // A decided verdict stays on the stack for the phase controller. Verdict 2 becomes
    // TakeTurnBonus's notice code and stays while the notice opens. Any other verdict is popped
    // and pointing resumes with nothing targeted.
    const int verdict = world.TopValue();
    if (IsBattleDecided(verdict)) {
        SetState(StateEnd);
    } else if (verdict == 2) {
        TakeTurnBonus(world);
        SetState(StateNotice);
    } else {
        SetCursorVisible(world, true);
        ResumePointing(world);
        world.PopValue();
        world.SetTargetUnit(-1);
        world.SetCursorCellIndex(-1);
    }
}

void CCellClickNode::Dispatch(CSceneContext& context)
{
    // Runs only in the update pass and only while active.
    if (context.pass && IsActive()) Update(context);
}

void CCellClickNode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // Off the map (-6 at -1) a click does nothing.
    if (world.input == nullptr || world.input->GetButton(button_) != CInputNode::ButtonReleased ||
        world.GetCursorCellIndex() < 0)
        return;
    // The parent is the player phase; its next Update opens the mode for the state written here.
    GetParent()->SetState(Request(world));
}

CCellLeftClickNode::CCellLeftClickNode() : CCellClickNode(CInputNode::ButtonLeft) {}

int CCellLeftClickNode::Request(CWorld& world)
{
    // For example, target -1 opens the system menu, and an enemy opens the unit information. A
    // player unit that is not done and still on the board becomes the acting unit and opens the
    // command menu.
    const int targetId = world.ReadVariable(VarTargetUnit);
    if (targetId < 0) return CPlayerPhaseMode::StateSystemMenu;
    const CUnit* unit = world.GetUnit(targetId);
    if (unit == nullptr || unit->side != SidePlayer || unit->position.state == UnitDone
        || IsUnitOffTheBoard(*unit))
        return CPlayerPhaseMode::StateUnitInfo;
    world.SetActingUnit(targetId);
    return CPlayerPhaseMode::StateUnitMenu;
}

CCellRightClickNode::CCellRightClickNode() : CCellClickNode(CInputNode::ButtonRight) {}

} // namespace QLN::SLG
