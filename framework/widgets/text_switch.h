// CTextSwitch: text labels shown one at a time by the switch's state, whose
// size is the current label's rendered text: fixed notices and the lines of
// a window picked by a variable.
#pragma once

#include "framework/draw/text_label.h"
#include "framework/widgets/state_switch.h"

namespace QLN {

class CTextSwitch : public CStateSwitchOf<CTextLabel> {
public:
    // The current label's rendered text; 0, 0 for a state without a label.
    void GetSize(int& width, int& height) override
    {
        width = height = 0;
        if (CTextLabel* label = GetCurrentChild()) {
            width = label->GetTextPlane().GetPlane()->GetWidth();
            height = label->GetTextPlane().GetPlane()->GetHeight();
        }
    }
    void GetExtent(int& width, int& height) override { GetSize(width, height); }
};

} // namespace QLN
