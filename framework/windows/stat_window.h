// The statistics panel of the status screens: a frame, a heading chosen by
// the variant and, in variant 0, the six statistic names; and the column of
// their values that goes beside it.
#pragma once

#include "framework/node.h"

namespace QLN {

class CStatWindow : public CNodeList {
public:
    // The variant picks the heading; only variant 0 has the names.
    explicit CStatWindow(int variant = 0) { SetState(variant); }
    void OnInit(CSceneContext& context) override;
};

// Keys 0 to 5: the values beside the names, in the names' order.
class CStatNumberWindow : public CNodeList {
public:
    void OnInit(CSceneContext& context) override;
};

} // namespace QLN
