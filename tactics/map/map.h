// CMap: the battle map as a node of the map scene. Its position is the view
// origin, which the player drags with Ctrl and the left button; it draws its
// background objects and then its cells in index order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/draw/sprite_set.h"
#include "framework/node.h"
#include "platform/draw_types.h"
#include "tactics/map/map_cell.h"

namespace QLN::SLG::Map {

class CMap : public CNode {
public:
    // The screen point that the view keeps inside the background rectangle,
    // and where a centred cell appears.
    static constexpr int ViewX = 288;
    static constexpr int ViewY = 224;
    // A map file asks for no more cells than this.
    static constexpr int MaxCellCount = 65536;
    enum DragState { DragIdle = 0, DragArmed = 1, DragMoving = 2 };

    CMap();
    ~CMap() override;

    // Reads the map file into this map (LoadMapFile with its own sprites).
    void Load(const std::string& fileName);

    // Update pass: the drag, then the objects, then the cells in index order;
    // draw pass: objects, then cells. Missing cells are skipped.
    void Dispatch(CSceneContext& context) override;
    // The view drag.
    void Update(CSceneContext& context) override;

    // False for an index without a cell.
    bool GetCellPosition(int index, int& x, int& y, bool compose) const;
    // The cell moves to the view point; nothing for an index without a cell.
    void CenterOnCell(int index);

    // Null outside 0..count-1 and for indexes the file left out.
    CMapCell* GetCell(int index) const
    {
        return index >= 0 && index < GetCellCount() ? cells_[static_cast<size_t>(index)].get() : nullptr;
    }
    int GetCellCount() const { return static_cast<int>(cells_.size()); }
    // Empties the cells and gives the map `count` empty slots (held within
    // 0..65536).
    void ResizeCells(int count);
    // Takes the cell into its index's slot, freeing a cell there before; a
    // cell whose index has no slot is freed.
    void PutCell(std::unique_ptr<CMapCell> cell);

    CNodeList& GetObjects() { return objects_; }
    const RECT& GetBackgroundRect() const { return backgroundRect_; }
    void SetBackgroundRect(const RECT& rect) { backgroundRect_ = rect; }
    Draw::CSpriteSet& GetSprites() { return sprites_; }

private:
    void MoveView(int mouseX, int mouseY);
    void SetModeStackActive(CSceneContext& context, bool active);

    CNodeList objects_;
    std::vector<std::unique_ptr<CMapCell>> cells_;
    RECT backgroundRect_;
    int anchorX_ = 0;
    int anchorY_ = 0;
    Draw::CSpriteSet sprites_;
};

// Reads a map file into the map: its sprite set, objects, rectangle and
// cells, then centres the view on the start cell. A faulty file keeps what
// was read before the fault.
void LoadMapFile(Draw::CSpriteSet& sprites, CMap& map, const std::string& fileName);

} // namespace QLN::SLG::Map
