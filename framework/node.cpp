// Dispatch, transform composition and the child list of the node tree.
#include "framework/node.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

namespace QLN {
namespace {

// 256 = 1.0; rounds to nearest, a negative product one step lower first.
int ComposeScale(int scale, int parentScale)
{
    // Two 256-based scales multiply to a 65536-based product, which adding 128 and shifting right
    // by 8 round back: 384 * 384 = 147456 gives 576, that is 1.5 * 1.5 = 2.25. The shift floors,
    // so the decrement makes a negative half round away from zero as a positive one does: -128
    // gives -1, not 0.
    int64_t product = static_cast<int64_t>(scale) * parentScale;
    if (product < 0) --product;
    return SaturateToInt((product + 128) >> 8);
}

} // namespace

// Clamps rather than wraps, so a composed x beyond the int range stays at INT_MAX or INT_MIN.
int SaturateToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

void CNode::Dispatch(CSceneContext& context)
{
    if (context.pass) {
        if (active_) Update(context);
    } else if (visible_) {
        Draw(context);
    }
}

void CNode::GetSize(int& width, int& height)
{
    width = 0;
    height = 0;
}

void CNode::GetExtent(int& width, int& height)
{
    width = 0;
    height = 0;
}

NodeTransform CNode::GetTransform(bool compose) const
{
    const NodeTransform own{x_, y_, alpha_, scaleX_, scaleY_, angle_};
    if (!compose || !parent_) return own;
    // Composes up through every ancestor, one recursive call per level; alpha multiplies out over
    // 255, so 128 under 128 gives 64.
    const NodeTransform parent = parent_->GetTransform(true);
    return {
        SaturateToInt(int64_t{own.x} + parent.x),
        SaturateToInt(int64_t{own.y} + parent.y),
        SaturateToInt(int64_t{own.alpha} * parent.alpha / 255),
        ComposeScale(own.scaleX, parent.scaleX),
        ComposeScale(own.scaleY, parent.scaleY),
        // Wraps at 511, not 512, and keeps the sign of the sum: the game's
        // animations were made with angles composing this way.
        static_cast<int>((int64_t{own.angle} + parent.angle) % 511),
    };
}

void CNode::SetTransform(const NodeTransform& transform)
{
    x_ = transform.x;
    y_ = transform.y;
    alpha_ = transform.alpha;
    scaleX_ = transform.scaleX;
    scaleY_ = transform.scaleY;
    angle_ = transform.angle;
}

void CCompositeNode::Dispatch(CSceneContext& context)
{
    // An inactive composite skips its children's update too; in the draw pass its own Draw is
    // never called.
    if (context.pass) {
        if (!IsActive()) return;
        Update(context);
        UpdateChildren(context);
    } else if (IsVisible()) {
        DrawChildren(context);
    }
}

void CCompositeNode::DispatchChildrenFirst(CSceneContext& context)
{
    if (context.pass) {
        if (!IsActive()) return;
        UpdateChildren(context);
        Update(context);
    } else if (IsVisible()) {
        DrawChildren(context);
    }
}

CNodeList::~CNodeList()
{
    DeleteAllChildren();
}

template <typename Visit>
void CNodeList::WalkChildren(Visit&& visit)
{
    // The depth counts nested walks, and erasing waits for the outermost one to end, so no running
    // loop holds an erased iterator. A child added during a walk is visited by it when it lands
    // after the current child, that is when its key is not below the current child's.
    ++walkDepth_;
    for (auto child = children_.begin(); child != children_.end(); ++child) {
        if (!child->unlinked) visit(*child);
    }
    if (--walkDepth_ == 0) EraseUnlinked();
}

void CNodeList::ResetChildren(CSceneContext& context)
{
    WalkChildren([&](Child& child) { child.node->Reset(context); });
}

void CNodeList::AddChild(std::unique_ptr<CNode> node, int key)
{
    node->SetKey(key);
    node->SetParent(CSmartPointer<CNode>::Link(this));
    // Inserts before the first linked child with a greater key, so with keys 1, 3, 3, 5 a new 3
    // goes after both 3s and before the 5.
    const auto greater = std::find_if(children_.begin(), children_.end(), [key](const Child& child) {
        return !child.unlinked && child.node->GetKey() > key;
    });
    children_.insert(greater, Child{std::move(node)});
}

CNodeList::ChildIterator CNodeList::FindLinked(int key)
{
    for (auto child = children_.begin(); child != children_.end(); ++child) {
        if (child->unlinked) continue;
        const int childKey = child->node->GetKey();
        if (childKey == key) return child;
        if (childKey > key) break;
    }
    return children_.end();
}

CNode* CNodeList::FindChild(int key)
{
    const auto found = FindLinked(key);
    return found == children_.end() ? nullptr : found->node.get();
}

std::unique_ptr<CNode> CNodeList::DetachChild(int key)
{
    const auto found = FindLinked(key);
    if (found == children_.end()) return nullptr;
    // The entry's pointer is left null and the entry is unlinked, erased now or after the walk.
    std::unique_ptr<CNode> detached = std::move(found->node);
    Unlink(found);
    return detached;
}

void CNodeList::RemoveChildren(int key)
{
    // FindLinked skips unlinked entries, so the loop also ends during a walk, where entries are
    // only marked.
    for (auto child = FindLinked(key); child != children_.end(); child = FindLinked(key)) Unlink(child);
}

void CNodeList::DeleteAllChildren()
{
    if (walkDepth_ == 0) {
        children_.clear();
        return;
    }
    // During a walk the owned nodes live on until the outermost walk ends, so a child that clears
    // its own list is not destroyed while it runs.
    for (Child& child : children_) child.unlinked = true;
}

int CNodeList::CountChildren() const
{
    return static_cast<int>(std::count_if(children_.begin(), children_.end(), [](const Child& child) {
        return !child.unlinked;
    }));
}

void CNodeList::GetMaxChildSize(int& width, int& height)
{
    width = 0;
    height = 0;
    // Width and height may come from different children: sizes 10x40 and 30x20 give 30x40.
    WalkChildren([&](Child& child) {
        int childWidth = 0;
        int childHeight = 0;
        child.node->GetSize(childWidth, childHeight);
        width = std::max(width, childWidth);
        height = std::max(height, childHeight);
    });
}

void CNodeList::Unlink(ChildIterator child)
{
    if (walkDepth_ == 0) {
        children_.erase(child);
    } else {
        child->unlinked = true;
    }
}

void CNodeList::EraseUnlinked()
{
    for (auto child = children_.begin(); child != children_.end();) {
        child = child->unlinked ? children_.erase(child) : std::next(child);
    }
}

void CNodeList::UpdateChildren(CSceneContext& context)
{
    // The previous owner is put back afterwards, so a nested list's update leaves the outer list
    // as owner for the rest of its walk.
    CCompositeNode* const previousOwner = context.owner;
    context.owner = this;
    UpdateEachChild(context);
    context.owner = previousOwner;
}

void CNodeList::UpdateEachChild(CSceneContext& context)
{
    WalkChildren([&](Child& child) {
        child.node->Dispatch(context);
        // The flags set while this child ran apply to it alone and are cleared before the next
        // child; when both are set, finish wins and the node is deleted. A child already unlinked,
        // as by removing itself, only has the flags cleared.
        if (!finishCurrent_ && !detachCurrent_) return;
        if (!child.unlinked) {
            // A finished child is deleted with the other unlinked children
            // after the walk; a detached one belongs to whoever asked.
            if (!finishCurrent_) (void)child.node.release();
            child.unlinked = true;
        }
        finishCurrent_ = false;
        detachCurrent_ = false;
    });
}

void CNodeList::DrawChildren(CSceneContext& context)
{
    WalkChildren([&](Child& child) { child.node->Dispatch(context); });
}

void CSingleChildNode::UpdateChildren(CSceneContext& context)
{
    // A null child is skipped; unlike a list, the context's owner is left unchanged.
    if (child_) child_->Dispatch(context);
}

void CSingleChildNode::DrawChildren(CSceneContext& context)
{
    if (child_) child_->Dispatch(context);
}

} // namespace QLN
