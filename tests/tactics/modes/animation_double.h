// A stand-in for the battle animation (mode 17) that counts its openings,
// notes the animation switch it was opened under and returns at once.
#pragma once

#include "framework/node.h"
#include "framework/scene_manager.h"
#include "tactics/world/system_variables.h"

namespace QLN::SLG::Testing {

class CAnimationDouble : public CCompositeNode {
public:
    void OnInit(CSceneContext& context) override
    {
        ++openings;
        animationDuring = context.ReadVariable(VarBattleAnimation);
    }
    void Update(CSceneContext& context) override { GetManager()->Return(); }
    int openings = 0;
    int animationDuring = -1;
};

} // namespace QLN::SLG::Testing
