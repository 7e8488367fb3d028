// The route bot's hand in the intermission and its save screen: a fixed list
// of steps per visit, each a click on a node found by its key path (or a
// right click) and what must be seen afterwards: the page or screen it
// opens, the member the character menu shows and the bean stock's free and
// total copies. A step waits until the screen takes clicks, clicks once and
// then waits for its effect; a step that does not come off within its cap
// fails the run with the difference it saw.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/node_probe.h"

namespace QLN {

class CGameMain;
class CGameDatabase;
class CIntermissionContext;
class CNode;

namespace Testing {

// What the script asks of the bot after a frame.
struct ScriptMove {
    enum class Kind { Wait, LeftClick, RightClick, Done, Failed };
    Kind kind = Kind::Wait;
    ScreenPoint point;     // LeftClick: where
    std::string failure;   // Failed: the step and what it saw
};

// A total a training page showed before its confirm, paid in money or points.
struct SpentTotal {
    std::string what;
    bool money = false;
    int64_t value = 0;
};

// What a step reads: the screen on top, the intermission below it and the
// campaign. Everything but the nodes to click is read through const
// accessors.
struct ScriptView {
    int rootType = -1;
    CNode* top = nullptr;            // the root scene on top
    CNode* intermission = nullptr;   // the intermission scene, under the save screen too
    const CIntermissionContext* party = nullptr;
    const CGameDatabase* database = nullptr;
};

class CIntermissionScript {
public:
    enum class Visit { First, Second };

    CIntermissionScript(Visit visit, CNode& intermission);

    // After frame `frame`: the root scene on top and the game.
    ScriptMove AfterFrame(int frame, int rootType, CNode& top, CGameMain& game);
    // The totals read before each confirm since the last call, in order.
    std::vector<SpentTotal> TakeSpent() { return std::exchange(spent_, {}); }
    // Every step waits `frames` after the last one's effect before it clicks,
    // so a screen tour sees each screen stand.
    void HoldEachStep(int frames) { holdFrames_ = frames; }
    // The number of steps done and the name of the last one ("" before the first).
    size_t StepsDone() const { return step_; }
    std::string LastStepName() const { return step_ == 0 ? "" : steps_[step_ - 1].name; }

private:
    // A step's path: key by key from the root scene on top; empty for a
    // right click.
    using Path = std::vector<int>;
    struct Step {
        std::string name;
        int screen;   // the root scene type it clicks on
        std::function<Path(const ScriptView&)> target;
        // Before the click: what the step's check compares with afterwards.
        std::function<void(const ScriptView&)> before;
        // After the click: "" once the effect is seen, else what differs.
        std::function<std::string(const ScriptView&)> seen;
    };
    enum class Phase { Ready, Clicked };

    void AddFirstVisit();
    void AddSecondVisit();
    // The character menu on the party position; then steps between members.
    void AddOpenMember(int position);
    void AddStepMember(const std::string& name, int direction, int position);
    void AddTab(const std::string& name, int tabKey, int page);
    void AddTrainingTab(const std::string& what, int tabKey, int page);
    // A training page's change and its confirm: the total and the remainder
    // are read before the confirm, which must take the total from the purse.
    void AddPurchase(const std::string& what, int page, Path change, bool money);
    void AddChooseSlot(int slot);
    void AddChooseBean();
    void AddEquip(int slot);
    void AddTransfer();
    void AddTakeOut(int slot);
    void AddCloseMenu();
    void AddSaveAndLoad();
    void AddNextChapter();
    // The common check of every step in the intermission: the member shown
    // and the bean stock as the script expects them.
    std::string Expected(const ScriptView& view) const;
    // The step's own difference, else the common check's.
    std::string OrExpected(const std::string& differs, const ScriptView& view) const;
    ScriptView Read(int rootType, CNode& top, CGameMain& game) const;
    bool TakesClicks(const ScriptView& view, CGameMain& game) const;

    CNode& intermission_;
    std::vector<Step> steps_;
    size_t step_ = 0;
    Phase phase_ = Phase::Ready;
    int since_ = 0;   // the frame the step or its click began
    int holdFrames_ = 0;
    bool started_ = false;
    // What the steps expect to see.
    int member_ = -1;   // the character shown; -1 outside the character menu
    int beanFree_ = 0;
    int beanTotal_ = 0;
    int64_t purseBefore_ = 0;
    int64_t totalRead_ = 0;
    std::vector<SpentTotal> spent_;
};

} // namespace Testing
} // namespace QLN
