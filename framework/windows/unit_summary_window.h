// The summary of one unit: portrait, level and experience, name, rank mark,
// and the HP, EN and SP gauges with the morale beside them.
#pragma once

#include "framework/node.h"

namespace QLN {

// Keys: 1 the portrait (the owner attaches it), 3 level, 5 experience, 6
// name, 7 the rank switch (states 0 to 2), 9, 11, 13 the HP, EN and SP
// gauges, 14 morale.
class CUnitSummaryWindow : public CNodeList {
public:
    void OnInit(CSceneContext& context) override;
};

} // namespace QLN
