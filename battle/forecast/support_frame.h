// CSupportFrame: the frame behind a support window of the battle forecast,
// with its label on the outer edge.
#pragma once

#include "framework/node.h"

namespace QLN::Battle {

class CSupportFrame : public CNodeList {
public:
    enum Key { FrameKey = 0, LabelKey = 1 };

    explicit CSupportFrame(int side) : side_(side == 0 ? 0 : 1) {}

    void OnInit(CSceneContext& context) override;

private:
    int side_;
};

} // namespace QLN::Battle
