// The map scene stand-in's operands and outcome.
#include "tactics/map_scene_stand_in.h"

#include "framework/scene_manager.h"

namespace QLN {

namespace {

constexpr int RestoreSuspended = -1;
constexpr int OutcomeWon = 0;
constexpr int OutcomeToTitle = -1;

} // namespace

// A -1 on top pops only that value: the stage comes from suspendedStage, or, when none is set, the
// outcome is OutcomeToTitle and stage_ keeps its value. Any other top also pops the start mode
// below it.
void CMapSceneStandIn::OnInit(CSceneContext& context)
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

void CMapSceneStandIn::Update(CSceneContext& context)
{
    // Outcome first, stage on top, the same order CMapScene leaves.
    context.PushValue(outcome_);
    context.PushValue(stage_);
    GetManager()->Return();
}

} // namespace QLN
