// The least form of the map scene until the tactical map is written: it
// takes the chapter driver's operands and reports a battle outcome at once,
// so the campaign flow runs.
#pragma once

#include <deque>

#include "framework/node.h"

namespace QLN {

class CMapSceneStandIn : public CNodeList {
public:
    // The outcomes of the next battles (0 won, -1 to the title, other values
    // lost); won once they are used up.
    static inline std::deque<int> outcomes;
    // The stage a restored battle was suspended in; -1: none, and a restore
    // goes back to the title.
    static inline int suspendedStage = -1;

    // A stage id on top, the start mode below; -1 alone asks to restore the
    // suspended battle.
    void OnInit(CSceneContext& context) override;
    // The outcome below the stage id, then back.
    void Update(CSceneContext& context) override;

private:
    int stage_ = 0;
    int outcome_ = 0;
};

} // namespace QLN
