// The node tree: child order, dispatch by pass, the walk while children
// finish, detach, add or remove one another, and transform composition.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/node.h"

namespace QLN {
namespace {

using TraceLog = std::vector<std::string>;
using Action = std::function<void(CSceneContext&)>;

// A leaf that writes "update", "draw" and "destroy" lines with its name into a log shared by the
// whole test, so each test reads the order of calls as one vector of strings. The optional action
// lets a child act on its parent list while it is being walked.
class CLogNode : public CNode {
public:
    CLogNode(std::string name, TraceLog& log, Action onUpdate = {})
        : name_(std::move(name)), log_(log), onUpdate_(std::move(onUpdate))
    {
    }
    // Logging from the destructor shows exactly when a child is deleted rather than only unlinked.
    // For example, a detached child logs nothing until its new owner lets it go.
    ~CLogNode() override { log_.push_back("destroy " + name_); }
    void Update(CSceneContext& context) override
    {
        log_.push_back("update " + name_);
        // The action runs after the update line is logged, so a child's own line always comes
        // before the effects of what it does.
        if (onUpdate_) onUpdate_(context);
    }
    void Draw(CSceneContext&) override { log_.push_back("draw " + name_); }

private:
    std::string name_;
    TraceLog& log_;
    Action onUpdate_;
};

// A node list that logs its own Update and Draw. With childrenFirst set, it swaps the base
// dispatch for DispatchChildrenFirst. The dispatch cases show the base order updates the list
// before its children, the other order updates it after them, and both draw only the children.
class CLogList : public CNodeList {
public:
    CLogList(TraceLog& log, bool childrenFirst = false) : log_(log), childrenFirst_(childrenFirst) {}
    void Dispatch(CSceneContext& context) override
    {
        childrenFirst_ ? DispatchChildrenFirst(context) : CNodeList::Dispatch(context);
    }
    void Update(CSceneContext&) override { log_.push_back("update list"); }
    void Draw(CSceneContext&) override { log_.push_back("draw list"); }

private:
    TraceLog& log_;
    bool childrenFirst_;
};

// One log, one context and one list per walk. Children are added through Add so every one of them
// logs into the same place.
struct WalkFixture {
    TraceLog log;
    CSceneContext context;
    CLogList list{log};

