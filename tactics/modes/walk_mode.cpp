#include "tactics/modes/walk_mode.h"

#include "framework/scene_manager.h"
#include "tactics/map/map_cell.h"
#include "tactics/map/unit_figure.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

void CWalkMode::OnInit(CSceneContext& context)
{
    SetState(StateNextStep);
    world_ = &dynamic_cast<CWorld&>(context);
    unit_ = world_->GetActingUnit();
    Map::CMapCell* cell = unit_ != nullptr ? world_->GetCell(unit_->position.cell) : nullptr;
    CNode* figure = cell != nullptr ? cell->FindChild(Map::CMapCell::FigureKey) : nullptr;
    figure_ = dynamic_cast<Map::CUnitFigureNode*>(figure);
}

void CWalkMode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateNextStep:
        TakeNextStep();
        break;
    case StateStepping:
        if (figure_->GetState() == Map::CUnitFigureNode::StateIdle) SetState(StateNextStep);
        break;
    case StateArrived:
        Arrive();
        break;
    default:
        break;
    }
}

void CWalkMode::TakeNextStep()
{
    // An empty stack ends the walk too, so a lost sentinel cannot loop it.
    const int direction = world_->CountValues() > 0 ? world_->TopValue() : -1;
    world_->PopValue();
    if (direction < Map::DirectionTop || direction > Map::DirectionRight) {
        SetState(StateArrived);
        return;
    }
    // Without a unit or figure the steps are only taken off the stack.
    if (figure_ == nullptr) return;
    figure_->SetState(direction);
    unit_->position.facing = direction;
    SetState(StateStepping);
}

void CWalkMode::Arrive()
{
    if (figure_ != nullptr) {
        // Where the figure stands, even when the steps ended early.
        if (const auto* cell = dynamic_cast<const Map::CMapCell*>(figure_->GetParent().get())) {
            unit_->position.cell = cell->index;
        }
        int& state = unit_->position.state;
        if (!IsUnitOffTheBoard(*unit_)) state = state == UnitActedBeforeMoving ? UnitActedAndMoved : UnitMoved;
    }
    GetManager()->Return();
}

} // namespace QLN::SLG
