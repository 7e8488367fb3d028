// The frame and column headings of a weapon list, and the lines between its
// five rows. Variant 0 has the frame and the three extra headings.
#pragma once

#include "framework/node.h"

namespace QLN {

class CWeaponListFrame : public CNodeList {
public:
    explicit CWeaponListFrame(int variant = 0) { SetState(variant); }
    void OnInit(CSceneContext& context) override;
};

} // namespace QLN
