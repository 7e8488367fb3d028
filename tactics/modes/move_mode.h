// Modes 5 and 6: a whole move. The player's marks the range, glides the
// pointer to the unit, takes the destination, walks and opens the menu of
// the moved unit, undoing the move when that menu is cancelled. The
// computer's shows the range its AI marked, then walks to the AI's choice.
#pragma once

#include "framework/node.h"
#include "tactics/world/unit_position.h"

namespace QLN::SLG {

class CWorld;

class CMoveMode : public CCompositeNode {
public:
    enum State {
        StateRange = 0,
        StateGlide = 1,
        StateDestination = 2,
        StatePath = 3,
        StateWalk = 4,
        StateMenu = 5,
        StateUndo = 6,
        StateDone = 7,
    };
    // The pointer reaches the unit in this many frames.
    static constexpr int GlideFrames = 3;

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    void GlideToUnit();
    void TakeDestination();
    void AfterMenu();
    void Undo();

    CWorld* world_ = nullptr;
    CUnitPosition saved_;
    int cell_ = -1;   // the unit's cell at the opening, then the destination
};

class CAiMoveMode : public CCompositeNode {
public:
    enum State { StateShowRange = 0, StatePath = 1, StateWalk = 2, StateDone = 3 };
    // The range stays up for this many updates and one more.
    static constexpr int RangeUpdates = 20;

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    int waitCounter_ = 0;
};

} // namespace QLN::SLG
