// The node tree: everything updated or drawn each frame is a CNode. Composite
// nodes keep their children sorted by key, let the child being updated finish
// or detach itself, and compose position, alpha, scale and angle downwards.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <utility>

#include "framework/scene_context.h"
#include "platform/smart_pointer.h"

namespace QLN {

class CStateManager;

// The nearest int. Positions, alphas and sizes come from data files and
// compose down the tree, so sums and products are worked out in 64 bits.
int SaturateToInt(int64_t value);

// A node's placement as drawn: its own values, or composed with its parents'.
struct NodeTransform {
    int x = 0;
    int y = 0;
    int alpha = 255;
    int scaleX = 256;   // 256 = 1.0
    int scaleY = 256;
    int angle = 0;      // 512 steps per turn

    bool operator==(const NodeTransform&) const = default;
};

class CNode {
public:
    CNode() = default;
    virtual ~CNode() = default;
    CNode(const CNode&) = delete;
    CNode& operator=(const CNode&) = delete;

    // Update pass: Update when active; draw pass: Draw when visible.
    virtual void Dispatch(CSceneContext& context);
    virtual void Update(CSceneContext& context) {}
    virtual void Draw(CSceneContext& context) {}
    // When it runs depends on who holds the node. A window or panel is
    // reset by its owner (ResetChildren) to fill itself again from the
    // context. A scene cache resets a kept state each time it opens it. A
    // stage resets each battle mode once, when it registers it: a mode builds
    // its windows there, and does its per-opening work in OnInit.
    virtual void Reset(CSceneContext& context) {}
    virtual void GetSize(int& width, int& height);
    virtual void GetExtent(int& width, int& height);

    // Without `compose`, or without a parent, the node's own values.
    NodeTransform GetTransform(bool compose) const;
    // Position, alpha, scales and angle all at once.
    void SetTransform(const NodeTransform& transform);

    int GetKey() const { return key_; }
    void SetKey(int key) { key_ = key; }
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    int GetState() const { return state_; }
    void SetState(int state) { state_ = state; }
    // A spare int for derived classes; the tree never reads it.
    int GetUserValue() const { return userValue_; }
    void SetUserValue(int value) { userValue_ = value; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    int GetX() const { return x_; }
    int GetY() const { return y_; }
    void SetPosition(int x, int y) { x_ = x; y_ = y; }
    int GetAlpha() const { return alpha_; }
    void SetAlpha(int alpha) { alpha_ = alpha; }
    int GetScaleX() const { return scaleX_; }
    int GetScaleY() const { return scaleY_; }
    void SetScale(int scaleX, int scaleY) { scaleX_ = scaleX; scaleY_ = scaleY; }
    int GetAngle() const { return angle_; }
    void SetAngle(int angle) { angle_ = angle; }
    // The parent link never owns the parent.
    const CSmartPointer<CNode>& GetParent() const { return parent_; }
    void SetParent(CSmartPointer<CNode> parent) { parent_ = std::move(parent); }

private:
    int key_ = 0;
    bool active_ = true;
    int state_ = 0;
    int userValue_ = 0;
    bool visible_ = true;
    int x_ = 0;
    int y_ = 0;
    int alpha_ = 255;
    int scaleX_ = 256;
    int scaleY_ = 256;
    int angle_ = 0;
    CSmartPointer<CNode> parent_;
};

// A node that has children or hosts one, and that a state manager may run.
// The child operations do nothing here; CNodeList and CSingleChildNode give
// them meaning.
class CCompositeNode : public CNode {
public:
    // Update pass, when active: Update, then UpdateChildren. Draw pass, when
    // visible: DrawChildren only; the node draws itself through its children.
    void Dispatch(CSceneContext& context) override;

