// The damage figure of the battle demo: large digits that fade in over the
// struck character and stay until a step hides them.
#pragma once

#include "framework/draw/number_node.h"
#include "framework/node.h"
#include "platform/interpolation_counter.h"

namespace QLN::Demo {

class CDamageNumber : public CNode {
public:
    enum State { StateStill = 0, StateFadingIn = 1 };
    static constexpr int FadeFrames = 10;

    CDamageNumber();

    void OnInit(CSceneContext& context);
    // The value over the character standing at the x index, fading in.
    void Show(int xIndex, int value);
    void Update(CSceneContext& context) override;
    void Draw(CSceneContext& context) override { number_.Dispatch(context); }

    const CNumberNode& GetNumber() const { return number_; }

private:
    CNumberNode number_;
    CInterpolationCounter fade_;
};

} // namespace QLN::Demo
