// CPipGridWindow: a decoration of pip rows that one variant of the unit
// summary window holds, hidden, for its owner to show.
#pragma once

#include "framework/node.h"

namespace QLN::SLG {

class CPipGridWindow : public CNodeList {
public:
    void OnInit(CSceneContext& context) override;
};

} // namespace QLN::SLG
