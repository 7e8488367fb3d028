// Mode 32: the end of a unit's action. The acting unit is done, unless the
// spirit effect that grants another action is on: then it is cleared and
// the unit is ready again. Leaves 2.
#pragma once

#include "framework/node.h"

namespace QLN::SLG {

class CEndActionMode : public CCompositeNode {
public:
    // The spirit effect that lets a unit act once more.
    static constexpr int SpiritActAgain = 9;

    void Update(CSceneContext& context) override;
};

} // namespace QLN::SLG
