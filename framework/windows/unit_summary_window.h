// The summary of one unit: portrait, level and experience, name, side badge,
// and the HP, EN and SP gauges with the morale beside them.
#pragma once

#include "framework/node.h"

namespace QLN {

// Keys: 1 the portrait (the owner attaches it), 3 level, 5 experience, 6
// name, 7 the side badge switch (its state a side, as on the map's unit
// panel), 9, 11, 13 the HP, EN and SP gauges, 14 morale.
class CUnitSummaryWindow : public CNodeList {
public:
    void OnInit(CSceneContext& context) override;
};

} // namespace QLN
