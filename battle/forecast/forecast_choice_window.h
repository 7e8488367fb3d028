// CForecastChoiceWindow: the battle forecast's buttons: confirm, cancel by a
// right click in the player's own phase, the battle-animation switch and,
// when the player's unit is attacked, its reaction (counter, evade, defend).
// Clicks become the forecast mode's sub-state.
#pragma once

#include "framework/node.h"

namespace QLN::Battle {

class CForecastChoiceWindow : public CNodeList {
public:
    enum Key {
        CancelKey = 0,
        ConfirmKey = 1,
        FrameKey = 2,
        AnimationKey = 3,
        CounterKey = 4,
        EvadeKey = 5,
        DefendKey = 6,
    };
    // What the children write into the window's state.
    enum Click {
        NoClick = 0,
        ClickCancel = 1,
        ClickConfirm = 2,
        ClickAnimationOff = 3,
        ClickAnimationOn = 4,
        ClickCounter = 5,
        ClickEvade = 6,
        ClickDefend = 7,
    };
    // The animation switch's keys.
    enum AnimationKeyState { AnimationOffShown = 0, AnimationOnShown = 1 };

    void OnInit(CSceneContext& context) override;
    // For the opening forecast: the switch by the battle-animation variable,
    // the reaction buttons only when the player's unit is attacked (enabled
    // unless the defender is stunned), none selected; cancel only in the
    // player's own phase.
    void Reset(CSceneContext& context) override;
    // Acts on the last click, then clears it.
    void Update(CSceneContext& context) override;

    // Shows the reaction button under the key chosen; -1 releases the choice.
    void SelectReaction(int key);
    int GetSelectedReaction() const { return selectedReaction_; }

private:
    int selectedReaction_ = -1;
};

} // namespace QLN::Battle
