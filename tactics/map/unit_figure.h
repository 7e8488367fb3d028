// A unit on the map: the figure node that stands on the unit's cell and
// steps to a neighbour when the walk modes ask, and the figure that shows
// one of eight sprites by the unit's facing and state.
#pragma once

#include <array>
#include <memory>

#include "framework/draw/sprite_node.h"
#include "framework/node.h"

namespace QLN::SLG {
class CUnit;
class CUnitPosition;
class CWorld;
} // namespace QLN::SLG

namespace QLN::SLG::Map {

class CMap;
class CMapCell;

class CUnitFigureNode : public CNodeList {
public:
    // 0..3 step towards that direction; 5 just stepped; 4 idle.
    static constexpr int StateStepped = 5;
    static constexpr int StateIdle = 4;
    static constexpr int FigureKey = 0;

    explicit CUnitFigureNode(int unitId) : unitId_(unitId) { SetState(StateIdle); }

    // A step to a missing neighbour leaves the figure where it is.
    void Update(CSceneContext& context) override;
    int GetUnitId() const { return unitId_; }

private:
    void Step(int direction);
    static std::unique_ptr<CNode> TakeFigure(CMapCell& cell, const CNode* figure);

    int unitId_;
};

class CUnitFigure : public CNode {
public:
    static constexpr int SpriteCount = 8;
    // The figure's foot point in its cell.
    static constexpr int CellX = 32;
    static constexpr int CellY = 16;

    CUnitFigure();
    // Every sprite from the symbols by name, and the position record to read.
    void Attach(CUnit& unit);
    // BEFORE_ sprites while the unit may still act (UnitReady to
    // UnitActedBeforeMoving), AFTER_ sprites otherwise; by facing.
    void Draw(CSceneContext& context) override;

private:
    std::array<CSpriteNode, SpriteCount> sprites_;
    const CUnitPosition* position_ = nullptr;
};

// The sprite names of a figure, in facing order, BEFORE_ then AFTER_.
extern const std::array<const char*, CUnitFigure::SpriteCount> FigureSpriteNames;

// Puts the unit's figure on its cell; nothing when the cell is missing.
void PlaceUnitFigure(CWorld& world, CUnit& unit);
// Takes every figure of the unit off the map: a figure reads its unit, so
// it must not outlive it.
void RemoveUnitFigure(CMap& map, int unitId);

} // namespace QLN::SLG::Map
