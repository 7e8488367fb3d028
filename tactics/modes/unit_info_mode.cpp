/*
 * Builds and runs the unit information window. Reset lays out two click handlers and three panels
 * once. OnInit runs at each opening: it unlocks input, refreshes the terrain panel and shows the
 * target unit. The click nodes write StateLeftClick or StateRightClick into the mode, and Update
 * acts on that state, locking input before it either calls the ability list or returns. When the
 * ability list comes back, OnResume drops its answer and closes this window as well, so the caller
 * gets no value from this mode.
 */
#include "tactics/modes/unit_info_mode.h"

#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"
#include "tactics/modes/mode_id.h"
#include "tactics/panels/terrain_info_window.h"
#include "tactics/panels/unit_card.h"
#include "tactics/panels/unit_support_window.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// Adds the panel under the given key, places it and initialises it at once, so each panel is ready
// before OnInit first resets it.
template <typename Panel>
void AddPanel(CWindowBuilder& build, int key, int x, int y, CSceneContext& context)
{
    Panel& panel = build.Add(std::make_unique<Panel>(), key);
    panel.SetPosition(x, y);
    panel.OnInit(context);
}

} // namespace

void CUnitInfoMode::Reset(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CLeftClickNode>(StateLeftClick), LeftClickKey);
    build.Add(std::make_unique<CRightClickNode>(StateRightClick), RightClickKey);
    AddPanel<CUnitCard>(build, CardKey, 19, 344, context);
    AddPanel<CUnitSupportWindow>(build, SupportKey, 354, 344, context);
    AddPanel<CTerrainInfoWindow>(build, TerrainKey, 20, 440, context);
}

void CUnitInfoMode::OnInit(CSceneContext& context)
{
    SetState(StateShowing);
    if (context.input != nullptr) context.input->SetLocked(false);
    // The terrain panel is refreshed at every opening whatever the target, since it follows the
    // cursor cell and not the unit.
    BuiltChild<CNode>(*this, TerrainKey).Reset(context);
    ShowUnit(context);
}

// The card for any unit; the support window and the ability list only for
// one the player has seen fight.
void CUnitInfoMode::ShowUnit(CSceneContext& context)
{
    const CUnit* unit = dynamic_cast<CWorld&>(context).GetTargetUnit();
    CNode& card = BuiltChild<CNode>(*this, CardKey);
    // With no target the card is only hidden, so its Reset never runs without a unit to show.
    if (unit != nullptr) card.Reset(context);
    card.SetVisible(unit != nullptr);
    const bool revealed = unit != nullptr && unit->position.revealed;
    CNode& support = BuiltChild<CNode>(*this, SupportKey);
    if (revealed) support.Reset(context);
    support.SetVisible(revealed);
    // The left-click handler is disabled for no unit or an unrevealed one, so StateLeftClick, and
    // with it the ability list, can only come from a revealed unit.
    BuiltChild<CNode>(*this, LeftClickKey).SetActive(revealed);
}

void CUnitInfoMode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateLeftClick:
        SetState(StateShowing);
        // Input stays locked while the ability list runs; OnInit unlocks it at the next opening.
        if (context.input != nullptr) context.input->SetLocked(true);
        GetManager()->Call(ModeAbilityList, true);
        break;
    case StateRightClick:
        SetState(StateShowing);
        if (context.input != nullptr) context.input->SetLocked(true);
        GetManager()->Return();
        break;
    default:
        break;
    }
}

int CUnitInfoMode::OnResume(int returnedType, CSceneContext& context)
{
    // The ability list's 1 is no answer for whoever opened the information:
    // it closes with nothing left, as on a right click.
    if (returnedType == ModeAbilityList) context.PopValue();
    // The state goes back to showing before returning, so a click state from this opening is not
    // acted on again when the mode is reused.
    SetState(StateShowing);
    GetManager()->Return();
    return 0;
}

} // namespace QLN::SLG
