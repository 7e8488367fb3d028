#include "tests/e2e/node_probe.h"

#include "framework/scene_manager.h"
#include "framework/widgets/button.h"

namespace QLN::Testing {

CNode* FindNode(CNode& from, std::initializer_list<int> path)
{
    CNode* node = &from;
    for (const int key : path) {
        if (auto* manager = dynamic_cast<CStateManager*>(node)) node = manager->GetCurrentScene().get();
        auto* composite = dynamic_cast<CCompositeNode*>(node);
        node = composite ? composite->FindChild(key) : nullptr;
        if (node == nullptr) return nullptr;
    }
    return node;
}

std::optional<ScreenPoint> ClickPoint(CNode& node)
{
    if (!node.IsActive() || !node.IsVisible()) return std::nullopt;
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
