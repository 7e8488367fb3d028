/*
 * Runs the heal and supply effects as three steps. Reset opens the right panel with the restore
 * caption and the amount. Update plays the sound once, then waits until the sound has stopped and
 * LingerUpdates more updates have passed, then finishes. Draw paints the figure and the number.
 * Subclasses only supply Amount.
 */
#include "battle/effects/restore_effect_nodes.h"

#include "framework/sound/se_manager.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

constexpr const char* RestoreSound = "CURE";
// Updates, once the sound has stopped, before the effect ends.
constexpr int LingerUpdates = 32;

bool IsSoundPlaying(CSceneContext& context)
{
    return context.soundEffects != nullptr && context.soundEffects->IsPlaying(RestoreSound);
}

} // namespace

void CRestoreEffectNode::Reset(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    Open(world, CEffectSidePanel::CaptionRestore);
    number_.SetValue(Amount(world));
    number_.SetVisible(true);
}

void CRestoreEffectNode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StepSound:
        if (context.soundEffects != nullptr) context.soundEffects->PlayOnce(RestoreSound);
        SetState(StepLinger);
        break;
    case StepLinger:
        // While the sound plays, && skips CountTo, so only silent updates are counted; the end
        // comes on the 32nd of them.
        if (!IsSoundPlaying(context) && CountTo(LingerUpdates)) SetState(StepEnd);
        break;
    default: Finish(); break;
    }
}

void CRestoreEffectNode::Draw(CSceneContext& context)
{
    figure_.Dispatch(context);
    number_.Dispatch(context);
}

int CHealEffectNode::Amount(SLG::CWorld& world) const
{
    // The heal record's damage is negative, so negating it shows a gain: damage -150 shows 150.
    // Without an exchange the amount is 0.
    return world.exchange ? -world.exchange->records[CBattleExchange::Attacker].action.damage : 0;
}

int CSupplyEffectNode::Amount(SLG::CWorld& world) const
{
    const SLG::CUnit* target = world.GetTargetUnit();
    return target != nullptr ? target->status.battle.en - target->status.GetEn() : 0;
}

} // namespace QLN::Battle
