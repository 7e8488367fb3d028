// The chapter driver's tests stand this in for the map scene: it takes the
// driver's operands and reports a battle outcome at once, so the campaign
// flow runs without a battle.
#pragma once

#include <deque>

#include "framework/node.h"
#include "framework/scene_manager.h"

namespace QLN {

class CMapSceneStandIn : public CNodeList {
public:
    // The outcomes of the next battles (0 won, -1 to the title, other values
    // lost); won once they are used up.
    static inline std::deque<int> outcomes;
    // The stage a restored battle was suspended in; -1: none, and a restore
    // goes back to the title.
    static inline int suspendedStage = -1;

    // A stage id on top, the start mode below; -1 alone asks to restore the
    // suspended battle.
    void OnInit(CSceneContext& context) override
    {
        const int top = context.TopValue();
        context.PopValue();
        if (top == RestoreSuspended && suspendedStage < 0) {
            outcome_ = OutcomeToTitle;
            return;
        }
        if (top == RestoreSuspended) {
            stage_ = suspendedStage;
        } else {
            stage_ = top;
            context.PopValue();
        }
        outcome_ = OutcomeWon;
        if (outcomes.empty()) return;
        outcome_ = outcomes.front();
        outcomes.pop_front();
    }

    // The outcome below the stage id, then back.
    void Update(CSceneContext& context) override
    {
        context.PushValue(outcome_);
        context.PushValue(stage_);
        GetManager()->Return();
    }

private:
    static constexpr int RestoreSuspended = -1;
    static constexpr int OutcomeWon = 0;
    static constexpr int OutcomeToTitle = -1;

    int stage_ = 0;
    int outcome_ = 0;
};

} // namespace QLN
