// Mode 34: the system menu of the player's phase: end the phase, or open the
// objective, the deployed units, the settings or the suspend window. It
// shows the turn, money, points and proficiency. Leaves nothing.
#pragma once

#include "tactics/modes/menu_mode.h"

namespace QLN::SLG {

class CSystemMenuMode : public CMenuMode {
public:
    enum State {
        StateClose = 2,
        StateEndPhase = 3,
        StateObjective = 4,
        StateDeployed = 5,
        StateSearch = 6,
        StateSettings = 7,
        StateSuspend = 8,
    };
    enum NumberKey { KeyTurn = 10, KeyMoney = 11, KeyPoints = 12, KeyProficiency = 13 };

    CSystemMenuMode();

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;
};

} // namespace QLN::SLG
