/*
 * Build gives each of the ten cells one sprite per state, at 16 pixels apart along the bar.
 * Refresh picks every cell's state from level and preview, and Draw dispatches the cells in order.
 * Build must run before the first Refresh or Draw.
 */
#include "story/intermission/level_bar.h"

#include "framework/draw/gui_library.h"
#include "framework/draw/sprite_node.h"
#include "framework/game_main.h"
#include "framework/scene_context.h"

namespace QLN {
namespace {

constexpr int CellPitch = 16;
constexpr int CellGraphics[] = {153, 154, 155};

} // namespace

void CLevelBar::Build(CSceneContext& context)
{
    GUI::CGuiLibrary& layout = context.game->GetSystemLayout();
    for (int index = 0; index < CellCount; ++index) {
        CLevelCell& cell = cells_[index];
        cell.SetParent(CSmartPointer<CNode>::Link(this));
        // The loop runs through the state enum in order, so each state value indexes its own
        // graphic in CellGraphics.
        for (int state = CLevelCell::StateEmpty; state <= CLevelCell::StateOwned; ++state) {
            auto sprite = std::make_unique<CSpriteNode>();
            layout.AttachSprite(*sprite, CellGraphics[state], CellPitch * index, 0);
            cell.AddChild(std::move(sprite), state);
        }
    }
}

void CLevelBar::Refresh()
{
    for (int index = 0; index < CellCount; ++index) {
        int state = CLevelCell::StateEmpty;
        // Owned wins over prepared. For example, level 3 with preview 5 gives cells 0–2 owned, 3–4
        // prepared and 5–9 empty; a preview at or below the level prepares nothing.
        if (index < level) state = CLevelCell::StateOwned;
        else if (index < preview) state = CLevelCell::StatePrepared;
        cells_[index].SetState(state);
    }
}

void CLevelBar::Draw(CSceneContext& context)
{
    for (CLevelCell& cell : cells_) cell.Dispatch(context);
}

} // namespace QLN
