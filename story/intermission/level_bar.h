// Ten cells that show a bought level (owned), the levels being prepared
// beyond it, and the rest empty: the money and weapon training pages' bar.
#pragma once

#include <array>

#include "framework/widgets/state_switch.h"

namespace QLN {

class CLevelCell : public CStateSwitch {
public:
    enum State { StateEmpty = 0, StatePrepared = 1, StateOwned = 2 };
};

class CLevelBar : public CNode {
public:
    static constexpr int CellCount = 10;

    void Build(CSceneContext& context);
    // Levels outside 0..10 are shown clamped.
    void Refresh();
    void Draw(CSceneContext& context) override;

    CLevelCell& GetCell(int index) { return cells_[index]; }

    int level = 0;
    int preview = 0;

private:
    std::array<CLevelCell, CellCount> cells_;
};

} // namespace QLN