    // Runs when a state manager makes the node as a state, before it first
    // updates it; a window may also run it on a window it adds. A scene
    // manager runs it at every call or jump (a scene is made anew, a battle
    // mode kept by its stage is handed out again), so per-opening work goes
    // here; a scene cache runs it once, when it first makes the state, and
    // resets the state at each opening instead.
    virtual void OnInit(CSceneContext& context) {}
    // A state this one called has returned.
    virtual int OnResume(int returnedType, CSceneContext& context) { return 0; }
    virtual void ResetChildren(CSceneContext& context) {}
    virtual void AddChild(std::unique_ptr<CNode> node, int key) {}
    virtual void RemoveChildren(int key) {}
    virtual std::unique_ptr<CNode> DetachChild(int key) { return nullptr; }
    virtual void DeleteAllChildren() {}
    virtual CNode* FindChild(int key) { return nullptr; }
    virtual void FinishCurrentChild() {}
    virtual void DetachCurrentChild() {}
    virtual void UpdateChildren(CSceneContext& context) {}
    virtual void DrawChildren(CSceneContext& context) {}
    virtual bool IsFinishCurrentSet() const { return false; }
    virtual bool IsDetachCurrentSet() const { return false; }

    // The manager that created this node as a state; never owning.
    const CSmartPointer<CStateManager>& GetManager() const { return manager_; }
    void SetManager(CSmartPointer<CStateManager> manager) { manager_ = std::move(manager); }

protected:
    // The dispatch of nodes whose children must act before they do: the
    // children are updated first, so what they report is seen in the same
    // frame.
    void DispatchChildrenFirst(CSceneContext& context);

private:
    CSmartPointer<CStateManager> manager_;
};

// A composite with a list of owned children in ascending key order; equal keys
// keep their insertion order.
class CNodeList : public CCompositeNode {
public:
    ~CNodeList() override;

    void ResetChildren(CSceneContext& context) override;
    void AddChild(std::unique_ptr<CNode> node, int key) override;
    void RemoveChildren(int key) override;
    std::unique_ptr<CNode> DetachChild(int key) override;
    void DeleteAllChildren() override;
    CNode* FindChild(int key) override;
    void FinishCurrentChild() override { finishCurrent_ = true; }
    void DetachCurrentChild() override { detachCurrent_ = true; }
    // Makes this list the context's owner while its children are updated.
    void UpdateChildren(CSceneContext& context) override;
    void DrawChildren(CSceneContext& context) override;
    bool IsFinishCurrentSet() const override { return finishCurrent_; }
    bool IsDetachCurrentSet() const override { return detachCurrent_; }

    int CountChildren() const;
    // The largest width and the largest height among the children's sizes;
    // 0, 0 without children. Panels size themselves around their contents.
    void GetMaxChildSize(int& width, int& height);

protected:
    // The update walk without touching the context's owner.
    void UpdateEachChild(CSceneContext& context);

private:
    struct Child {
        std::unique_ptr<CNode> node;   // null once detached
        // Removed or detached during a walk; erased when the walk ends, so a
        // child that removes itself or a sibling never pulls the list from
        // under the running walk.
        bool unlinked = false;
    };
    using ChildIterator = std::list<Child>::iterator;

    template <typename Visit>
    void WalkChildren(Visit&& visit);
    // The first linked child with the key, or end(); stops at a greater key.
    ChildIterator FindLinked(int key);
    void Unlink(ChildIterator child);
    void EraseUnlinked();

    std::list<Child> children_;
    int walkDepth_ = 0;
    bool finishCurrent_ = false;
    bool detachCurrent_ = false;
};

// A composite that hosts one node (owned or linked) and passes both passes
// to it.
class CSingleChildNode : public CCompositeNode {
public:
    const CSmartPointer<CNode>& GetChild() const { return child_; }
    void SetChild(CSmartPointer<CNode> child) { child_ = std::move(child); }

    void UpdateChildren(CSceneContext& context) override;
    void DrawChildren(CSceneContext& context) override;

private:
    CSmartPointer<CNode> child_;
};

} // namespace QLN
