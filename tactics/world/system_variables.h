// The system variables: the negative keys of a battle's variable store that
// the modes, stage scripts and battle code share. -5 has no meaning and no
// name; -19 is only set by the map scene.
#pragma once

namespace QLN::SLG {

enum SystemVariable : int {
    VarListSlot = -1,          // chosen row of the spirit and item lists
    VarActingUnit = -2,        // -1: none
    VarTargetUnit = -3,        // -1: none; also the subject of script-driven modes
    VarWeapon = -4,            // the chosen weapon object
    VarCursorCell = -6,        // -1: none
    VarNextWeaponId = -7,
    VarBattleAnimation = -8,   // 1: exchanges shown by the battle demo
    VarBonusState = -9,        // >= 0 open, -1 earned or forfeited
    VarDefeatTextState = -10,
    VarVictoryTextState = -11,
    VarEndPhaseRequest = -12,
    VarSide = -13,             // side in turn: 0 player, 1 enemy, 2 neutral
    VarProficiency = -14,
    VarPoints = -15,
    VarMoney = -16,
    VarTurn = -17,
    VarStage = -18,            // negative at map-scene start: resume
    VarFreshStart = -19,
};

} // namespace QLN::SLG
