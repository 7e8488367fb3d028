// The selected member's battle values in the character menu: quickness,
// toughness, move, jump, nature, penalty, kills and the ace's emblem.
#pragma once

#include "framework/windows/battle_status_window.h"

namespace QLN {

class CPartyBattleStatusWindow : public CBattleStatusWindow {
public:
    enum Key {
        QuickKey = 2,
        ToughKey = 3,
        MoveKey = 4,
        JumpKey = 5,
        NatureKey = 6,
        PenaltyKey = 7,
        KillsKey = 8,
        EmblemKey = 9,
    };
    static constexpr int EmblemKills = 50;

    // Nothing changes while no member is selected.
    void Reset(CSceneContext& context) override;
};

} // namespace QLN
