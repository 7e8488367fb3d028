// The map node: its cells, the dispatch over objects and cells, centring
// and the view drag.
#include "tactics/map/map.h"

#include <algorithm>

#include "framework/input_node.h"
#include "tactics/map/map_switches.h"
#include "tactics/world/mode_stack.h"
#include "tactics/world/system_variables.h"
#include "tactics/world/world.h"

namespace QLN::SLG::Map {
namespace {

// Counts the frame of the push as well as later frames, so a button pressed this frame already
// counts as held.
bool IsHeld(int answer) { return answer == CInputNode::ButtonHeld || answer == CInputNode::ButtonPushed; }

} // namespace

CMap::CMap()
{
    objects_.SetParent(CSmartPointer<CNode>::Link(this));
}

CMap::~CMap() = default;

void CMap::Load(const std::string& fileName)
{
    LoadMapFile(sprites_, *this, fileName);
}

void CMap::Dispatch(CSceneContext& context)
{
    // context.pass is true in the update pass; there an inactive map is skipped, and in the draw
    // pass an invisible one, its objects and cells included.
    if (context.pass ? !IsActive() : !IsVisible()) return;
    if (context.pass) Update(context);
    objects_.Dispatch(context);
    for (const std::unique_ptr<CMapCell>& cell : cells_)
        if (cell) cell->Dispatch(context);
}

void CMap::Update(CSceneContext& context)
{
    if (context.input == nullptr) return;
    const bool ctrlHeld = IsHeld(context.input->GetButton(CInputNode::ButtonCtrl));
    const int left = context.input->GetButton(CInputNode::ButtonLeft);
    int mouseX = 0, mouseY = 0;
    context.input->GetMousePos(mouseX, mouseY);
    // Idle goes to Armed on a fresh Ctrl push, Armed to Moving on a left push, and Moving back to
    // Armed when left is let go; Armed and Moving go to Idle when Ctrl is released.
    switch (GetState()) {
    case DragIdle:
        // The drag is armed only on the frame Ctrl goes down, with the map cursor on and left not
        // held; the cursor cell and target are cleared so no cell stays picked while the battle
        // pauses.
        if (MapCursorEnabled && !IsHeld(left) &&
            context.input->GetButton(CInputNode::ButtonCtrl) == CInputNode::ButtonPushed) {
            SetState(DragArmed);
            MapCursorEnabled = false;
            context.GetVariable(VarCursorCell) = -1;
            context.GetVariable(VarTargetUnit) = -1;
            SetModeStackActive(context, false);
        }
        break;
    case DragMoving:
        if (ctrlHeld && IsHeld(left)) {
            MoveView(mouseX, mouseY);
            break;
        }
        if (ctrlHeld) {
            SetState(DragArmed);
            break;
        }
        // Ctrl was let go while moving, so the Armed case below sees it released and ends the
        // drag.
        [[fallthrough]];
    case DragArmed:
        if (!ctrlHeld) {
            SetState(DragIdle);
            MapCursorEnabled = true;
            SetModeStackActive(context, true);
        } else if (left == CInputNode::ButtonPushed) {
            anchorX_ = mouseX;
            anchorY_ = mouseY;
            SetState(DragMoving);
        }
        break;
    }
}

void CMap::MoveView(int mouseX, int mouseY)
{
    // The view point is kept inside the moved background rectangle; with left 0, right 1000 and
    // ViewX 288, x stays within -712..288.
    int x = GetX() + mouseX - anchorX_;
    int y = GetY() + mouseY - anchorY_;
    const RECT& rect = backgroundRect_;
    if (rect.left + x >= ViewX)
        x = ViewX - rect.left;
    else if (rect.right + x <= ViewX)
        x = ViewX - rect.right;
    if (rect.top + y >= ViewY)
        y = ViewY - rect.top;
    else if (rect.bottom + y <= ViewY)
        y = ViewY - rect.bottom;
    SetPosition(x, y);
    // The anchor follows the mouse, so each frame moves the view only by that frame's mouse
    // motion.
    anchorX_ = mouseX;
    anchorY_ = mouseY;
}

// The battle pauses while the view is dragged: the world's mode stack does
// not run.
void CMap::SetModeStackActive(CSceneContext& context, bool active)
{
    auto* world = dynamic_cast<CWorld*>(&context);
    if (world != nullptr && world->GetModeStack()) world->GetModeStack()->SetActive(active);
}

bool CMap::GetCellPosition(int index, int& x, int& y, bool compose) const
{
    const CMapCell* cell = GetCell(index);
    if (cell == nullptr) return false;
    const NodeTransform transform = cell->GetTransform(compose);
    x = transform.x;
    y = transform.y;
    return true;
}

void CMap::CenterOnCell(int index)
{
    int x = 0, y = 0;
    // compose false gives the cell's position within the map, so a cell at (100, 50) puts the map
    // at (188, 174) and the cell on the view point.
    if (GetCellPosition(index, x, y, false)) SetPosition(ViewX - x, ViewY - y);
}

void CMap::ResizeCells(int count)
{
    cells_.clear();
    // Clearing first frees every old cell, so all slots start empty; a count of -5 gives no slots
    // and 70000 gives 65536.
    cells_.resize(static_cast<size_t>(std::clamp(count, 0, MaxCellCount)));
}

void CMap::PutCell(std::unique_ptr<CMapCell> cell)
{
    if (cell->index < 0 || cell->index >= GetCellCount()) return;
    cell->SetParent(CSmartPointer<CNode>::Link(this));
    cells_[static_cast<size_t>(cell->index)] = std::move(cell);
}

} // namespace QLN::SLG::Map
