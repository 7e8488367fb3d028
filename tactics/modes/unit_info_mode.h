// Mode 45: the unit information: the target unit's card and support window
// and the cursor cell's terrain. A left click on a revealed unit opens its
// ability list; a right click closes the window. Leaves nothing.
#pragma once

#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CUnitInfoMode : public CWindowMode {
public:
    enum State { StateShowing = 0, StateLeftClick = 1, StateRightClick = 2 };
    enum Key { LeftClickKey = 0, RightClickKey = 1, CardKey = 2, SupportKey = 3, TerrainKey = 4 };

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    // The window closes together with the ability list.
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    void ShowUnit(CSceneContext& context);
};

} // namespace QLN::SLG
