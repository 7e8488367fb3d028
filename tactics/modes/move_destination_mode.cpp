// The destination pick.
#include "tactics/modes/move_destination_mode.h"

#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/widgets/click_node.h"
#include "tactics/map/map_cell.h"
#include "tactics/map/map_switches.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

bool CanStopOn(CWorld& world, int cellIndex)
{
    const CUnit* unit = world.GetActingUnit();
    Map::CMapCell* cell = world.GetCell(cellIndex);
    return unit != nullptr && cell != nullptr && world.GetHighlightSet().contains(cellIndex) &&
           cellIndex != unit->position.cell && cell->GetFigureUnitId() < 0;
}

} // namespace

void CMoveDestinationMode::Reset(CSceneContext& context)
{
    AddChild(std::make_unique<CLeftClickNode>(StateLeftClick), 0);
    AddChild(std::make_unique<CRightClickNode>(StateRightClick), 1);
}

void CMoveDestinationMode::OnInit(CSceneContext& context)
{
    SetState(StatePicking);
    if (context.input != nullptr) context.input->SetLocked(false);
    Map::ShowMoveRange = true;
    Map::MapCursorEnabled = true;
}

void CMoveDestinationMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    switch (GetState()) {
    case StateLeftClick:
        if (CanStopOn(world, world.GetCursorCellIndex())) {
            Finish(context, world.GetCursorCellIndex());
        } else {
            SetState(StatePicking);
        }
        break;
    case StateRightClick:
        Finish(context, -1);
        break;
    default:
        break;
    }
}

void CMoveDestinationMode::Finish(CSceneContext& context, int result)
{
    context.PushValue(result);
    SetState(StatePicking);
    if (context.input != nullptr) context.input->SetLocked(true);
    Map::ShowMoveRange = false;
    Map::MapCursorEnabled = false;
    GetManager()->Return();
}

} // namespace QLN::SLG
