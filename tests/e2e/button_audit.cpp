#include "tests/e2e/button_audit.h"

#include <algorithm>

#include "framework/draw/sprite_node.h"
#include "framework/game_main.h"
#include "framework/scene_manager.h"
#include "framework/widgets/button.h"
#include "framework/widgets/menu_item.h"
#include "framework/widgets/state_switch.h"
#include "story/intermission/item_list_buttons.h"
#include "tactics/lists/unit_list_window.h"

namespace QLN::Testing {
namespace {

// The keys a window's children are looked up by; no window keys one outside.
constexpr int FirstKey = -1;
constexpr int LastKey = 99;
// "Most": the share of the rectangle's width and height the picture must
// span, and the share of the picture's the rectangle must span. The same
// both ways: a rim, a shadow or a rounded corner may stand outside what
// answers, not a fifth of a plate a player reads as the button.
constexpr int MostPercent = 80;
constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr Box Screen{0, 0, ScreenWidth, ScreenHeight};

// Drawn at all: faint bars that light under the pointer count.
bool Drawn(const CFastPlane& plane, uint32_t pixel)
{
    if (plane.HasAlpha()) return (pixel >> 24) != 0;
    return !plane.GetColorKey() || (pixel & 0xFFFFFF) != (*plane.GetColorKey() & 0xFFFFFF);
}

// The sprite's drawn pixels, relative to where it is drawn.
Box SpriteBox(const Draw::CSprite& sprite)
{
    Box box;
    if (!sprite.plane || sprite.plane->IsEmpty()) return box;
    const CFastPlane& plane = *sprite.plane;
    const int left = std::max(0, static_cast<int>(sprite.rect.left));
    const int top = std::max(0, static_cast<int>(sprite.rect.top));
    const int right = std::min(plane.GetWidth(), static_cast<int>(sprite.rect.right));
    const int bottom = std::min(plane.GetHeight(), static_cast<int>(sprite.rect.bottom));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (!Drawn(plane, plane.GetPixel(x, y))) continue;
            box.left = std::min(box.left, x - left);
            box.top = std::min(box.top, y - top);
            box.right = std::max(box.right, x - left + 1);
            box.bottom = std::max(box.bottom, y - top + 1);
        }
    return box;
}

// The sprite's drawn pixels where a node at `at` draws it.
Box Placed(const Draw::CSprite& sprite, const NodeTransform& at)
{
    const Box box = SpriteBox(sprite);
    if (box.Empty()) return box;
    const int x = at.x - sprite.offsetX;
    const int y = at.y - sprite.offsetY;
    return {x + box.left, y + box.top, x + box.right, y + box.bottom};
}

Box Union(const Box& one, const Box& other)
{
    return {std::min(one.left, other.left), std::min(one.top, other.top), std::max(one.right, other.right),
            std::max(one.bottom, other.bottom)};
}

// A menu entry is clicked as a whole: its row's picture under the button is
// part of what the player aims at.
Box EntryPicture(CMenuItem& entry)
{
    Box box;
    for (int key = FirstKey; key <= LastKey; ++key)
        if (auto* sprite = dynamic_cast<CSpriteNode*>(entry.FindChild(key)); sprite && sprite->IsVisible())
            box = Union(box, Placed(sprite->GetSprite(), sprite->GetTransform(true)));
    return box;
}

// What a button that draws its own parts puts on a cleared screen.
Box DrawnAlone(CButton& button)
{
    CSmartPointer<CFastPlane> screen(new CFastPlane(ScreenWidth, ScreenHeight, false));
    screen->Fill(BlankColour);
    CSceneContext context;
    context.screen = &screen;
    button.Draw(context);
    return CoveredBox(*screen);
}

int Overlap(int from, int to, int otherFrom, int otherTo) { return std::max(0, std::min(to, otherTo) - std::max(from, otherFrom)); }

// Whether `inner` overlaps most of `outer`'s width and of its height.
bool SpansMostOf(const Box& inner, const Box& outer)
{
    return Overlap(inner.left, inner.right, outer.left, outer.right) * 100 >= (outer.right - outer.left) * MostPercent &&
           Overlap(inner.top, inner.bottom, outer.top, outer.bottom) * 100 >= (outer.bottom - outer.top) * MostPercent;
}

bool Holds(const Box& box, int x, int y) { return x >= box.left && x < box.right && y >= box.top && y < box.bottom; }

std::string Fault(const std::string& what, const Box& picture, const Box& hit)
{
    return what + ": drawn " + Describe(picture) + ", answers " + Describe(hit);
}

} // namespace

