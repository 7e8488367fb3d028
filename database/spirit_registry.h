// CSpiritRegistry: the 33 spirit commands, their ids, display names and
// whom they target; what each command checks and does lives in its object.
#pragma once

#include <map>
#include <string>

#include "database/effect_registry.h"

namespace QLN {

// Spirit command ids, as the keywords of the character file number them.
namespace Spirit {
enum : int {
    FIREBALL, SPIRIT, AVOID, TOUGH, DEFENCE, CONCENT, HIT, SYNC,
    ACC, JUMP, AWAKE, AGAIN, GUTS, VERYGUTS, TRUST, FRIEND,
    SUPPLY, HOPE, POWER, ENCOURAGE, SNIPE, DIRECT, CHARGE, SPY,
    WEAK, EASYON, MIRACLE, FORTUNE, BLESS, EFFORT, CHEER, FAITH,
    PRAY,
};
} // namespace Spirit

// Display names by spirit id (Shift-JIS); -1 is the empty slot's text.
extern const std::map<int, std::string> SpiritNameTable;

class CSpiritRegistry : public CEffectRegistry {
public:
    enum TargetKind { Self = 0, Ally = 1, Enemy = 2 };

    void Build() override;
    // Whom the command is used on: an allied unit, an enemy or neutral
    // unit, or the user itself (every id not listed, unknown ones too).
    static int GetTargetKind(int spiritId);
};

// The SP a slot's command really costs the user: 4/5 of the slot's cost,
// truncated, with the ability CONCENT at any level. The spirit mode checks
// and charges this same amount.
int ChargedSpiritCost(const CUnitStatus& user, int slotCost);

} // namespace QLN
