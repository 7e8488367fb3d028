/*
 * Builds the map's message panel from two parts, both parented to the panel: a node list for
 * cut-ins and a state switch with one message window per side. Every update and draw pass goes to
 * the cut-ins first and then to the windows.
 */
#include "tactics/stage/map_message_panel.h"

#include <memory>

#include "tactics/world/world.h"

namespace QLN::SLG {

void CMapMessagePanel::Build(CWorld& world)
{
    cutIns_.SetParent(CSmartPointer<CNode>::Link(this));
    windows_.SetParent(CSmartPointer<CNode>::Link(this));
    for (int side : {CMessageWindow::SideLeft, CMessageWindow::SideRight}) {
        auto window = std::make_unique<CMessageWindow>();
        window->SetSide(side);
        window->OnInit(world);
        window->SetPosition(WindowX, WindowY);
        window->SetVisible(true);
        // Each window is keyed by its side, the same number CMapMessageCommand later uses with
        // GetChild and SetState to pick the speaker's window.
        windows_.AddChild(std::move(window), side);
    }
    // The windows themselves stay visible; hiding the switch hides all of them together until a
    // panel-visibility command shows it again.
    windows_.SetVisible(false);
}

void CMapMessagePanel::Update(CSceneContext& context)
{
    DispatchParts(context);
}

void CMapMessagePanel::Draw(CSceneContext& context)
{
    DispatchParts(context);
}

void CMapMessagePanel::DispatchParts(CSceneContext& context)
{
    cutIns_.Dispatch(context);
    windows_.Dispatch(context);
}

} // namespace QLN::SLG
