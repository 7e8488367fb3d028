/*
 * Takes off the map the units an exchange destroyed, one unit for each call of the exit mode.
 * OnInit collects the list and resets the cursor. For each unit, Update writes the target-unit
 * variable, pushes 0 and calls the exit mode. OnResume advances the cursor on the exit mode's
 * return, then either removes the next unit or finishes.
 */
#include "battle/apply/defeat_removal_mode.h"

#include "framework/scene_manager.h"
#include "tactics/modes/mode_id.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

using Role = CBattleExchange::Role;

void AppendIfDefeated(std::vector<int>& list, const CBattleRecord& record)
{
    if (record.unit && !SLG::IsUnitAlive(*record.unit)) list.push_back(record.unit->id);
}

} // namespace

void CDefeatRemovalMode::OnInit(CSceneContext& context)
{
    CollectDefeated(dynamic_cast<SLG::CWorld&>(context));
    cursor_ = 0;
    // An empty list goes straight to StateDone, so Update never indexes an empty vector.
    SetState(defeatedUnits_.empty() ? StateDone : StateRemoveNext);
}

void CDefeatRemovalMode::CollectDefeated(SLG::CWorld& world)
{
    defeatedUnits_.clear();
    if (!world.exchange) return;
    const CBattleExchange& exchange = *world.exchange;
    // The attack's victim is the support defender when one stepped in, else the defender.
    if (exchange.records[Role::Attacker].action.destroyed) {
        AppendIfDefeated(defeatedUnits_, exchange.SupportDefenceTookPlace() ? exchange.records[Role::SupportDefender]
                                                                            : exchange.records[Role::Defender]);
    }
    // Also after the attack destroyed a support defender: the counter may
    // have destroyed the attacker in the same exchange.
    if (exchange.CounterTookPlace() && exchange.records[Role::Defender].action.destroyed)
        AppendIfDefeated(defeatedUnits_, exchange.records[Role::Attacker]);
    // The support attack always strikes the defender.
    if (exchange.SupportAttackTookPlace() && exchange.records[Role::SupportAttacker].action.destroyed)
        AppendIfDefeated(defeatedUnits_, exchange.records[Role::Defender]);
}

void CDefeatRemovalMode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateRemoveNext:
        // StateRemoveNext is set only while cursor_ is below the list's size.
        context.GetVariable(SLG::VarTargetUnit) = defeatedUnits_[cursor_];
        context.PushValue(0);
        SetState(StateWaitExit);
        // StateWaitExit does nothing in Update; the exit mode's return moves the mode on.
        GetManager()->Call(SLG::ModeExit, true);
        break;
    case StateDone:
        GetManager()->Return();
        break;
    default:
        break;
    }
}

int CDefeatRemovalMode::OnResume(int returnedType, CSceneContext& context)
{
    // A return from any other mode leaves the cursor where it is.
    if (returnedType != SLG::ModeExit) return 0;
    ++cursor_;
    SetState(cursor_ >= defeatedUnits_.size() ? StateDone : StateRemoveNext);
    return 0;
}

} // namespace QLN::Battle
