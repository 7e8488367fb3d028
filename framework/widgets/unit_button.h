// The button of a unit's figure on the map and in the party lists: the
// figure's sprites, a hit rectangle the figure stands on, and a switch of
// status marks (party position, level, HP bar ...) drawn over it.
#pragma once

#include "framework/draw/sprite_set.h"
#include "framework/widgets/button.h"
#include "framework/widgets/state_switch.h"

namespace QLN {

class CUnitButton : public CButton {
public:
    // The marks BuildMarks makes, by the switch state that shows them.
    enum Mark {
        MarkPartyPosition = 0,
        MarkLevel = 1,
        MarkExperience = 2,
        MarkUnused = 3,
        MarkHp = 4,
        MarkEn = 5,
        MarkSp = 6,
    };

    // A figure 31 pixels wide and 50 high standing on the position.
    CUnitButton();

    // The owner selects a mark by the switch's state and hides them all by
    // hiding the switch.
    CStateSwitch& GetMarks() { return marks_; }
    // Normal: the figure's "AFTER_LEFT"; hover and pressed: "BEFORE_LEFT".
    void SetFigureSprites(Draw::CSpriteSet& figure);

    // The figure, then the selected mark.
    void Draw(CSceneContext& context) override;
    // Fills the mark switch from the system layout.
    virtual void BuildMarks(CSceneContext& context);

protected:
    // The number of a built mark; nothing for a mark not built.
    void SetMark(int mark, int value);


private:
    CStateSwitch marks_;
};

} // namespace QLN
