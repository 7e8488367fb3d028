// A value over its maximum with a bar whose length shows their ratio, and
// the value's digits turning to the warning face below about a tenth.
#pragma once

#include "framework/draw/number_node.h"
#include "framework/draw/sprite_node.h"
#include "framework/widgets/state_switch.h"

namespace QLN {

class CGauge : public CNode {
public:
    enum State { StateIdle = 0, StateRecompute = 1 };
    using enum CNumberSwitch::Face;
    // A ratio of this or less (of 256) shows the warning face.
    static constexpr int WarningRatio = 25;

    CGauge();

    // Set the maximum first: changing it alone does not recompute the bar.
    void SetValue(int value);
    int GetValue() const { return value_.GetValue(); }

    // The owner adds the faces (FaceNormal, FaceWarning) to the value switch.
    CNumberSwitch& GetValueSwitch() { return value_; }
    CNumberNode& GetMaximum() { return maximum_; }
    CSpriteNode& GetSeparator() { return separator_; }
    CSizeSpriteNode& GetBar() { return bar_; }
    // False keeps the bar's right end in place while it shrinks.
    void SetLeftAnchored(bool leftAnchored) { leftAnchored_ = leftAnchored; }

    void Update(CSceneContext& context) override;
    // Bar, separator, maximum, then the value.
    void Draw(CSceneContext& context) override;

    // Scales the bar to value / maximum and picks the face.
    void Recompute();

private:
    CNumberSwitch value_;
    CNumberNode maximum_;
    CSpriteNode separator_;
    CSizeSpriteNode bar_;
    bool leftAnchored_ = true;
};

} // namespace QLN
