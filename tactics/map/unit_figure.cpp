// Unit figures: the step to a neighbour cell and the choice of sprite.
#include "tactics/map/unit_figure.h"

#include <vector>

#include "tactics/map/map.h"
#include "tactics/world/unit.h"
#include "tactics/world/world.h"

namespace QLN::SLG::Map {

// The first four names serve units that may still act and the last four all others, each group in
// top, left, bottom, right order.
const std::array<const char*, CUnitFigure::SpriteCount> FigureSpriteNames = {
    "BEFORE_TOP", "BEFORE_LEFT", "BEFORE_BOTTOM", "BEFORE_RIGHT", "AFTER_TOP", "AFTER_LEFT", "AFTER_BOTTOM", "AFTER_RIGHT",
};

void CUnitFigureNode::Update(CSceneContext&)
{
    // A state in DirectionTop..DirectionRight asks for a step that way; StateStepped, set by the
    // last step, turns idle on the next update.
    const int state = GetState();
    if (state >= DirectionTop && state <= DirectionRight)
        Step(state);
    else if (state == StateStepped)
        SetState(StateIdle);
}

namespace {

// Takes the first figure of the cell that `picks` chooses; the others stay,
// in their order.
template <typename Picks>
std::unique_ptr<CNode> TakeFigureIf(CMapCell& cell, Picks picks)
{
    std::vector<std::unique_ptr<CNode>> others;
    std::unique_ptr<CNode> taken;
    // Detaches figures one by one until one is picked; if none is, the loop ends on a null detach,
    // and every figure set aside is then added back.
    while (std::unique_ptr<CNode> node = cell.DetachChild(CMapCell::FigureKey)) {
        if (picks(*node)) {
            taken = std::move(node);
            break;
        }
        others.push_back(std::move(node));
    }
    for (std::unique_ptr<CNode>& other : others) cell.AddChild(std::move(other), CMapCell::FigureKey);
    return taken;
}

} // namespace

// A walker passing a friend shares the friend's cell for a step: it takes
// its own figure out and leaves the friend's standing.
std::unique_ptr<CNode> CUnitFigureNode::TakeFigure(CMapCell& cell, const CNode* figure)
{
    return TakeFigureIf(cell, [figure](const CNode& node) { return &node == figure; });
}

void CUnitFigureNode::Step(int direction)
{
    // The figure node's parent is a cell whose parent is the map; a missing link, a -1 neighbour
    // or a neighbour without a cell leaves the figure where it is.
    auto* cell = dynamic_cast<CMapCell*>(GetParent().get());
    auto* map = cell != nullptr ? dynamic_cast<CMap*>(cell->GetParent().get()) : nullptr;
    CMapCell* neighbour = map != nullptr ? map->GetCell(cell->terrain.neighbours[direction]) : nullptr;
    if (neighbour == nullptr) {
        SetState(StateIdle);
        return;
    }
    SetState(StateStepped);
    // TakeFigure detaches this node and the neighbour takes ownership of it, so the node stays
    // alive across the move.
    neighbour->AddChild(TakeFigure(*cell, this), CMapCell::FigureKey);
}

CUnitFigure::CUnitFigure()
{
    SetPosition(CellX, CellY);
    for (CSpriteNode& sprite : sprites_) sprite.SetParent(CSmartPointer<CNode>::Link(this));
}

void CUnitFigure::Attach(CUnit& unit)
{
    // Keeps a pointer into the unit, so the unit must outlive the figure; Draw reads the facing
    // and state from it every frame.
    position_ = &unit.position;
    for (int sprite = 0; sprite < SpriteCount; ++sprite)
        unit.GetSymbols().AttachSprite(sprites_[sprite], FigureSpriteNames[sprite]);
}

void CUnitFigure::Draw(CSceneContext& context)
{
    if (position_ == nullptr || position_->facing < FacingTop || position_->facing > FacingRight) return;
    // Units from UnitReady to UnitActedBeforeMoving use the first four sprites; for example,
    // facing index 1 with the unit outside that range draws sprites_[5].
    const bool mayStillAct = position_->state >= UnitReady && position_->state <= UnitActedBeforeMoving;
    sprites_[position_->facing + (mayStillAct ? 0 : DirectionCount)].Draw(context);
}

void PlaceUnitFigure(CWorld& world, CUnit& unit)
{
    CMapCell* cell = world.GetCell(unit.position.cell);
    // A unit whose cell index has no cell gets no figure.
    if (cell == nullptr) return;
    auto node = std::make_unique<CUnitFigureNode>(unit.id);
    auto figure = std::make_unique<CUnitFigure>();
    figure->Attach(unit);
    node->AddChild(std::move(figure), CUnitFigureNode::FigureKey);
    cell->AddChild(std::move(node), CMapCell::FigureKey);
}

void RemoveUnitFigure(CMap& map, int unitId)
{
    const auto isTheUnits = [unitId](const CNode& node) {
        const auto* figure = dynamic_cast<const CUnitFigureNode*>(&node);
        return figure != nullptr && figure->GetUnitId() == unitId;
    };
    // Every cell: a walking figure need not stand on the unit's cell.
    for (int index = 0; index < map.GetCellCount(); ++index) {
        CMapCell* cell = map.GetCell(index);
        // The loop repeats until no figure of the unit is left in the cell, so duplicates are
        // removed too; each figure taken is freed at once.
        if (cell == nullptr || cell->FindChild(CMapCell::FigureKey) == nullptr) continue;
        while (TakeFigureIf(*cell, isTheUnits)) {
        }
    }
}

} // namespace QLN::SLG::Map
