/*
 * Shows a summary of the unit under the pointer during the player phase. CUnitHoverPanel owns two
 * CHoverSummaryPanels, which Reset builds. In the update pass, Update compares the world's target
 * unit id with lastUnitId_ and refills currentPanel_ only when the id changes or the panel is
 * hidden. The draw pass draws only currentPanel_. Until Reset has run, ShowUnit finds no panels
 * and hides.
 */
#include "tactics/panels/unit_hover_panel.h"

#include "framework/widgets/adopt_parts.h"
#include "framework/windows/window_builder.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/player_phase_mode.h"
#include "tactics/world/mode_stack.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr int MoraleDigits = 209;
constexpr int MoraleX[2] = {37, 227};
constexpr int MoraleY = 38;

} // namespace

void CHoverSummaryPanel::OnInit(CSceneContext& context)
{
    CUnitPanel::OnInit(context);
    // Side 0 puts the morale digits at x 37; any other side puts them at 227.
    CWindowBuilder(*this, context).Number(MoraleKey, MoraleDigits, MoraleX[GetSide() == 0 ? 0 : 1], MoraleY);
}

void CHoverSummaryPanel::Reset(CSceneContext& context)
{
    const CUnit* unit = dynamic_cast<CWorld&>(context).GetTargetUnit();
    SetVisible(unit != nullptr);
    if (unit == nullptr) return;
    SetUnit(*unit);
    CNumberNode& morale = BuiltChild<CNumberNode>(*this, MoraleKey);
    morale.SetValue(unit->status.morale);
    morale.SetVisible(unit->position.revealed);
}

void CUnitHoverPanel::Dispatch(CSceneContext& context)
{
    // A set pass flag means the update pass. In the draw pass only the current summary panel is
    // dispatched, and only while this panel is visible.
    if (context.pass) {
        if (IsActive()) Update(context);
    } else if (IsVisible() && currentPanel_ != nullptr) {
        currentPanel_->Dispatch(context);
    }
}

void CUnitHoverPanel::Update(CSceneContext& context)
{
    if (!IsPlayerPhasePointing(context)) return;
    const int target = dynamic_cast<CWorld&>(context).GetTargetUnitId();
    // With no target the panel hides, and the negative id is still recorded as the last one seen.
    if (target < 0) {
        lastUnitId_ = target;
        SetVisible(false);
        return;
    }
    // The refresh is skipped while the same unit stays under the pointer; a hidden panel is
    // refilled even for the same id.
    if (IsVisible() && target == lastUnitId_) return;
    lastUnitId_ = target;
    SetVisible(true);
    ShowUnit(target, context);
}

void CUnitHoverPanel::Reset(CSceneContext& context)
{
    lastUnitId_ = -1;
    // currentPanel_ is cleared before the panels are replaced, so it never points into a destroyed
    // panel.
    currentPanel_ = nullptr;
    SetVisible(false);
    // Side 0 is the left-hand layout used for non-player units; side 1 is the right-hand layout
    // used for player units.
    otherSidesPanel_ = std::make_unique<CHoverSummaryPanel>(0);
    playerPanel_ = std::make_unique<CHoverSummaryPanel>(1);
    for (CHoverSummaryPanel* panel : {otherSidesPanel_.get(), playerPanel_.get()}) {
        AdoptParts(*this, {panel});
        panel->OnInit(context);
    }
}

bool CUnitHoverPanel::IsPlayerPhasePointing(CSceneContext& context) const
{
    const CSmartPointer<CModeStack>& modes = dynamic_cast<CWorld&>(context).GetModeStack();
    // An empty stack or any mode other than the player phase stops the hover updates.
    if (!modes || modes->GetCurrentType() != ModePlayerPhase) return false;
    const CSmartPointer<CCompositeNode> phase = modes->GetCurrentScene();
    return phase && phase->GetState() == CPlayerPhaseMode::StatePointing;
}

void CUnitHoverPanel::ShowUnit(int unitId, CSceneContext& context)
{
    const CUnit* unit = dynamic_cast<CWorld&>(context).GetUnit(unitId);
    if (unit == nullptr || !otherSidesPanel_) {
        SetVisible(false);
        return;
    }
    currentPanel_ = unit->side == SidePlayer ? playerPanel_.get() : otherSidesPanel_.get();
    // The panel's Reset reads the world's target unit itself; Update passed in the same id it got
    // from GetTargetUnitId.
    currentPanel_->Reset(context);
}

} // namespace QLN::SLG
