// The character menu, opened over the main menu by a click on a figure: the
// selected member's summary and battle values, ◀ and ▶ to step through the
// party, and the status, training and item pages behind three tabs. Made
// once per intermission; the page last chosen stays chosen.
#pragma once

#include "framework/node.h"
#include "framework/widgets/state_switch.h"

namespace QLN {

class CIntermissionSubMenu : public CNodeList {
public:
    enum State {
        StateIdle = 0,
        StateClose = 1,
        StatePrevious = 2,
        StateNext = 3,
        StateShowStatus = 4,
        StateShowTraining = 5,
        StateShowItems = 6,
    };
    enum Key {
        RightClickKey = 0,
        SummaryKey = 1,
        BattleStatusKey = 2,
        PreviousKey = 3,
        NextKey = 4,
        PagesKey = 6,
        StatusTabKey = 7,
        TrainingTabKey = 9,
        ItemsTabKey = 11,
    };
    enum Page { PageStatus = 0, PageTraining = 1, PageItems = 2 };

    void OnInit(CSceneContext& context) override;
    // Closes at once while no member is selected; otherwise re-reads every
    // child for the selected member and puts the party cursor on it.
    void Reset(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    CStateSwitch& GetPages() { return *pages_; }
    // The page, the pressed look of its tab, and who takes the right click.
    // Another page's purchase or item may have changed the member since a
    // page was filled: a page newly shown reads the member again.
    void ShowPage(int page, CSceneContext& context);

private:
    void AddPages(CSceneContext& context);
    // One place back (-1) or forward (+1) in the party list, wrapping.
    void Step(int direction, CSceneContext& context);

    CStateSwitch* pages_ = nullptr;   // owned as the child under PagesKey
};

} // namespace QLN
