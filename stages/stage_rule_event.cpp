/*
 * Runs a stage's conditional events from a rule table. OnInit optionally passes the turn on and
 * then picks a rule. The picked rule index becomes the sub-state, and Update runs that rule's
 * event by name. On resume, a retry event makes the rules be tried again, while any other result
 * ends the event. DoesTermHold turns each term kind into one condition-hook query. A rule fires
 * only while its once-flag is 0, and choosing it sets that flag.
 */
#include "stages/stage_rule_event.h"

#include <algorithm>

#include "tactics/stage/advance_phase.h"

namespace QLN::SLG {

bool DoesTermHold(const ConditionTerm& term, CWorld& world)
{
    using Kind = ConditionTerm::Kind;
    switch (term.kind) {
    case Kind::TurnOfSide: return IsTurnOfSide(term.number, term.side, world);
    case Kind::SideTurn: return IsSideTurn(term.side, world);
    case Kind::FlagSet: return GetVariable(term.number, world) != 0;
    case Kind::FlagClear: return GetVariable(term.number, world) == 0;
    case Kind::NamedUnitInBattle: return IsNamedUnitInBattle(term.name, world);
    case Kind::NamedUnitsInBattle: return AreNamedUnitsInBattle(term.name, term.otherName, world);
    case Kind::UnitHpAtMost: return IsUnitHpAtMost(term.name, term.number, world);
    case Kind::UnitExists: return world.GetUnitByName(term.name) != nullptr;
    }
    // Reached only for a kind value outside the enum, which never holds.
    return false;
}

void CStageRuleEvent::OnInit(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    // The turn passes first, so that turn terms in ChooseRule see the new side and turn.
    if (advancesPhase_) AdvancePhase(world);
    ChooseRule(world);
}

void CStageRuleEvent::Update(CSceneContext& context)
{
    const int subState = GetState();
    // Both SubStateNothing (-1) and SubStateDone (-2) fall here and return.
    if (subState < 0 || subState >= static_cast<int>(table_.rules.size())) {
        GetManager()->Return();
        return;
    }
    CallEvent(table_.rules[static_cast<std::size_t>(subState)].eventName, ToWorld(context));
}

int CStageRuleEvent::OnResume(int returnedType, CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    // Rules that already fired have their flags set, so a retry moves on to the next rule that
    // holds or to "nothing".
    if (IsRetryEvent(returnedType, world)) {
        ChooseRule(world);
    } else {
        SetState(SubStateDone);
    }
    return 0;
}

void CStageRuleEvent::ChooseRule(CWorld& world)
{
    for (std::size_t index = 0; index < table_.rules.size(); ++index) {
        const StageRule& rule = table_.rules[index];
        if (!DoesRuleHold(rule, world)) continue;
        // The flag is set before the event runs, so neither a retry nor a later opening picks this
        // rule again while it stays nonzero.
        SetVariable(1, rule.onceFlag, world);
        if (!rule.withdrawName.empty()) WithdrawUnit(rule.withdrawName, world);
        SetState(static_cast<int>(index));
        return;
    }
    SetState(SubStateNothing);
}

bool CStageRuleEvent::DoesRuleHold(const StageRule& rule, CWorld& world) const
{
    // The once-flag is tested before any term. std::all_of on no terms is true, so a rule without
    // terms holds whenever its flag is 0.
    if (GetVariable(rule.onceFlag, world) != 0) return false;
    return std::all_of(rule.terms.begin(), rule.terms.end(),
                       [&world](const ConditionTerm& term) { return DoesTermHold(term, world); });
}

bool CStageRuleEvent::IsRetryEvent(int returnedType, CWorld& world) const
{
    // A negative returned type matches no retry event.
    if (returnedType < 0) return false;
    return std::any_of(table_.retryEvents.begin(), table_.retryEvents.end(),
                       [&](const std::string& name) { return FindEventId(name, world) == returnedType; });
}

} // namespace QLN::SLG