    void Add(const char* name, int key, Action onUpdate = {})
    {
        list.AddChild(std::make_unique<CLogNode>(name, log, std::move(onUpdate)), key);
    }
    void RunPass(bool update)
    {
        // A true pass is the update pass and false the draw pass. The children are walked
        // directly, so the list's own Update and Draw never log here.
        context.pass = update;
        if (update) list.UpdateChildren(context);
        else list.DrawChildren(context);
    }
    // Probes keys 0 through 5, which covers every key the walk cases use, including 0 and 5 added
    // during a walk.
    std::vector<int> KeysFound()
    {
        std::vector<int> keys;
        for (int key = 0; key <= 5; ++key) {
            if (list.FindChild(key)) keys.push_back(key);
        }
        return keys;
    }
};

// Keys 5, 1 and 5, added as a, b and c, run as b, a, c. The two children with key 5 keep the order
// they were added in, in both passes.
TEST(NodeList, ChildrenRunInKeyOrderAndEqualKeysInInsertionOrder)
{
    WalkFixture fixture;
    fixture.Add("a", 5);
    fixture.Add("b", 1);
    fixture.Add("c", 5);
    fixture.RunPass(true);
    fixture.RunPass(false);
    EXPECT_EQ(fixture.log, (TraceLog{"update b", "update a", "update c", "draw b", "draw a", "draw c"}));
}

// Each case gives the middle child b (key 2, between a at 1 and c at 3) an action for its update.
// The case then checks the update log and the keys still held.
TEST(NodeList, TheMiddleChildChangesTheListDuringTheWalk)
{
    struct Case {
        const char* name;
        Action middleChild;
        TraceLog expected;
        std::vector<int> keysLeft;
    };
    // The adding actions read this pointer only when they run, after the loop has pointed it at
    // the current fixture's log.
    TraceLog* log = nullptr;   // the fixture's, set per case
    // Finishing deletes b only after its update, and c still runs. Removing c before it is reached
    // skips it. Deleting all children stops the walk after b. A child added at key 5 runs in the
    // same pass, while one added at key 0 waits for the next pass.
    const Case cases[] = {
        {"FinishDeletesItAfterItsUpdate", [](CSceneContext& c) { c.owner->FinishCurrentChild(); },
            {"update a", "update b", "update c", "destroy b"}, {1, 3}},
        {"RemovingALaterSiblingSkipsIt", [](CSceneContext& c) { c.owner->RemoveChildren(3); },
            {"update a", "update b", "destroy c"}, {1, 2}},
        {"RemovingAnEarlierSibling", [](CSceneContext& c) { c.owner->RemoveChildren(1); },
            {"update a", "update b", "update c", "destroy a"}, {2, 3}},
        {"RemovingItselfByKey", [](CSceneContext& c) { c.owner->RemoveChildren(2); },
            {"update a", "update b", "update c", "destroy b"}, {1, 3}},
        {"DeletingAllChildren", [](CSceneContext& c) { c.owner->DeleteAllChildren(); },
            {"update a", "update b", "destroy a", "destroy b", "destroy c"}, {}},
        {"AddingAfterItIsVisitedInTheSamePass",
            [&](CSceneContext& c) { c.owner->AddChild(std::make_unique<CLogNode>("d", *log), 5); },
            {"update a", "update b", "update c", "update d"}, {1, 2, 3, 5}},
        {"AddingBeforeItWaitsForTheNextPass",
            [&](CSceneContext& c) { c.owner->AddChild(std::make_unique<CLogNode>("d", *log), 0); },
            {"update a", "update b", "update c"}, {0, 1, 2, 3}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WalkFixture fixture;
        log = &fixture.log;
        fixture.Add("a", 1);
        fixture.Add("b", 2, test.middleChild);
        fixture.Add("c", 3);
        fixture.RunPass(true);
        EXPECT_EQ(fixture.log, test.expected);
        EXPECT_EQ(fixture.KeysFound(), test.keysLeft);
        // Whatever the case did, no finish or detach request may be left pending after the walk.
        EXPECT_FALSE(fixture.list.IsFinishCurrentSet());
        EXPECT_FALSE(fixture.list.IsDetachCurrentSet());
    }
}

// Detaching the running child a unlinks it without a destroy line, and b still runs after it.
TEST(NodeList, DetachedCurrentChildIsUnlinkedNotDeleted)
{
    WalkFixture fixture;
    fixture.Add("a", 1, [](CSceneContext& c) { c.owner->DetachCurrentChild(); });
    fixture.Add("b", 2);
    CNode* const detached = fixture.list.FindChild(1);
    fixture.RunPass(true);
    EXPECT_EQ(fixture.log, (TraceLog{"update a", "update b"}));
    EXPECT_EQ(fixture.KeysFound(), (std::vector<int>{2}));
    // The list no longer holds a, so the test takes ownership and deletes it at the end.
    std::unique_ptr<CNode> owned(detached);   // whoever detached it owns it
}

// While the inner list walks its children, context.owner points at that inner list. Once the outer
// walk ends, the owner set before it is back.
TEST(NodeList, OwnerIsTheRunningListAndIsRestored)
{
    TraceLog log;
    CSceneContext context;
    context.pass = true;
    CLogList outer(log);
    CCompositeNode* seen = nullptr;
    auto inner = std::make_unique<CLogList>(log);
    CLogList* const innerList = inner.get();
    inner->AddChild(std::make_unique<CLogNode>("leaf", log, [&](CSceneContext& c) { seen = c.owner; }), 0);
    outer.AddChild(std::move(inner), 0);
    // A plain composite serves only as the earlier owner to compare against afterwards.
    CCompositeNode before;
    context.owner = &before;

    outer.UpdateChildren(context);
    EXPECT_EQ(seen, innerList);
    EXPECT_EQ(context.owner, &before);
}

// Keys 1, 3, 3, 5. FindChild(2) finds nothing. DetachChild(3) takes b, the first child with key 3,
// without deleting it. RemoveChildren(3) then deletes only c. DetachChild(4) returns null. b is
// destroyed only when the returned pointer is reset.
TEST(NodeList, FindDetachAndRemoveByKey)
{
    WalkFixture fixture;
    fixture.Add("a", 1);
    fixture.Add("b", 3);
    fixture.Add("c", 3);
    fixture.Add("d", 5);
    EXPECT_EQ(fixture.list.FindChild(2), nullptr);
    std::unique_ptr<CNode> detached = fixture.list.DetachChild(3);
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(fixture.log, TraceLog{}) << "detaching deleted a child";
    fixture.list.RemoveChildren(3);
    EXPECT_EQ(fixture.log, (TraceLog{"destroy c"}));
    EXPECT_EQ(fixture.KeysFound(), (std::vector<int>{1, 5}));
    EXPECT_EQ(fixture.list.DetachChild(4), nullptr);
    detached.reset();
    EXPECT_EQ(fixture.log, (TraceLog{"destroy c", "destroy b"}));
}

// The pass picks Update or Draw. An inactive node skips the update pass, including its children.
// An invisible node skips the draw pass. A composite never logs its own Draw.
TEST(Node, DispatchFollowsThePassAndTheFlags)
{
    enum class Kind { Plain, Composite, ChildrenFirst };
    struct Case {
        const char* name;
        Kind kind;
        bool update;
        bool active;
        bool visible;
        TraceLog expected;
    };
    const Case cases[] = {
        {"PlainUpdates", Kind::Plain, true, true, true, {"update a"}},
        {"PlainInactive", Kind::Plain, true, false, true, {}},
        {"PlainDraws", Kind::Plain, false, true, true, {"draw a"}},
        {"PlainInvisible", Kind::Plain, false, true, false, {}},
        {"CompositeUpdatesItselfThenChildren", Kind::Composite, true, true, true, {"update list", "update a"}},
        {"CompositeInactiveSkipsChildren", Kind::Composite, true, false, true, {}},
        {"CompositeDrawsOnlyChildren", Kind::Composite, false, true, true, {"draw a"}},
        {"CompositeInvisibleDrawsNothing", Kind::Composite, false, true, false, {}},
        {"ChildrenFirstUpdate", Kind::ChildrenFirst, true, true, true, {"update a", "update list"}},
        {"ChildrenFirstDrawsOnlyChildren", Kind::ChildrenFirst, false, true, true, {"draw a"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TraceLog log;
        CSceneContext context;
        context.pass = test.update;
        std::unique_ptr<CNode> node;
        if (test.kind == Kind::Plain) {
            node = std::make_unique<CLogNode>("a", log);
        } else {
            auto list = std::make_unique<CLogList>(log, test.kind == Kind::ChildrenFirst);
            list->AddChild(std::make_unique<CLogNode>("a", log), 0);
            node = std::move(list);
        }
        node->SetActive(test.active);
        node->SetVisible(test.visible);
        node->Dispatch(context);
        EXPECT_EQ(log, test.expected);
        node.reset();
    }
}

// A derived class's spare int: it starts at 0, is kept apart from the state
// field beside it, and neither a parent's nor the node's own value changes
// how the node is placed or dispatched.
TEST(Node, UserValueIsKeptApartFromEverythingTheTreeReads)
{
    // The child is added at key 3 under a parent list. Its user value starts at 0.
    TraceLog log;
    CLogList parent(log);
    parent.AddChild(std::make_unique<CLogNode>("a", log), 3);
    CNode& child = *parent.FindChild(3);
    EXPECT_EQ(child.GetUserValue(), 0);

    parent.SetUserValue(7);
    child.SetState(5);
    child.SetUserValue(-3);
    EXPECT_EQ(child.GetUserValue(), -3);
    EXPECT_EQ(child.GetState(), 5);
    EXPECT_EQ(parent.GetUserValue(), 7);
    EXPECT_EQ(child.GetKey(), 3);
    // Neither the parent's user value nor the child's own user value or state shifts the composed
    // transform from its default.
    EXPECT_EQ(child.GetTransform(true), NodeTransform{});

    CSceneContext context;
    // Both passes are run through the parent. The log shows the list's update, the child's update
    // and only the child's draw, as for a node with no values set.
    for (bool update : {true, false}) {
        context.pass = update;
        parent.Dispatch(context);
    }
    EXPECT_EQ(log, (TraceLog{"update list", "update a", "draw a"}));
}

// The host gets its single child through a CSmartPointer. It hands the update pass and the draw
// pass on to that child.
TEST(SingleChildNode, PassesBothPassesToItsChild)
{
    TraceLog log;
    CSceneContext context;
    CSingleChildNode host;
    host.SetChild(CSmartPointer<CNode>(new CLogNode("a", log)));
    context.pass = true;
    host.Dispatch(context);
    context.pass = false;
    host.Dispatch(context);
    EXPECT_EQ(log, (TraceLog{"update a", "draw a"}));
}

TEST(Node, TransformComposesWithTheParents)
{
    struct Case {
        const char* name;
        NodeTransform parent;
        NodeTransform child;
        NodeTransform expected;
    };
    // Worked numbers. Alpha: 128*128/255 = 64.25 gives 64. Scale, with 256 as one: 512*384/256 =
    // 768 and 128*384/256 = 192. Halves: 1*384/256 = 1.5 gives 2, 0.5 gives 1, and the negatives
    // give -2 and -1. Angles: 300+300 = 600, and 600 % 511 = 89; -600 keeps its sign as -89. The
    // last case adds and multiplies past the int range.
    const Case cases[] = {
        {"PositionsAdd", {10, 20}, {1, 2}, {11, 22}},
        {"AlphaMultiplies", {0, 0, 128}, {0, 0, 128}, {0, 0, 64}},
        {"ScaleMultiplies", {0, 0, 255, 512, 128}, {0, 0, 255, 384, 384}, {0, 0, 255, 768, 192}},
        {"ScaleRoundsHalfUp", {0, 0, 255, 1, 1}, {0, 0, 255, 384, 128}, {0, 0, 255, 2, 1}},
        {"NegativeScaleRoundsHalfDown", {0, 0, 255, 1, 1}, {0, 0, 255, -384, -128}, {0, 0, 255, -2, -1}},
        {"AnglesWrapAt511", {0, 0, 255, 256, 256, 300}, {0, 0, 255, 256, 256, 300}, {0, 0, 255, 256, 256, 89}},
        {"NegativeAnglesKeepTheirSign", {0, 0, 255, 256, 256, -300}, {0, 0, 255, 256, 256, -300},
            {0, 0, 255, 256, 256, -89}},
        // Symbol files can set any int; sums and products stop at the int range.
        {"LargeValuesSaturate", {INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, 510},
            {INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
            {INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, static_cast<int>((int64_t{INT_MAX} + 510) % 511)}},
    };
    // Copies every field of a NodeTransform, in the order x, y, alpha, scaleX, scaleY, angle used
    // by the cases, onto a node.
    auto place = [](CNode& node, const NodeTransform& t) {
        node.SetPosition(t.x, t.y);
        node.SetAlpha(t.alpha);
        node.SetScale(t.scaleX, t.scaleY);
        node.SetAngle(t.angle);
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CNodeList parent;
        place(parent, test.parent);
        auto child = std::make_unique<CNode>();
        place(*child, test.child);
        CNode* const placed = child.get();
        parent.AddChild(std::move(child), 0);

        // With true, the node's values are composed with its parent's. With false, the node's own
        // values come back, which the angle check confirms.
        const NodeTransform composed = placed->GetTransform(true);
        const NodeTransform& e = test.expected;
        EXPECT_EQ((std::vector<int>{composed.x, composed.y, composed.alpha, composed.scaleX, composed.scaleY,
                      composed.angle}),
            (std::vector<int>{e.x, e.y, e.alpha, e.scaleX, e.scaleY, e.angle}));
        const NodeTransform own = placed->GetTransform(false);
        EXPECT_EQ(own.angle, test.child.angle) << "without composing, the node's own values";
    }
}

// x composes as 100+10+1 = 111. Alpha composes as 128*128/255 = 64 at the middle level, and the
// leaf's unset alpha leaves that 64 unchanged, as the written-out 255*64/255 shows.
TEST(Node, TransformComposesThroughEveryLevel)
{
    CNodeList root;
    root.SetPosition(100, 0);
    root.SetAlpha(128);
    auto middle = std::make_unique<CNodeList>();
    middle->SetPosition(10, 0);
    middle->SetAlpha(128);
    auto leaf = std::make_unique<CNode>();
    leaf->SetPosition(1, 0);
    CNode* const placed = leaf.get();
    middle->AddChild(std::move(leaf), 0);
    root.AddChild(std::move(middle), 0);

    const NodeTransform composed = placed->GetTransform(true);
    EXPECT_EQ(composed.x, 111);
    EXPECT_EQ(composed.alpha, 255 * 64 / 255);
}

} // namespace
} // namespace QLN
