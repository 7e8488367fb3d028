// Mode 64: glides the game's own mouse pointer to a screen point over a
// number of frames, holding the real mouse off meanwhile. Operands: x, y
// and the frame count, pushed in that order.
#pragma once

#include "framework/movie/tween.h"
#include "framework/node.h"

namespace QLN::SLG {

// The glide's operands in the order pushed (a value tuple).
struct PointerGlide {
    int x = 0;
    int y = 0;
    int frames = 0;

    // Pushes the operands and calls mode 64 over `caller`, keeping it.
    void Call(CCompositeNode& caller, CSceneContext& context) const;
};

class CPointerGlideMode : public CCompositeNode {
public:
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

private:
    CTween glide_;
};

} // namespace QLN::SLG
