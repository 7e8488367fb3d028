// A value over its maximum, "value / maximum", whose value turns to the
// warning face when it reaches 0: ammunition, usage counts.
#pragma once

#include "framework/draw/number_node.h"
#include "framework/draw/sprite_node.h"
#include "framework/widgets/state_switch.h"

namespace QLN {

class CValueMaxPanel : public CNode {
public:
    using enum CNumberSwitch::Face;

    CValueMaxPanel();

    // The warning face for 0 or less.
    void SetValue(int value);

    // The owner adds the faces (FaceNormal, FaceWarning) to the value switch
    // and writes the maximum directly.
    CNumberSwitch& GetValueSwitch() { return value_; }
    CNumberNode& GetMaximum() { return maximum_; }
    CSpriteNode& GetSeparator() { return separator_; }

    // Separator, maximum, then the value.
    void Draw(CSceneContext& context) override;

private:
    CNumberSwitch value_;
    CNumberNode maximum_;
    CSpriteNode separator_;
};

} // namespace QLN
