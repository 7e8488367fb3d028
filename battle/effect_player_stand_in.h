// The least form of the effect player (mode 33) until the map effects are
// written: it takes the kind of effect its caller pushed and returns at its
// next update, so the support commands run their whole sequence.
#pragma once

#include "framework/node.h"

namespace QLN {

class CEffectPlayerStandIn : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;
};

} // namespace QLN
