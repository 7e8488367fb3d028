// The system menu's 中断: mode 42 glides the pointer to the questions, asks
// whether to save the battle (mode 43), tells the player when the save
// failed, then asks whether to leave for the title (mode 44). Leaving ends
// the battle through the map scene; staying returns to the system menu.
#pragma once

#include "framework/draw/text_label.h"
#include "framework/windows/yes_no_dialog.h"
#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CSuspendMode : public CWindowMode {
public:
    enum State {
        StateIdle = 0,
        StateGlide = 1,
        StateAskSave = 2,
        StateAskTitle = 3,
        StateBack = 4,
        StateSaveFailed = 5,
    };
    static constexpr int DialogX = 265;
    static constexpr int DialogY = 200;
    static constexpr int GlideFrames = 3;

    void OnInit(CSceneContext& context) override { SetState(StateGlide); }
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    void TakeSaveAnswer(CSceneContext& context);
    void TakeTitleAnswer(CSceneContext& context);
};

// The two questions: yes leaves 1, no or a right click 0.
class CConfirmMode : public CYesNoDialog {
public:
    void OnInit(CSceneContext& context) override;

protected:
    // The dialog at the questions' place with its question under key 2.
    CTextLabel& BuildQuestion(CSceneContext& context, int x, int y, int size);
    void OnYes(CSceneContext& context) override { Reply(context, 1); }
    void OnNo(CSceneContext& context) override { Reply(context, 0); }

private:
    void Reply(CSceneContext& context, int answer);
};

class CSaveConfirmMode : public CConfirmMode {
public:
    void Reset(CSceneContext& context) override;
};

class CTitleConfirmMode : public CConfirmMode {
public:
    void Reset(CSceneContext& context) override;
};

} // namespace QLN::SLG
