/*
 * Resolves a key path to a node and turns a node into the screen point a click should land on.
 * FindNode walks the path one key at a time and hands each key to FindStep, which tries a state
 * switch, then a composite's children, then a list's separately kept rows. ClickPoint needs no
 * path and can be used on its own.
 */
#include "tests/e2e/node_probe.h"

#include "framework/scene_manager.h"
#include "framework/widgets/button.h"
#include "framework/widgets/state_switch.h"
#include "story/intermission/item_list_buttons.h"
#include "tactics/lists/unit_list_window.h"

namespace QLN::Testing {
namespace {

// The row of a list that keeps its rows outside its children: a unit list's
// cell by its key, the item stock's row by its index.
CNode* FindListRow(CNode& list, int key)
{
    // Unit list cells are matched by scanning every position for the key, so the key is the cell's
    // own key, not its position.
    if (const auto* cells = dynamic_cast<const CUnitListWindow*>(&list)) {
        for (int position = 0; position < cells->CountCells(); ++position)
            if (CNode* cell = cells->GetCell(position); cell->GetKey() == key) return cell;
        return nullptr;
    }
    // Item stock rows are taken by index; a key outside 0..RowCount-1 finds nothing.
    if (auto* stock = dynamic_cast<CItemStockList*>(&list))
        return key >= 0 && key < CItemStockList::RowCount ? &stock->GetRow(key) : nullptr;
    return nullptr;
}

CNode* FindStep(CNode& node, int key)
{
    // A switch shows one child: the path reaches only the one shown.
    if (const auto* shown = dynamic_cast<const CStateSwitch*>(&node))
        return shown->GetState() == key ? shown->GetChild(key) : nullptr;
    // A composite that lacks the key still falls through to the row lookup, so a list that is also
    // a composite is searched both ways.
    if (auto* composite = dynamic_cast<CCompositeNode*>(&node))
        if (CNode* child = composite->FindChild(key)) return child;
    return FindListRow(node, key);
}

} // namespace

CNode* FindNode(CNode& from, std::initializer_list<int> path) { return FindNode(from, std::span<const int>(path.begin(), path.size())); }

CNode* FindNode(CNode& from, std::span<const int> path)
{
    CNode* node = &from;
    for (const int key : path) {
        // The step into a manager's current scene comes before the key lookup, so the key names a
        // child of that scene; a manager with no current scene ends the walk with null.
        if (auto* manager = dynamic_cast<CStateManager*>(node)) node = manager->GetCurrentScene().get();
        node = node ? FindStep(*node, key) : nullptr;
        if (node == nullptr) return nullptr;
    }
    return node;
}

std::optional<ScreenPoint> ClickPoint(CNode& node)
{
    if (!node.IsActive() || !node.IsVisible()) return std::nullopt;
    // In the probe test, a root at (100, 50), a window at (10, 20) and a button at (5, 6) with hit
    // x 4..24 give x = 100 + 10 + 5 + (4 + 24) / 2 = 129.
    const NodeTransform at = node.GetTransform(true);
    if (const auto* button = dynamic_cast<const CButton*>(&node)) {
        const RECT& hit = button->GetHitRect();
        if (hit.right <= hit.left || hit.bottom <= hit.top) return std::nullopt;
        return ScreenPoint{at.x + (hit.left + hit.right) / 2, at.y + (hit.top + hit.bottom) / 2};
    }
    int width = 0;
    int height = 0;
    node.GetExtent(width, height);
    if (width <= 0 || height <= 0) return std::nullopt;
    return ScreenPoint{at.x + width / 2, at.y + height / 2};
}

std::optional<ScreenPoint> ClickPoint(CNode& from, std::initializer_list<int> path)
{
    CNode* node = FindNode(from, path);
    return node ? ClickPoint(*node) : std::nullopt;
}

} // namespace QLN::Testing
