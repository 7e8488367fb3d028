// Mode 2: the player's phase. The player points at the map; a click opens
// the command menu, the system menu or the unit information, and after each
// action the after-action hook and the end-of-turn check run.
#pragma once

#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CWorld;

class CPlayerPhaseMode : public CWindowMode {
public:
    enum State {
        StatePointing = 0,
        StateUnitMenu = 1,
        StateSystemMenu = 2,
        StateUnitInfo = 3,
        StateAfterAction = 4,
        StateTurnEndCheck = 5,
        StateNotice = 6,
        StateEnd = 7,
    };
    enum ChildKey { KeyHoverPanel = 0, KeyLeftClick = 1, KeyRightClick = 2 };

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    // Back to pointing: input open and the map cursor on.
    static void ResumePointing(CSceneContext& context);
    void AfterTurnEndCheck(CSceneContext& context);
};

// The base of the map's click nodes: a release of the button over a map
// cell writes the node's request into the player phase's state.
class CCellClickNode : public CNode {
public:
    // Update pass only, when active; nothing is drawn.
    void Dispatch(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

protected:
    explicit CCellClickNode(int button) : button_(button) {}
    virtual int Request(CWorld& world) = 0;

private:
    int button_;
};

// A left click: the system menu on an empty cell, the unit information on
// another side's unit or a done player unit, the command menu (with the unit
// acting) on a player unit that may still act.
class CCellLeftClickNode : public CCellClickNode {
public:
    CCellLeftClickNode();

protected:
    int Request(CWorld& world) override;
};

// A right click: the unit information.
class CCellRightClickNode : public CCellClickNode {
public:
    CCellRightClickNode();

protected:
    int Request(CWorld& world) override { return CPlayerPhaseMode::StateUnitInfo; }
};

} // namespace QLN::SLG
