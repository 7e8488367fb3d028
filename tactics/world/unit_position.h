// CUnitPosition: where and how a unit stands. A value record, so the move
// modes copy it to undo a move.
#pragma once

#include <array>

#include "framework/file/serializer.h"

namespace QLN::SLG {

// A unit's state within the turn.
enum UnitState : int {
    UnitReady = 0,
    UnitMoved = 1,
    UnitActedBeforeMoving = 2,
    UnitActedAndMoved = 3,
    UnitDone = 4,
    UnitDefeated = 5,
    UnitDefeatedWithdrawn = 6,   // alive until the next side change removes it
    UnitWithdrawn = 7,
};

enum Facing : int { FacingTop = 0, FacingLeft = 1, FacingBottom = 2, FacingRight = 3 };

class CUnitPosition : public CSerializable {
public:
    static constexpr int CommandFlagCount = 7;

    void Serialize(CSerializerBase& serializer) override;
    bool operator==(const CUnitPosition& other) const;

    int cell = -1;   // -1: off the map
    int state = UnitReady;
    int facing = FacingTop;
    bool revealed = false;
    // Kept and saved; nothing clears them, so every command stays offered.
    std::array<bool, CommandFlagCount> commandFlags{true, true, true, true, true, true, true};
};

} // namespace QLN::SLG
