// The probe both bots click by: a node found by its key path, stepping into
// a state manager's current scene, and where a click on it lands.
#include <gtest/gtest.h>

#include <memory>

#include "framework/scene_manager.h"
#include "framework/widgets/button.h"
#include "tests/e2e/node_probe.h"

namespace QLN::Testing {
namespace {

// A manager whose current scene is given; like the game's managers it
// hangs the scene under its own parent.
class CFixedManager : public CStateManager {
public:
    explicit CFixedManager(CCompositeNode& parent) : CStateManager({}) { scene_->SetParent(CSmartPointer<CNode>::Link(&parent)); }
    int GetCurrentType() const override { return 0; }
    CSmartPointer<CCompositeNode> GetCurrentScene() const override { return scene_; }
    bool IsEmpty() const override { return false; }

private:
    CSmartPointer<CCompositeNode> scene_{new CNodeList};
};

enum Key { ManagerKey = 1, WindowKey = 2, ButtonKey = 3, LabelKey = 4 };

// A root at (100, 50) holding a manager whose scene holds a window at
// (10, 20) with a button (hit rectangle 4..24 x 2..10) at (5, 6).
struct Tree {
    Tree()
    {
        root.SetPosition(100, 50);
        auto manager = std::make_unique<CFixedManager>(root);
        CCompositeNode& scene = *manager->GetCurrentScene();
        root.AddChild(std::move(manager), ManagerKey);
        auto window = std::make_unique<CNodeList>();
        window->SetPosition(10, 20);
        auto button = std::make_unique<CButton>();
        button->SetPosition(5, 6);
        button->SetHitRect(RECT{4, 2, 24, 10});
        window->AddChild(std::move(button), ButtonKey);
        window->AddChild(std::make_unique<CNode>(), LabelKey);
        scene.AddChild(std::move(window), WindowKey);
    }
    CNode& Button() { return *FindNode(root, {ManagerKey, WindowKey, ButtonKey}); }

    CNodeList root;
};

TEST(NodeProbe, ButtonIsClickedAtItsHitRectangleCentreThroughTheManagersScene)
{
    Tree tree;
    const std::optional<ScreenPoint> point = ClickPoint(tree.root, {ManagerKey, WindowKey, ButtonKey});
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(point->x, 100 + 10 + 5 + 14);
    EXPECT_EQ(point->y, 50 + 20 + 6 + 6);
}

TEST(NodeProbe, NothingToClickOnAMissingInactiveHiddenOrEmptyNode)
{
    struct Case {
        const char* what;
        void (*change)(Tree&);
        std::initializer_list<int> path;
    };
    const Case cases[] = {
        {"a key missing on the way", [](Tree&) {}, {ManagerKey, LabelKey}},
        {"a path past a leaf", [](Tree&) {}, {ManagerKey, WindowKey, ButtonKey, 0}},
        {"an inactive button", [](Tree& tree) { tree.Button().SetActive(false); }, {ManagerKey, WindowKey, ButtonKey}},
        {"a hidden button", [](Tree& tree) { tree.Button().SetVisible(false); }, {ManagerKey, WindowKey, ButtonKey}},
        {"a button without a hit rectangle",
         [](Tree& tree) { dynamic_cast<CButton&>(tree.Button()).SetHitRect(RECT{}); }, {ManagerKey, WindowKey, ButtonKey}},
        {"a node that draws nothing", [](Tree&) {}, {ManagerKey, WindowKey, LabelKey}},
    };
    for (const Case& c : cases) {
        Tree tree;
        c.change(tree);
        EXPECT_FALSE(ClickPoint(tree.root, c.path).has_value()) << c.what;
    }
}

} // namespace
} // namespace QLN::Testing
