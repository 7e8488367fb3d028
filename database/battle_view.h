// What the effects of spirit commands, abilities and items may read of a
// running battle. The map engine's units and world implement these, so the
// database never depends on the map engine.
#pragma once

#include <cstdint>

#include "database/chara_status.h"

namespace QLN {

// One unit on the map as an effect sees it.
class CBattleUnitView {
public:
    virtual ~CBattleUnitView() = default;
    virtual const CUnitStatus& GetStatus() const = 0;
    // 0 player, 1 enemy, 2 neutral.
    virtual int GetSide() const = 0;
    // The unit's state within the turn (5 defeated, 7 withdrawn, ...).
    virtual int GetState() const = 0;
};

// The battle as an effect sees it.
class CBattleView {
public:
    virtual ~CBattleView() = default;
    // The side whose turn it is.
    virtual int GetSideInTurn() const = 0;
    // The id of the unit that is acting, -1 when none.
    virtual int GetActingUnitId() const = 0;
    // The unit of the id, null when there is none.
    virtual const CBattleUnitView* FindUnit(int unitId) const = 0;
    // The next draw of the game's random generator; the draws are shared
    // with the rest of the battle, so an effect draws only when its rule does.
    virtual uint32_t DrawRandom() = 0;
};

} // namespace QLN
