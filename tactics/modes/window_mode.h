// The base of the modes that own buttons, panels or click handlers: the
// children run first, so what they report is acted on in the same frame.
#pragma once

#include "framework/node.h"

namespace QLN::SLG {

class CWindowMode : public CNodeList {
public:
    void Dispatch(CSceneContext& context) override { DispatchChildrenFirst(context); }
};

} // namespace QLN::SLG
