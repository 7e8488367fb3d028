// The intermission's main menu: the party list, the selected member's
// summary, the kill count and the buttons データ, 次の話へ and タイトルへ
// (検　索 is drawn but never pressed).
#pragma once

#include "framework/node.h"

namespace QLN {

class CIntermissionScene;

class CIntermissionMainMenu : public CNodeList {
public:
    // Written by the party list and the buttons.
    enum State {
        StateIdle = 0,
        StateMemberPointed = 1,
        StateMemberClicked = 2,
        StateNextChapter = 3,
        StateSearch = 4,
        StateData = 5,
        StateTitle = 6,
    };
    enum Key {
        PartyListKey = 0,
        SummaryKey = 1,
        SearchButtonKey = 2,
        SearchLabelKey = 3,
        DataButtonKey = 4,
        DataLabelKey = 5,
        NextButtonKey = 6,
        NextLabelKey = 7,
        KillCountKey = 8,
        TitleButtonKey = 9,
        TitleLabelKey = 10,
    };
    // What the menu leaves on the stack for the intermission to hand on.
    enum Result { ResultTitle = 0, ResultNextChapter = 1 };

    void OnInit(CSceneContext& context) override;
    void Reset(CSceneContext& context) override;
    void Dispatch(CSceneContext& context) override { DispatchChildrenFirst(context); }
    void Update(CSceneContext& context) override;
    // Back from the character menu: only the summary is read again, for what
    // the member bought there.
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    void Leave(int result, CSceneContext& context);
    // The intermission scene this menu hangs from; null outside one.
    CIntermissionScene* Scene() const;
};

} // namespace QLN
