// Mode 3: the phase of a computer side. Each unit of the side's list in turn
// lets its AI decide, then moves, attacks or pauses, ends its action and
// runs the after-action hook and the end-of-turn check; after the last unit
// the phase-end hook runs and the phase returns -1.
#pragma once

#include <cstddef>
#include <vector>

#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CNormalAI;
class CWorld;

class CAiPhaseMode : public CWindowMode {
public:
    enum State {
        StateNextUnit = 0,
        StateTakeUnit = 1,
        StateDecide = 2,
        StateAfterMove = 3,
        StateAttack = 4,
        StateMove = 5,
        StatePause = 6,
        StateEndAction = 7,
        StateAfterAction = 8,
        StateTurnEndCheck = 9,
        StateNotice = 10,
        StatePhaseEnd = 11,
        StateReturn = 12,
    };
    // A unit that neither moves nor attacks stands still this many updates.
    static constexpr int PauseUpdates = 17;

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    void SelectNextUnit(CWorld& world);
    void TakeUnit(CWorld& world);
    void Decide(CWorld& world);
    // The attack when a weapon was chosen, else the pause.
    void AttackOrPause(CWorld& world);
    void Pause();
    void AfterAttack(CWorld& world);
    void AfterTurnEndCheck(CWorld& world);
    // Stage events, spawns and purges change the side's list while a unit
    // acts: the position follows the unit, or when the unit has left the
    // list, names the unit that followed it. False when it has left.
    bool FindUnitAgain(CWorld& world);
    void CenterOnActingUnit(CWorld& world);

    std::size_t position_ = 0;
    int unitId_ = -1;
    // The list as it stood when the unit took its turn.
    std::vector<int> listAtTurn_;
    CNormalAI* ai_ = nullptr;   // the acting unit's; null for a unit without decisions
    int pauseCounter_ = 0;
};

} // namespace QLN::SLG
