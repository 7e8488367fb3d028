// Mode 35's shared part: the objective window's frame with the chapter's
// number and title and three condition rows (victory, defeat, bonus) that
// each stage fills with its own texts, its opening, which picks each row's
// line by its variable, and its close on a left click.
#pragma once

#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CObjectiveWindow : public CWindowMode {
public:
    enum State { StateOpen = 0, StateClicked = 1 };
    enum Key { ClickKey = 0, FrameKey = 1, ChapterKey = 2, TitleKey = 3, VictoryKey = 4, DefeatKey = 5, BonusKey = 6 };
    // The bonus row's own lines, beside the stage's text under 0.
    enum BonusLine { BonusTaken = -1, BonusHidden = -2 };

    // The frame and the empty rows; the stage's Reset calls it first.
    void BuildFrame(CSceneContext& context);
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
};

} // namespace QLN::SLG
