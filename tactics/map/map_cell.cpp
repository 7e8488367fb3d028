// Map cells and their markers: the hover that picks the cursor cell and the
// overlays drawn over the cell.
#include "tactics/map/map_cell.h"

#include "framework/scenes/data_load_scene.h"
#include "tactics/map/map.h"
#include "tactics/map/map_switches.h"
#include "tactics/map/unit_figure.h"
#include "tactics/world/system_variables.h"

namespace QLN::SLG::Map {
namespace {

// The unit badges in the order the data load makes them (graphics 201..204).
enum Badge { BadgeGrid = 0, BadgeCursor = 1, BadgeMoveRange = 2, BadgeAttackRange = 3 };

void DrawBadge(CSceneContext& context, Badge badge, const NodeTransform& at)
{
    CSpriteNode* sprite = UnitBadges[badge].get();
    if (sprite == nullptr) return;
    sprite->SetPosition(at.x, at.y);
    sprite->Draw(context);
}

// Without this a click beside the map would act on the cell pointed at
// last. A cell entered later in the same pass sets the cursor again.
void ClearCursorOffTheCells(const CMap& map, CSceneContext& context)
{
    for (int index = 0; index < map.GetCellCount(); ++index) {
        const CMapCell* cell = map.GetCell(index);
        const CMapCellMarker* marker = cell != nullptr ? cell->GetMarker() : nullptr;
        if (marker != nullptr && marker->GetState() != CButton::StateNormal) return;
    }
    context.GetVariable(VarCursorCell) = -1;
    context.GetVariable(VarTargetUnit) = -1;
}

} // namespace

CMapCellMarker::CMapCellMarker()
{
    constexpr RECT DefaultHitRect{0, 0, 64, 16};
    SetHitRect(DefaultHitRect);
}

void CMapCellMarker::Dispatch(CSceneContext& context)
{
    if (context.pass) {
        if (!MapCursorEnabled || !IsActive()) return;
        const bool pointed = GetState() != StateNormal;
        CButton::Update(context);
        if (pointed && GetState() == StateNormal)
            if (auto* cell = dynamic_cast<CMapCell*>(GetParent().get())) cell->OnPointerLeft();
    } else if (IsVisible()) {
        Draw(context);
    }
}

void CMapCellMarker::Draw(CSceneContext& context)
{
    const NodeTransform at = GetTransform(true);
    if (ShowMoveRange && moveRange >= 0)
        DrawBadge(context, BadgeMoveRange, at);
    else if (ShowAttackRange && attackRange >= 0)
        DrawBadge(context, BadgeAttackRange, at);
    if (MapCursorEnabled && GetState() != StateNormal) DrawBadge(context, BadgeCursor, at);
    if (ShowGrid) DrawBadge(context, BadgeGrid, at);
}

void CMapCellMarker::OnEnter(CSceneContext& context)
{
    CButton::OnEnter(context);
    if (auto* cell = dynamic_cast<CMapCell*>(GetParent().get())) cell->OnPointerEntered();
}

void CMapCell::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateHovered:
        context.GetVariable(VarCursorCell) = index;
        context.GetVariable(VarTargetUnit) = GetFigureUnitId();
        break;
    case StateLeft:
        if (const auto* map = dynamic_cast<const CMap*>(GetParent().get())) ClearCursorOffTheCells(*map, context);
        break;
    default: return;
    }
    SetState(StateIdle);
}

void CMapCell::CreateMarker()
{
    if (marker_ != nullptr) return;
    auto marker = std::make_unique<CMapCellMarker>();
    marker_ = marker.get();
    AddChild(std::move(marker), MarkerKey);
}

int CMapCell::GetFigureUnitId()
{
    const auto* figure = dynamic_cast<const CUnitFigureNode*>(FindChild(FigureKey));
    return figure != nullptr ? figure->GetUnitId() : -1;
}

} // namespace QLN::SLG::Map
