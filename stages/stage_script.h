// CStageScript: the common base of the stage-script classes. Everything
// that makes one stage type differ from another is its constant
// description: the highest stage flag, the three objective texts, the
// end-of-turn rule, what each hook id holds and the named states that
// replace stage functions. The classes of the stage types hold only that.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "stages/stage_objective_window.h"
#include "stages/stage_rule_event.h"
#include "stages/turn_end_check.h"
#include "tactics/stage/stage.h"

namespace QLN::SLG {

using NamedStateMaker = std::function<std::unique_ptr<CCompositeNode>()>;

// What the stage keeps under one id.
struct StageStateEntry {
    // Own: a state of the stage's own, such as a boss's defeat sequence.
    enum class Kind { Objective, TurnEndCheck, StartEvent, Hook, PhaseChange, RuleEvent, Own };

    StageStateEntry(int id, Kind kind, const StageRuleTable* rules = nullptr) : id(id), kind(kind), rules(rules) {}

    int id = 0;
    Kind kind = Kind::Hook;
    const StageRuleTable* rules = nullptr;   // RuleEvent only
    NamedStateMaker make;                    // Own only
};

// A state that a stage function's name stands for: the stage file declares
// the function, and its calls get this state instead of its commands.
struct NamedState {
    std::string name;
    NamedStateMaker make;
};

struct StageDescription {
    int highestFlag = 0;
    ObjectiveTexts texts;
    TurnEndDescription turnEnd;
    // In registration order; the first entry of an id is the one kept.
    std::vector<StageStateEntry> states;
    std::vector<NamedState> namedStates;
};

// The states every stage holds until its own rules come, in the order
// 35, 36, 65, 66, 67, 68, 70, 71, 69: the objective window, the check, the
// start event, the default phase change under 67 and the default hook
// under the other hook ids.
std::vector<StageStateEntry> DefaultStageStates();
// The entry of the id becomes the rule event of the table, in its place.
void SetRuleEvent(std::vector<StageStateEntry>& states, int id, const StageRuleTable& rules);
// The entry of the id becomes the stage's own state, in its place.
void SetOwnState(std::vector<StageStateEntry>& states, int id, NamedStateMaker make);

class CStageScript : public CStage {
public:
    explicit CStageScript(const StageDescription& description) : description_(description) {}

    // Logs the openings of the stage's own states.
    void Create(CSmartPointer<CCompositeNode>& state, int number) override;
    // A named state's registered object when the number is its name's id;
    // otherwise a new runner over the function.
    void GetCustomState(CSmartPointer<CCompositeNode>& state, int number) override;
    void BuildStageStates(CWorld& world) override;
    // Flags 0 to the highest flag := 0; only at a fresh battle start.
    void InitStageFlags(CWorld& world) override;

    const StageDescription& GetDescription() const { return description_; }

private:
    std::unique_ptr<CCompositeNode> MakeState(const StageStateEntry& entry) const;
    void InsertNamedStates(CWorld& world);
    // The named state's id in the stage program; -1 when the name is not there.
    int FindNamedStateId(const std::string& name) const;

    const StageDescription& description_;
    std::set<int> ownIds_;
};

} // namespace QLN::SLG
