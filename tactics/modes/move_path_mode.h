// Mode 9: the steps from the acting unit to the destination, read back from
// the move-range marks and pushed above a -1 sentinel, first step on top.
#pragma once

#include "framework/node.h"

namespace QLN::SLG {

class CWorld;

class CMovePathMode : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;
};

// Pushes -1, then the directions (0 up, 1 left, 2 down, 3 right) of the
// steps from `start` to `destination`. Each step back goes to the
// neighbour with the smallest move-range value above the current one
// (ties: top, left, bottom, right), among neighbours within the height
// reach, so the walk never climbs a step the flood refused.
void PushMovePath(CWorld& world, int start, int destination, int heightReach);

} // namespace QLN::SLG
