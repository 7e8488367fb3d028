// The least form of the battle demo until the battle scenes are written: it
// shows nothing and returns at once, which is all its caller relies on.
#pragma once

#include "framework/node.h"

namespace QLN {

class CBattleDemoStandIn : public CNodeList {
public:
    void Update(CSceneContext& context) override;
};

} // namespace QLN
