// The battle status window: the numbers of a battle's standing, the nature
// mark and the emblem under a fixed English heading.
#pragma once

#include "framework/node.h"

namespace QLN {

// Keys: 2 to 5 and 7, 8 numbers; 6 the nature switch, whose state is the
// unit's nature itself (weak to very strong).
class CBattleStatusWindow : public CNodeList {
public:
    void OnInit(CSceneContext& context) override;
};

} // namespace QLN
