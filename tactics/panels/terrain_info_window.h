// CTerrainInfoWindow: the terrain values of the cursor cell (hit and defence
// corrections, HP and EN recovery, height).
#pragma once

#include "framework/node.h"

namespace QLN::SLG {

class CTerrainInfoWindow : public CNodeList {
public:
    enum Key { FrameKey = 0, HitKey = 1, DefenceKey = 2, HpRecoveryKey = 3, EnRecoveryKey = 4, HeightKey = 5 };

    void OnInit(CSceneContext& context) override;
    // Fills the window for the world's cursor cell; without one the window
    // hides.
    void Reset(CSceneContext& context) override;
};

} // namespace QLN::SLG
