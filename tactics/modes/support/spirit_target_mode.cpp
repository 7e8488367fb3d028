/*
 * Lets the player pick a target on the map for the acting unit's chosen spirit, read from the slot
 * in VarListSlot. If there is no spirit, the mode cancels at once. A self spirit targets the
 * acting unit and returns without picking. Otherwise the cells of units that may receive the
 * spirit are highlighted and marked for picking: allies for an ally spirit, enemy and neutral
 * units for any other. Pick accepts only a highlighted cell, and both picking and cancelling clear
 * the marks.
 */
#include "tactics/modes/support/spirit_target_mode.h"

#include "database/game_database.h"
#include "database/spirit_registry.h"
#include "framework/scene_manager.h"
#include "tactics/map/map_cell.h"
#include "tactics/map/map_switches.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// The spirit id of the acting unit's chosen slot; -1 when it names none.
int ChosenSpirit(const CWorld& world)
{
    const CUnit* unit = world.GetActingUnit();
    const int slot = world.ReadVariable(VarListSlot);
    if (unit == nullptr || slot < 0 || slot >= SpiritSlotCount) return -1;
    return unit->status.spiritSlots[static_cast<std::size_t>(slot)].id;
}

} // namespace

CSpiritTargetMode::CSpiritTargetMode() : CMapPickMode(Map::ShowMoveRange) {}

void CSpiritTargetMode::OnInit(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    const int spiritId = ChosenSpirit(world);
    // StateRightClick is the state a cancel leads to.
    if (spiritId < 0) {
        // Nothing to use: back to the list as if cancelled.
        SetState(StateRightClick);
        return;
    }
    if (CSpiritRegistry::GetTargetKind(spiritId) == CSpiritRegistry::Self) {
        world.GetVariable(VarTargetUnit) = world.ReadVariable(VarActingUnit);
        SetState(StateSelf);
        return;
    }
    // Clearing first leaves only the cells Offer marks.
    world.ClearMoveRange();
    if (CSpiritRegistry::GetTargetKind(spiritId) == CSpiritRegistry::Ally) {
        Offer(world, SidePlayer, spiritId);
    } else {
        Offer(world, SideEnemy, spiritId);
        Offer(world, SideNeutral, spiritId);
    }
    CMapPickMode::OnInit(context);
}

void CSpiritTargetMode::Offer(CWorld& world, int side, int spiritId)
{
    for (int unitId : world.GetSideList(side)) {
        const CUnit* unit = world.GetUnit(unitId);
        // Units the spirit cannot be used on, and units whose cell has no marker, are left out.
        if (unit == nullptr || !world.GetDatabase().spirits.CanUse(*unit, 0, world, spiritId, false)) continue;
        Map::CMapCell* cell = world.GetCell(unit->position.cell);
        if (cell == nullptr || cell->GetMarker() == nullptr) continue;
        world.GetHighlightSet().insert(unit->position.cell);
        // The cell is marked in its moveRange as well as put in the highlight set.
        cell->GetMarker()->moveRange = 1;
    }
}

void CSpiritTargetMode::Update(CSceneContext& context)
{
    if (GetState() != StateSelf) {
        CMapPickMode::Update(context);
        return;
    }
    // The state goes back to picking for the next opening, and 0 is pushed before returning.
    SetState(StatePicking);
    context.PushValue(0);
    GetManager()->Return();
}

int CSpiritTargetMode::Pick(CWorld& world)
{
    // A cell that was not offered, or -1 off the map, gets -1 and the marks stay.
    if (!world.GetHighlightSet().contains(world.GetCursorCellIndex())) return -1;
    world.ClearMoveRange();
    return 0;
}

void CSpiritTargetMode::OnCancel(CWorld& world)
{
    world.ClearMoveRange();
}

} // namespace QLN::SLG
