/*
 * Runs one map pick. OnInit turns on the input, the overlay switch and the map cursor, and the
 * click nodes added in Reset set the state to report a click. Update turns a left click into the
 * subclass's Pick result and a right click into a cancel. Finish then undoes the setup and returns
 * to the caller.
 */
#include "tactics/modes/map_pick_mode.h"

#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/widgets/click_node.h"
#include "tactics/map/map_switches.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

void CMapPickMode::Reset(CSceneContext& context)
{
    AddChild(std::make_unique<CLeftClickNode>(StateLeftClick), 0);
    AddChild(std::make_unique<CRightClickNode>(StateRightClick), 1);
}

void CMapPickMode::OnInit(CSceneContext& context)
{
    SetState(StatePicking);
    if (context.input != nullptr) context.input->SetLocked(false);
    overlay_ = true;
    Map::MapCursorEnabled = true;
}

void CMapPickMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    switch (GetState()) {
    case StateLeftClick: {
        const int picked = Pick(world);
        // A negative Pick result ignores the click, and the pick goes on in StatePicking.
        if (picked >= 0) {
            Finish(context, picked);
        } else {
            SetState(StatePicking);
        }
        break;
    }
    case StateRightClick:
        OnCancel(world);
        Finish(context, -1);
        break;
    default:
        break;
    }
}

void CMapPickMode::Finish(CSceneContext& context, int result)
{
    // The caller reads this value after Return. A right click always leaves -1, whatever OnCancel
    // does.
    context.PushValue(result);
    SetState(StatePicking);
    if (context.input != nullptr) context.input->SetLocked(true);
    overlay_ = false;
    Map::MapCursorEnabled = false;
    GetManager()->Return();
}

} // namespace QLN::SLG
