// The state switch: which child it passes each pass to, whose children they
// are, and what happens to a replaced child.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/state_switch.h"

namespace QLN {
namespace {

// Records what reaches it, and its own deletion.
class CProbe : public CNode {
public:
    // The log is held by reference and the destructor writes to it. The log must therefore outlive
    // every probe.
    CProbe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    ~CProbe() override { log_.push_back(name_ + " deleted"); }
    void Update(CSceneContext&) override { log_.push_back(name_ + " update"); }
    void Draw(CSceneContext&) override { log_.push_back(name_ + " draw"); }
    void Reset(CSceneContext&) override { log_.push_back(name_ + " reset"); }
    // The size is the name's length, so a size check shows which child answered: "bb" gives 2.
    void GetSize(int& width, int& height) override { width = height = static_cast<int>(name_.size()); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

struct SwitchFixture {
    SwitchFixture()
    {
        auto owned = std::make_unique<CStateSwitch>();
        // The raw pointer stays usable only while the window, which now owns the switch, is alive.
        stateSwitch = owned.get();
        window.AddChild(std::move(owned), 3);
    }
    CProbe& Add(const std::string& name, int state)
    {
        // AddChild returns the node it stored, so casting back to CProbe is valid for a child
        // added here.
        return static_cast<CProbe&>(stateSwitch->AddChild(std::make_unique<CProbe>(name, log), state));
    }
    void BothPasses()
    {
        context.pass = true;
        window.Dispatch(context);
        context.pass = false;
        window.Dispatch(context);
    }

    // Declared before the window, so the window and its probes are destroyed first and their
    // deletion entries still have a log to write to.
    std::vector<std::string> log;
    CNodeList window;
    CStateSwitch* stateSwitch = nullptr;
    CSceneContext context;
};

TEST(StateSwitch, PassesOnlyToTheChildOfItsState)
{
    SwitchFixture fixture;
    fixture.Add("a", 0);
    fixture.Add("bb", 1);
    fixture.stateSwitch->SetState(1);
    fixture.BothPasses();
    // Only the state-1 child gets both the update and the draw. "a" sees neither pass.
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"bb update", "bb draw"}));
    int width = 0;
    int height = 0;
    fixture.stateSwitch->GetSize(width, height);
    EXPECT_EQ(width, 2);
}

TEST(StateSwitch, StateWithoutAChildShowsNothing)
{
    SwitchFixture fixture;
    fixture.Add("a", 0);
    fixture.stateSwitch->SetState(5);
    fixture.BothPasses();
    EXPECT_TRUE(fixture.log.empty());
    EXPECT_EQ(fixture.stateSwitch->GetCurrentChild(), nullptr);
    // Both are preset to 7, so the test proves that GetExtent writes zeros for a state with no
    // child.
    int width = 7;
    int height = 7;
    fixture.stateSwitch->GetExtent(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST(StateSwitch, ChildrenHangFromTheSwitchParent)
{
    SwitchFixture fixture;
    fixture.window.SetPosition(100, 50);
    fixture.stateSwitch->SetPosition(7, 7);
    CProbe& child = fixture.Add("a", 2);
    // The child keeps the key it was added with but hangs from the window, not the switch. Its
    // transform takes the window's x of 100 and not the switch's 7.
    EXPECT_EQ(child.GetKey(), 2);
    EXPECT_EQ(child.GetParent().get(), &fixture.window);
    EXPECT_EQ(child.GetTransform(true).x, 100) << "the switch's own position does not reach its children";
    child.GetParent()->SetState(4);
    EXPECT_EQ(fixture.window.GetState(), 4) << "a child's report reaches the window";
}

TEST(StateSwitch, ChildAddedBeforeTheSwitchHasAParentHasNone)
{
    std::vector<std::string> log;
    CStateSwitch loose;
    // With no parent of its own, the switch has none to pass on to the child.
    CNode& child = loose.AddChild(std::make_unique<CProbe>("a", log), 0);
    EXPECT_FALSE(child.GetParent());
}

TEST(StateSwitch, ReplacingAChildDeletesTheOldOneOnly)
{
    SwitchFixture fixture;
    CProbe& first = fixture.Add("first", 0);
    fixture.Add("second", 0);
    // Adding at an occupied key deletes only the child it replaces.
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"first deleted"}));
    fixture.log.clear();

    CProbe& second = static_cast<CProbe&>(*fixture.stateSwitch->GetChild(0));
    EXPECT_NE(&second, &first);
    // The switch is handed a node it already holds at the same key. The log stays empty and the
    // slot still holds that node.
    fixture.stateSwitch->AddChild(std::unique_ptr<CNode>(&second), 0);
    EXPECT_TRUE(fixture.log.empty()) << "adding the child it holds again deletes nothing";
    EXPECT_EQ(fixture.stateSwitch->GetChild(0), &second);
}

TEST(StateSwitch, ResetReachesEveryChild)
{
    SwitchFixture fixture;
    fixture.Add("a", 0);
    fixture.Add("b", 1);
    fixture.stateSwitch->Reset(fixture.context);
    // Reset reaches every child regardless of the current state, here in key order.
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"a reset", "b reset"}));
}

} // namespace
} // namespace QLN
