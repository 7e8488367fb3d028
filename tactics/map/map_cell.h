// A map cell: its terrain, its marker (the button that follows the mouse and
// draws the range, cursor and grid overlays) and, while a unit stands on
// it, that unit's figure.
#pragma once

#include "framework/node.h"
#include "framework/widgets/button.h"

namespace QLN::SLG::Map {

enum Direction : int { DirectionTop = 0, DirectionLeft = 1, DirectionBottom = 2, DirectionRight = 3 };
inline constexpr int DirectionCount = 4;

// The values of a cell's information block.
struct CTerrainInfo {
    int moveCost = 1;
    int height = 0;
    int hpRecovery = 0;
    int enRecovery = 0;
    int hitCorrection = 0;
    int defenceCorrection = 0;   // percent
    int neighbours[DirectionCount] = {-1, -1, -1, -1};   // top, left, bottom, right; -1 none
    int backgroundId = 0;        // the battle background of exchanges fought here
};

class CMapCellMarker : public CButton {
public:
    CMapCellMarker();

    // Follows the mouse only while the map cursor is on.
    void Dispatch(CSceneContext& context) override;
    // Move range (else attack range), then the cursor, then the grid.
    void Draw(CSceneContext& context) override;
    // Hovering makes the owning cell the cursor cell.
    void OnEnter(CSceneContext& context) override;

    // -1: unset.
    int moveRange = -1;     // the most movement points left on reaching the cell
    int attackRange = -1;
    int routeCost = -1;
};

class CMapCell : public CNodeList {
public:
    static constexpr int MarkerKey = 1;
    static constexpr int FigureKey = 2;
    // What the marker told the cell since its last update.
    enum State : int { StateIdle = 0, StateHovered = 1, StateLeft = 2 };

    // The marker and the figure act before the cell, so a hover is taken in
    // the same frame.
    void Dispatch(CSceneContext& context) override { DispatchChildrenFirst(context); }
    // A hovered cell becomes the cursor cell and its unit the target; a
    // cell the pointer left clears them when no other cell is pointed at.
    void Update(CSceneContext& context) override;
    // The marker's news, acted on in the cell's update.
    void OnPointerEntered() { SetState(StateHovered); }
    void OnPointerLeft() { SetState(StateLeft); }
    // The marker over the cell; null until the information block was read.
    void CreateMarker();
    CMapCellMarker* GetMarker() const { return marker_; }
    // The unit standing on the cell, -1 when none.
    int GetFigureUnitId();

    int index = -1;
    CTerrainInfo terrain;

private:
    CMapCellMarker* marker_ = nullptr;   // a child
};

} // namespace QLN::SLG::Map