Box PictureBox(CButton& button)
{
    Box box = Placed(button.GetSprites()[CButton::StateNormal], button.GetTransform(true));
    if (box.Empty()) box = DrawnAlone(button);
    if (auto* entry = dynamic_cast<CMenuItem*>(button.GetParent().get())) box = Union(box, EntryPicture(*entry));
    return box;
}

Box HitBox(const CButton& button)
{
    const NodeTransform at = button.GetTransform(true);
    const RECT& hit = button.GetHitRect();
    return {at.x + hit.left, at.y + hit.top, at.x + hit.right, at.y + hit.bottom};
}

std::string PlacementFault(const Box& picture, const Box& hit)
{
    if (picture.Empty()) return Fault("answers where nothing is drawn", picture, hit);
    if (!Holds(picture, (hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2))
        return Fault("the middle of where it answers is not drawn", picture, hit);
    if (!Holds(hit, (picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2))
        return Fault("a click on the middle of its picture does nothing", picture, hit);
    if (!SpansMostOf(picture, hit)) return Fault("the picture spans too little of where it answers", picture, hit);
    if (!SpansMostOf(hit, picture)) return Fault("it answers on too little of its picture", picture, hit);
    if (!picture.Inside(Screen)) return Fault("its picture runs past the screen's edge", picture, hit);
    return "";
}

void CButtonAudit::Look(const std::string& screen, CGameMain& game)
{
    const CSceneManager* roots = game.GetRootScenes();
    if (roots == nullptr || roots->IsEmpty()) return;
    if (CCompositeNode* scene = roots->GetCurrentScene().get())
        LookAt(screen, "[" + std::to_string(roots->GetCurrentType()) + "]", *scene);
}

void CButtonAudit::LookAt(const std::string& screen, const std::string& root, CNode& scene)
{
    if (screen != screen_) {
        Merge(faults_, screen_, shown_);
        screen_ = screen;
        shown_.clear();
    }
    Walk(scene, root, scene.IsVisible());
}

void CButtonAudit::Merge(std::map<std::string, std::string>& faults, const std::string& screen,
                         const std::map<std::string, std::string>& shown)
{
    for (const auto& [path, fault] : shown)
        if (!fault.empty()) faults.emplace(path, screen + ": " + fault);
}

std::map<std::string, std::string> CButtonAudit::Faults() const
{
    std::map<std::string, std::string> faults = faults_;
    Merge(faults, screen_, shown_);
    return faults;
}

std::string CButtonAudit::Report() const
{
    std::string report;
    for (const auto& [path, fault] : Faults()) report += path + " " + fault + "\n";
    return report;
}

// Only what the update pass reaches can be clicked: inactive nodes are left
// out, and of a switch or a state manager only what it shows now.
void CButtonAudit::Walk(CNode& node, const std::string& path, bool drawn)
{
    if (!node.IsActive()) return;
    if (auto* button = dynamic_cast<CButton*>(&node)) {
        Check(*button, path, drawn);
        return;
    }
    if (auto* manager = dynamic_cast<CStateManager*>(&node)) {
        if (CCompositeNode* current = manager->GetCurrentScene().get())
            Walk(*current, path + ".[" + std::to_string(manager->GetCurrentType()) + "]", drawn && current->IsVisible());
        return;
    }
    if (auto* shown = dynamic_cast<CStateSwitch*>(&node)) {
        if (CNode* current = shown->GetCurrentChild())
            Walk(*current, path + "." + std::to_string(shown->GetState()), drawn && current->IsVisible());
        return;
    }
    if (auto* cells = dynamic_cast<CUnitListWindow*>(&node)) {
        for (int position = 0; position < cells->CountCells(); ++position) {
            CNode& cell = *cells->GetCell(position);
            Walk(cell, path + ".cell" + std::to_string(position), drawn && cell.IsVisible());
        }
        return;
    }
    if (auto* stock = dynamic_cast<CItemStockList*>(&node)) {
        for (int row = 0; row < CItemStockList::RowCount; ++row)
            Walk(stock->GetRow(row), path + ".row" + std::to_string(row), drawn && stock->GetRow(row).IsVisible());
        return;
    }
    auto* composite = dynamic_cast<CCompositeNode*>(&node);
    if (composite == nullptr) return;
    for (int key = FirstKey; key <= LastKey; ++key)
        if (CNode* child = composite->FindChild(key)) Walk(*child, path + "." + std::to_string(key), drawn && child->IsVisible());
}

void CButtonAudit::Check(CButton& button, const std::string& path, bool drawn)
{
    const Box hit = HitBox(button);
    if (hit.Empty() || hit.bottom <= hit.top) return;
    shown_[path] = PlacementFault(drawn ? PictureBox(button) : Box{}, hit);
}

} // namespace QLN::Testing
