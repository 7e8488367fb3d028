// The cell list shared by the unit lists: it lists figure cells it does not
// own, updates and draws them whatever their flags, and passes what a cell
// reports (pointed at, clicked) up to its parent. Each list places its cells
// by its own rule: a square grid on the map, staggered rows in the party.
#pragma once

#include <vector>

#include "framework/node.h"

namespace QLN {

class CUnitListWindow : public CCompositeNode {
public:
    // What a cell writes into the list's state, passed on to the parent.
    enum State { StateIdle = 0, StateCellEntered = 1, StateCellClicked = 2 };

    // The cell's key becomes the index and its parent the list, then the
    // subclass places it; the cell is appended.
    void AddCell(int index, CNode& cell);
    // The cells are not deleted and keep their parent link.
    void ClearCells() { cells_.clear(); }
    // Takes one cell off the list, as ClearCells does.
    void RemoveCell(const CNode& cell);
    bool Lists(const CNode& cell) const;
    // No cell shows a unit any more: here the list is emptied; a list with
    // cells of its own also clears their unit ids.
    virtual void ClearUnits() { ClearCells(); }
    // The cell of that number shows the unit. A list that is handed its
    // cells (the party's figures) has no cell of its own to give one.
    virtual void SetUnit(int cellNumber, int unitId) {}
    int CountCells() const { return static_cast<int>(cells_.size()); }
    // Null past the last cell.
    CNode* GetCell(int position) const;

    void Update(CSceneContext& context) override;
    void UpdateChildren(CSceneContext& context) override;
    void DrawChildren(CSceneContext& context) override;

protected:
    virtual void PlaceCell(int index, CNode& cell) = 0;

private:
    std::vector<CNode*> cells_;   // in the order they were added
};

} // namespace QLN
