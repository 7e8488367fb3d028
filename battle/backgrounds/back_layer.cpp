/*
 * Builds the elements of a scrolling background layer and moves them on each update. The
 * constructor fills the speed table and builds each element as a tile, a group or a nested group.
 * AttachGraphics gives the elements their graphics and starting x. On the update pass, MovedX
 * shifts an element by the speed at ClampedBackVelocity, and each layer kind's Update places the
 * other elements. On the draw pass, every element is drawn.
 */
#include "battle/backgrounds/back_layer.h"

#include <algorithm>

namespace QLN::Battle {
namespace {

int ElementCount(const BackLayerSpec& spec)
{
    // A tile layer's count comes from the table, clamped to 0..MaxElements; every group layer has
    // two elements.
    return spec.elements == BackElementKind::Tiles ? std::clamp(spec.tileCount, 0, CBackLayer::MaxElements) : 2;
}

void DrawElement(CFixedSpriteNode& tile, CSceneContext& context) { tile.Draw(context); }
void DrawElement(CNode& group, CSceneContext& context) { group.Dispatch(context); }

} // namespace

CBackLayer::CBackLayer(const BackLayerSpec& spec) : spec_(spec), elementCount_(ElementCount(spec))
{
    SetPosition(0, Fixed(spec.row));
    // Entry 10 ("STOP") stays 0; entry 20 - k mirrors entry k.
    for (size_t k = 0; k < spec.speeds.size(); ++k) {
        // Speed k fills entry k and, negated, entry size-1-k. Example: speed 0 goes to entry 0 and
        // its negative to entry 20.
        speeds_[k] = spec.speeds[k];
        speeds_[speeds_.size() - 1 - k] = -spec.speeds[k];
    }
    for (int k = 0; k < elementCount_; ++k) {
        // A tile needs no emplace, because each variant slot starts as its first alternative, the
        // fixed sprite node.
        if (spec.elements == BackElementKind::Groups)
            elements_[k].emplace<CBackSpriteGroup>(spec.group.tileCount);
        else if (spec.elements == BackElementKind::NestedGroups)
            elements_[k].emplace<CBackNestedGroup>();
        GetElement(k).SetParent(CSmartPointer<CNode>::Link(this));
    }
}

CNode& CBackLayer::GetElement(int index)
{
    // Every alternative derives from CNode, so one lambda hands back whichever is held, as its
    // base.
    return std::visit([](CNode& element) -> CNode& { return element; }, elements_[index]);
}

int CBackLayer::TileWidth(int index) const
{
    const auto* tile = std::get_if<CFixedSpriteNode>(&elements_[index]);
    // get_if gives null for a group, hence width 0.
    return tile ? tile->GetSprite().GetWidth() : 0;
}

int CBackLayer::MovedX(int index)
{
    // The sum is taken in 64 bits and saturated, so a large speed near the int limit cannot wrap
    // around.
    return SaturateToInt(int64_t{ElementX(index)} + speeds_[ClampedBackVelocity()]);
}

int CBackLayer::Wrap(int position, int lo, int hi)
{
    // Bounds count at or past. Example with lo 0 and hi 640 (pixels, compared in 16.16): x at 0
    // jumps to 640, and x at 640 jumps to 0.
    if (position <= Fixed(lo)) return Fixed(hi);
    if (position >= Fixed(hi)) return Fixed(lo);
    return position;
}

void CBackLayer::Dispatch(CSceneContext& context)
{
    // A nonzero pass is the update pass; drawing happens only on the other pass.
    if (context.pass) {
        if (IsActive()) Update(context);
    } else if (BackDrawEnabled && IsVisible()) {
        Draw(context);
    }
}

void CBackLayer::Draw(CSceneContext& context)
{
    // Overloads choose per alternative: a tile draws itself, and a group dispatches so that its
    // own tiles draw.
    for (int k = 0; k < elementCount_; ++k)
        std::visit([&context](auto& element) { DrawElement(element, context); }, elements_[k]);
}

void CBackLayer::AttachGraphics(GUI::CGuiLibrary& library)
{
    for (int k = 0; k < elementCount_; ++k) {
        if (auto* tile = std::get_if<CFixedSpriteNode>(&elements_[k])) {
            library.AttachSprite(*tile, spec_.tiles[k].graphic, 0, 0);
            SetElementX(k, Fixed(spec_.tiles[k].x));
        } else if (auto* group = std::get_if<CBackSpriteGroup>(&elements_[k])) {
            group->AttachGraphics(library, spec_.group);
        } else {
            std::get<CBackNestedGroup>(elements_[k]).AttachGraphics(library, spec_.group, spec_.longRow);
        }
    }
    // A group layer's element 1 is placed at secondX after the groups have attached their
    // graphics.
    if (spec_.elements != BackElementKind::Tiles) SetElementX(1, Fixed(spec_.secondX));
}

void CBackChainLayer::Update(CSceneContext&)
{
    const int x0 = Wrap(MovedX(0), Spec().lo, Spec().hi);
    // A positive x0 chains tiles 1 and 2 to its left; zero or below chains them to its right.
    const bool othersLeft = x0 > 0;
    int previousX = x0;
    for (int k = 1; k < GetElementCount(); ++k) {
        // Leftwards each tile is one own width left of the previous one;
        // rightwards one previous width right of it.
        const int x = othersLeft ? AddPixels(previousX, -int64_t{TileWidth(k)})
                                 : AddPixels(previousX, TileWidth(k - 1));
        SetElementX(k, x);
        previousX = x;
    }
    SetElementX(0, x0);
}

void CBackPairLayer::Update(CSceneContext&)
{
    const int a = MovedX(0);
    int b = MovedX(1);
    const int spacing = Fixed(Spec().spacing);
    // A wrapped element 0 is put one spacing from element 1's new position, and element 1 keeps
    // its moved x.
    if (a <= Fixed(Spec().lo)) {
        SetElementX(0, SaturateToInt(int64_t{b} + spacing));
    } else if (a >= Fixed(Spec().hi)) {
        SetElementX(0, SaturateToInt(int64_t{b} - spacing));
    } else {
        // Element 1 is bounded by lo and by hi1, its own upper bound.
        if (b <= Fixed(Spec().lo))
            b = SaturateToInt(int64_t{a} + spacing);
        else if (b >= Fixed(Spec().hi1))
            b = SaturateToInt(int64_t{a} - spacing);
        SetElementX(0, a);
    }
    SetElementX(1, b);
}

void CBackAnchoredPairLayer::Update(CSceneContext&)
{
    const int a = Wrap(MovedX(0), Spec().lo, Hi);
    const int64_t spacing = Fixed(Spec().spacing);
    // thresholdRaw is compared with the 16.16 x as it stands. Past it, element 1 stands one
    // spacing to the left; otherwise one spacing to the right, with the 64-bit result saturated
    // back to int.
    SetElementX(1, SaturateToInt(a > Spec().thresholdRaw ? a - spacing : a + spacing));
    SetElementX(0, a);
}

// Element 0 alone, wrapped between lo and hi.
void CBackSingleLayer::Update(CSceneContext&) { SetElementX(0, Wrap(MovedX(0), Spec().lo, Spec().hi)); }

} // namespace QLN::Battle
