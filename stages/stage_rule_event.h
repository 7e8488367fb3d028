// CStageRuleEvent: the conditional stage event behind the stage versions of
// the hooks. At each opening it tries its rules in order; the first whose
// terms all hold and whose once-flag is still 0 sets that flag, takes its
// immediate action and has its event run by name. Stages differ only in
// their rule tables.
#pragma once

#include <string>
#include <vector>

#include "tactics/stage/condition_hooks.h"

namespace QLN::SLG {

// One condition of a rule; which fields count depends on the kind.
struct ConditionTerm {
    enum class Kind {
        TurnOfSide,            // number: turn, side
        SideTurn,              // side
        FlagSet,               // number: flag
        FlagClear,             // number: flag
        NamedUnitInBattle,     // name
        NamedUnitsInBattle,    // name, otherName
        UnitHpAtMost,          // name, number: percent
        UnitExists,            // name
    };
    Kind kind = Kind::SideTurn;
    int number = 0;
    int side = 0;
    std::string name;
    std::string otherName;
};

// The terms as rule tables write them.
inline ConditionTerm TermTurnOfSide(int turn, int side) { return {ConditionTerm::Kind::TurnOfSide, turn, side, {}, {}}; }
inline ConditionTerm TermSideTurn(int side) { return {ConditionTerm::Kind::SideTurn, 0, side, {}, {}}; }
inline ConditionTerm TermFlagSet(int flag) { return {ConditionTerm::Kind::FlagSet, flag, 0, {}, {}}; }
inline ConditionTerm TermFlagClear(int flag) { return {ConditionTerm::Kind::FlagClear, flag, 0, {}, {}}; }
inline ConditionTerm TermNamedUnitInBattle(std::string name)
{
    return {ConditionTerm::Kind::NamedUnitInBattle, 0, 0, std::move(name), {}};
}
inline ConditionTerm TermNamedUnitsInBattle(std::string name, std::string otherName)
{
    return {ConditionTerm::Kind::NamedUnitsInBattle, 0, 0, std::move(name), std::move(otherName)};
}
inline ConditionTerm TermUnitHpAtMost(std::string name, int percent)
{
    return {ConditionTerm::Kind::UnitHpAtMost, percent, 0, std::move(name), {}};
}
inline ConditionTerm TermUnitExists(std::string name) { return {ConditionTerm::Kind::UnitExists, 0, 0, std::move(name), {}}; }

struct StageRule {
    std::vector<ConditionTerm> terms;
    int onceFlag = 0;
    std::string withdrawName;   // the immediate action: withdraw this unit; empty for none
    std::string eventName;
};

struct StageRuleTable {
    std::vector<StageRule> rules;
    // Events after which the rules are tried again in the same opening.
    std::vector<std::string> retryEvents;
};

bool DoesTermHold(const ConditionTerm& term, CWorld& world);

class CStageRuleEvent : public CMode {
public:
    // Beyond the rule indexes.
    enum SubState : int { SubStateNothing = -1, SubStateDone = -2 };

    // As the phase change (id 67) the event first passes the turn on, once
    // per opening, so its turn tests see the new side and turn.
    CStageRuleEvent(const StageRuleTable& table, bool advancesPhase) : table_(table), advancesPhase_(advancesPhase) {}

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

private:
    // Sets the sub-state to the first rule that holds, or to "nothing".
    void ChooseRule(CWorld& world);
    bool DoesRuleHold(const StageRule& rule, CWorld& world) const;
    bool IsRetryEvent(int returnedType, CWorld& world) const;

    const StageRuleTable& table_;
    bool advancesPhase_;
};

} // namespace QLN::SLG
