// Mode 37: one of four fixed notices about the stage's conditions, or the
// suspend sequence's notice that the battle could not be saved, chosen by
// the code on the value stack, shown until the player clicks. A code without
// a notice shows only the frame.
#pragma once

#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CConditionNoticeMode : public CWindowMode {
public:
    enum State { StateClicked = 0, StateShowing = 1 };
    enum Key { ClickKey = 0, FrameKey = 1, TextKey = 2 };
    enum Notice {
        NoticeVictoryChanged = 0,
        NoticeDefeatChanged = 1,
        NoticeBonusChanged = 2,
        NoticeBonusEarned = 3,
        NoticeSuspendNotSaved = 4,
    };

    void Reset(CSceneContext& context) override;
    // Takes the notice code.
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
};

} // namespace QLN::SLG
