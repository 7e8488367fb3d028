/*
 * Builds a stage's states from its constant description. DefaultStageStates gives the base list.
 * SetRuleEvent and SetOwnState rewrite one id's entry through EntryOf, which appends a Hook entry
 * when the id is absent. BuildStageStates inserts a made object for each entry and then the named
 * states. It records in ownIds_ every id whose Insert succeeded, and Create logs the openings of
 * those ids. GetCustomState hands back the registered object when a number is a named state's
 * function id, and otherwise defers to CStage.
 */
#include "stages/stage_script.h"

#include "framework/log.h"
#include "stages/stage_hooks.h"
#include "tactics/modes/mode_id.h"
#include "tactics/stage/stage_log.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

std::vector<StageStateEntry> DefaultStageStates()
{
    using Kind = StageStateEntry::Kind;
    return {
        {ModeObjective, Kind::Objective},
        {ModeTurnEndCheck, Kind::TurnEndCheck},
        {ModeStageStart, Kind::StartEvent},
        {ModeStageEnd, Kind::Hook},
        {ModePhaseChange, Kind::PhaseChange},
        {ModePhaseEnd, Kind::Hook},
        {ModeBeforeBattle, Kind::Hook},
        {ModeAfterBattle, Kind::Hook},
        {ModeAfterAction, Kind::Hook},
    };
}

namespace {

StageStateEntry& EntryOf(std::vector<StageStateEntry>& states, int id)
{
    for (StageStateEntry& entry : states) {
        if (entry.id == id) return entry;
    }
    // The appended entry starts as a Hook; the calling setter then overwrites its kind.
    return states.emplace_back(id, StageStateEntry::Kind::Hook);
}

} // namespace

void SetRuleEvent(std::vector<StageStateEntry>& states, int id, const StageRuleTable& rules)
{
    StageStateEntry& entry = EntryOf(states, id);
    entry.kind = StageStateEntry::Kind::RuleEvent;
    entry.rules = &rules;
}

void SetOwnState(std::vector<StageStateEntry>& states, int id, NamedStateMaker make)
{
    StageStateEntry& entry = EntryOf(states, id);
    entry.kind = StageStateEntry::Kind::Own;
    entry.make = std::move(make);
}

void CStageScript::Create(CSmartPointer<CCompositeNode>& state, int number)
{
    CStage::Create(state, number);
    // Only ids that this script inserted successfully are logged.
    if (ownIds_.contains(number)) LogStageOpen(number);
}

void CStageScript::GetCustomState(CSmartPointer<CCompositeNode>& state, int number)
{
    for (const NamedState& named : description_.namedStates) {
        if (FindNamedStateId(named.name) != number) continue;
        // A named state whose object was never registered falls through to the base runner.
        if (CSmartPointer<CCompositeNode> registered = FindMode(number)) {
            state = registered;
            return;
        }
    }
    CStage::GetCustomState(state, number);
}

void CStageScript::BuildStageStates(CWorld& world)
{
    for (const StageStateEntry& entry : description_.states) {
        // The description's entries go in before the named states. An id enters ownIds_ only when
        // Insert reports success.
        if (Insert(entry.id, MakeState(entry), world)) ownIds_.insert(entry.id);
    }
    InsertNamedStates(world);
}

void CStageScript::InitStageFlags(CWorld& world)
{
    // The range is inclusive. A highest flag of 3 clears flags 0 to 3, and a negative one clears
    // none.
    for (int flag = 0; flag <= description_.highestFlag; ++flag) world.GetVariable(flag) = 0;
}

std::unique_ptr<CCompositeNode> CStageScript::MakeState(const StageStateEntry& entry) const
{
    using Kind = StageStateEntry::Kind;
    switch (entry.kind) {
    case Kind::Objective: return std::make_unique<CStageObjectiveWindow>(description_.texts);
    case Kind::TurnEndCheck: return std::make_unique<CTurnEndCheck>(description_.turnEnd);
    case Kind::StartEvent: return std::make_unique<CStageEvent>();
    case Kind::PhaseChange: return std::make_unique<CPhaseChangeHook>();
    case Kind::RuleEvent:
        // Only the rule event under the phase-change id passes the turn on before choosing.
        if (entry.rules != nullptr) return std::make_unique<CStageRuleEvent>(*entry.rules, entry.id == ModePhaseChange);
        break;
    case Kind::Own:
        if (entry.make) return entry.make();
        break;
    case Kind::Hook: break;
    }
    // A RuleEvent without a table, or an Own entry without a maker, gets the default hook.
    return std::make_unique<CStageHook>();
}

void CStageScript::InsertNamedStates(CWorld& world)
{
    for (const NamedState& named : description_.namedStates) {
        // The id is -1 both when no program is loaded and when the program has no such function.
        const int id = FindNamedStateId(named.name);
        if (id < 0) {
            // Registered under -1 it would answer every unknown name.
            LogLine("stage: no function " + named.name + " for its state, left out");
            continue;
        }
        if (Insert(id, named.make(), world)) ownIds_.insert(id);
    }
}

int CStageScript::FindNamedStateId(const std::string& name) const
{
    const CSmartPointer<CStageProgram>& program = GetProgram();
    return program ? program->FindFunctionId(name) : -1;
}

} // namespace QLN::SLG
