/*
 * Runs the support commands as state machines that open one sub-mode per state and move on when
 * that sub-mode returns. Update opens the mode tied to the current state through OpenModeOfState,
 * plays the effect in the effect state and returns when done. OnResume reads what the finished
 * sub-mode left on the value stack and picks the next state; FollowReturn handles the plain
 * hand-offs. Heal and supply share one sequence that sets VarWeapon first and fills the battle
 * exchange before the effect.
 */
#include "tactics/modes/support/support_sequences.h"

#include <algorithm>

#include "framework/scene_manager.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_sequence.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// Asks the effect player for the kind's animation.
void PlayEffect(CCompositeNode& mode, CSceneContext& context, int kind)
{
    // The kind is pushed before Call, so it is on the stack when the effect player is opened.
    context.PushValue(kind);
    mode.GetManager()->Call(ModeEffectPlayer, true);
}

void PushResultAndReturn(CCompositeNode& mode, CSceneContext& context, int result)
{
    context.PushValue(result);
    mode.GetManager()->Return();
}

} // namespace

void CSpiritMode::Update(CSceneContext& context)
{
    static const StateModes modes = {
        {StateList, ModeSpiritList}, {StateTarget, ModeSpiritTarget}, {StateApply, ModeSpiritApply}};
    // A state tied to a sub-mode opens that mode and ends this update.
    if (OpenModeOfState(*this, modes)) return;
    if (GetState() == StateEffect) PlayEffect(*this, context, EffectSpirit);
    // The list's -1 or the 0 pushed after the payment is the result.
    if (GetState() == StateDone) GetManager()->Return();
}

int CSpiritMode::OnResume(int returnedType, CSceneContext& context)
{
    static const StateModes states = {{ModeEffectPlayer, StateApply}};
    if (FollowReturn(*this, returnedType, states)) return 0;
    switch (returnedType) {
    case ModeSpiritList:
        // The list's -1 stays on the stack as the command's result; a 0 is popped, since the slot
        // travels in VarListSlot.
        if (context.TopValue() == -1) {
            SetState(StateDone);
        } else {
            context.PopValue();
            SetState(StateTarget);
        }
        break;
    case ModeSpiritTarget:
        // A cancelled target goes back to the list.
        SetState(context.TopValue() == -1 ? StateList : StateEffect);
        // The target step's value is popped either way; the apply step reads the target from
        // VarTargetUnit instead.
        context.PopValue();
        break;
    case ModeSpiritApply:
        // Once the payment is made, 0 is pushed as the result that StateDone leaves behind.
        context.PushValue(0);
        SetState(StateDone);
        break;
    default:
        break;
    }
    return 0;
}

void CItemMode::Update(CSceneContext& context)
{
    static const StateModes modes = {{StateList, ModeItemList}, {StateApply, ModeItemApply}};
    if (OpenModeOfState(*this, modes)) return;
    if (GetState() == StateEffect) PlayEffect(*this, context, EffectItem);
    // The 0 is pushed here rather than in OnResume, because both the used path and the cancelled
    // path end in StateDone.
    if (GetState() == StateDone) PushResultAndReturn(*this, context, 0);
}

int CItemMode::OnResume(int returnedType, CSceneContext& context)
{
    static const StateModes states = {{ModeEffectPlayer, StateApply}, {ModeItemApply, StateDone}};
    if (FollowReturn(*this, returnedType, states)) return 0;
    if (returnedType == ModeItemList) {
        // A cancelled list closes the menu all the same.
        SetState(context.TopValue() == -1 ? StateDone : StateEffect);
        // The list's value is popped in both cases, so only the 0 pushed at StateDone remains.
        context.PopValue();
    }
    return 0;
}

void CSupportActionMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // The table is built on each call rather than held static, because GetApplyMode differs
    // between heal and supply.
    const StateModes modes = {{StateRange, ModeAttackRange},
                              {StateTarget, ModeTargetSelect},
                              {StateApply, GetApplyMode()},
                              {StateExperience, ModeExperience},
                              {StateEndAction, ModeEndAction}};
    if (GetState() == StateRange) {
        const CUnit* unit = world.GetActingUnit();
        // VarWeapon is written before the range mode opens, and PrepareExchange later reads it for
        // record 0's weapon; with no acting unit it is -1.
        world.GetVariable(VarWeapon) = unit != nullptr ? GetWeaponObject(unit->status) : -1;
    }
    if (OpenModeOfState(*this, modes)) return;
    if (GetState() == StateEffect) {
        // The exchange is filled just before the effect, so the apply and experience modes that
        // follow find this command's records.
        PrepareExchange(world);
        PlayEffect(*this, context, GetEffectKind());
    }
    // The target pick's -1 or the end of action's 2 is the result.
    if (GetState() == StateDone) GetManager()->Return();
}

int CSupportActionMode::OnResume(int returnedType, CSceneContext& context)
{
    const StateModes states = {{ModeAttackRange, StateTarget},
                               {ModeEffectPlayer, StateApply},
                               {GetApplyMode(), StateExperience},
                               {ModeExperience, StateEndAction}};
    if (FollowReturn(*this, returnedType, states)) return 0;
    if (returnedType == ModeTargetSelect) {
        // A negative pick is left on the stack as the result; a target's value is popped.
        if (context.TopValue() < 0) {
            SetState(StateDone);
        } else {
            context.PopValue();
            SetState(StateEffect);
        }
    } else if (returnedType == ModeEndAction) {
        // The marked range is cleared once the action has ended, just before the sequence
        // finishes.
        dynamic_cast<CWorld&>(context).ClearAttackRange();
        SetState(StateDone);
    }
    return 0;
}

void CSupportActionMode::PrepareExchange(CWorld& world) const
{
    // Without an exchange object there is nothing to fill.
    if (!world.exchange) return;
    CBattleExchange& exchange = *world.exchange;
    exchange.Reset();
    CUnit* user = world.GetActingUnit();
    CUnit* target = world.GetUnit(world.ReadVariable(VarTargetUnit));
    exchange.attackerIsPlayer = user != nullptr && user->side == SidePlayer ? 1 : 0;
    exchange.records[CBattleExchange::Attacker].unit = CSmartPointer<CUnit>::Link(user);
    exchange.records[CBattleExchange::Attacker].action.weapon =
        CSmartPointer<CWeaponAction>::Link(world.GetWeapon(world.ReadVariable(VarWeapon)));
    exchange.records[CBattleExchange::Defender].unit = CSmartPointer<CUnit>::Link(target);
    // With a unit missing, the unit and weapon links are still set, some of them null, but outcome
    // and damage keep the values Reset gave them.
    if (user == nullptr || target == nullptr) return;
    exchange.records[CBattleExchange::Defender].reaction.outcome = OutcomeHit;
    // For heal this is negative; a level 10 healer gives -(10 * 60 + 500) = -1100, or less if the
    // target lacks less.
    exchange.records[CBattleExchange::Attacker].action.damage = GetStrikeDamage(*user, *target);
}

int CHealMode::HealAmount(const CUnit& healer, const CUnit& target)
{
    // missing is battle.hp minus current HP; for example, 3000 and 2500 give 500, so a level 10
    // healer's 1100 is capped at 500, and a target with nothing missing gets 0.
    const int missing = target.status.battle.hp - target.status.GetHp();
    return std::max(0, std::min(healer.status.level * HealPerLevel + HealBase, missing));
}

int CHealMode::GetApplyMode() const { return ModeBattleApply; }

int CSupplyMode::GetApplyMode() const { return ModeSupplyApply; }

} // namespace QLN::SLG
