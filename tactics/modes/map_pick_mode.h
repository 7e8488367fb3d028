// The base of the modes in which the player picks a cell on the map with a
// left click or cancels with a right click (the destination of a move, the
// target of an attack): the range overlay and the map cursor are on while
// the pick runs.
#pragma once

#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CWorld;

class CMapPickMode : public CWindowMode {
public:
    enum State { StatePicking = 0, StateLeftClick = 1, StateRightClick = 2 };

    // The overlay switch shown while picking.
    explicit CMapPickMode(bool& overlay) : overlay_(overlay) {}

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

protected:
    // The value a left click leaves, or -1 when the click is ignored.
    virtual int Pick(CWorld& world) = 0;
    virtual void OnCancel(CWorld& world) {}

private:
    void Finish(CSceneContext& context, int result);

    bool& overlay_;
};

} // namespace QLN::SLG
