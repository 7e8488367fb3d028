// A node that shows one of several owned children, chosen by its state: a
// mark by a unit's status, a face by a warning, a page by a tab. The children
// hang from the switch's parent, so what they report reaches the window.
#pragma once

#include <map>
#include <memory>

#include "framework/draw/number_node.h"
#include "framework/node.h"

namespace QLN {

// One class per kind of child; the behaviour is the same for all.
template <typename Child>
class CStateSwitchOf : public CNode {
public:
    // The child's key becomes `state` and its parent the switch's parent, so
    // the switch needs its parent before its children. A child already under
    // the state is deleted, unless it is the same node.
    Child& AddChild(std::unique_ptr<Child> child, int state)
    {
        child->SetKey(state);
        child->SetParent(GetParent());
        std::unique_ptr<Child>& entry = children_[state];
        if (entry.get() != child.get()) entry = std::move(child);
        else (void)child.release();
        return *entry;
    }
    // Null when the state has no child.
    Child* GetChild(int state) const
    {
        const auto found = children_.find(state);
        return found == children_.end() ? nullptr : found->second.get();
    }
    Child* GetCurrentChild() const { return GetChild(GetState()); }
    void DeleteChildren() { children_.clear(); }

    // A state without a child updates and shows nothing.
    void Update(CSceneContext& context) override
    {
        if (Child* child = GetCurrentChild()) child->Dispatch(context);
    }
    void Draw(CSceneContext& context) override
    {
        if (Child* child = GetCurrentChild()) child->Dispatch(context);
    }
    void Reset(CSceneContext& context) override
    {
        ForEachChild([&](Child& child) { child.Reset(context); });
    }
    void GetSize(int& width, int& height) override
    {
        if (Child* child = GetCurrentChild()) child->GetSize(width, height);
        else CNode::GetSize(width, height);
    }
    void GetExtent(int& width, int& height) override
    {
        if (Child* child = GetCurrentChild()) child->GetExtent(width, height);
        else CNode::GetExtent(width, height);
    }

protected:
    template <typename Visit>
    void ForEachChild(Visit&& visit) const
    {
        for (const auto& [state, child] : children_) visit(*child);
    }

private:
    std::map<int, std::unique_ptr<Child>> children_;
};

using CStateSwitch = CStateSwitchOf<CNode>;

// A page of the type under the state, placed at x, y and built; the pages of
// a tabbed screen are all made this way.
template <typename Page>
Page& AddPage(CStateSwitch& pages, int state, int x, int y, CSceneContext& context)
{
    auto& page = dynamic_cast<Page&>(pages.AddChild(std::make_unique<Page>(), state));
    page.SetPosition(x, y);
    page.OnInit(context);
    return page;
}

// Number displays of one value in several faces, chosen by the state.
class CNumberSwitch : public CStateSwitchOf<CNumberNode> {
public:
    // The faces most displays have; others number their own.
    enum Face { FaceNormal = 0, FaceWarning = 1 };

    // The current face's value; 0 when the state has no face.
    int GetValue() const
    {
        const CNumberNode* face = GetCurrentChild();
        return face ? face->GetValue() : 0;
    }
    // Every face shows the value.
    void SetValue(int value)
    {
        ForEachChild([value](CNumberNode& face) { face.SetValue(value); });
    }
};

} // namespace QLN
