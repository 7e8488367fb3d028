// The save and load screen (scene 4): a hundred slots on ten pages, a detail
// panel for the slot under the mouse, and the question save-or-load for an
// occupied slot. From the title it only loads (mode 0); from the
// intermission it saves and loads (mode 1). Failures are told in a notice.
#pragma once

#include "framework/scene_manager.h"
#include "story/saves/save_load_context.h"

namespace QLN {

class CCampaign;

class CSaveLoadScene : public CScene {
public:
    enum State {
        StateIdle = 0,
        StateWaitFade = 1,
        StateCancel = 2,
        StateShowDetails = 3,
        StateSlotChosen = 4,
        StatePreviousPage = 5,
        StateNextPage = 6,
        StateChoiceAnswered = 7,
        StateChoiceOpen = 8,
        StateWaitFadeThenReturn = 9,
        StateNoticeClosed = 10,
    };
    enum Key {
        RightClickKey = 0,
        BackgroundKey = 1,
        ListFrameKey = 2,
        HeadingKey = 3,
        PagesKey = 4,
        PreviousPageKey = 5,
        NextPageKey = 6,
        DetailKey = 7,
        ChoiceKey = 8,
        NoticeKey = 9,
    };
    // What the opener pushes: the title 0, the intermission any other value.
    enum Mode { ModeLoadOnly = 0, ModeSaveAndLoad = 1 };
    static constexpr int PageCount = 10;
    static constexpr int FadeFrames = 30;

    CSaveLoadScene();

    void OnInit(CSceneContext& context) override;
    // Scans the folder again and refreshes every line and the panel.
    void Reset(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

private:
    CSaveLoadContext& Screen() { return static_cast<CSaveLoadContext&>(GetContext()); }
    int Variable(int key) { return GetContext().GetVariable(key); }
    void Build();
    // The list, the page buttons and the right-click node.
    void SetControlsActive(bool active);
    void WaitForFade(CSceneContext& context);
    void Cancel(CSceneContext& context);
    void ChooseSlot(CSceneContext& context);
    void AnswerChoice(CSceneContext& context);
    void TurnPage(int step);
    // Writes variable 1's slot and rescans; a failure is told.
    void Save();
    // Loads variable 1's slot; false when it cannot be loaded, after telling so.
    bool Load();
    // The campaign log's line of a save file written or read.
    static void LogSaveFile(const char* what, int slot, CCampaign& campaign);
    // Hides the cursor, locks the input and fades the screen and the music.
    void FadeOut(CSceneContext& context);
    void ShowNotice(const char* text);
    bool IsOccupied(int number);
};

} // namespace QLN
