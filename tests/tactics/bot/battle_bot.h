// A test player for the player's phase of a running battle. After every
// frame it reads the world (the units, their cells and states, the marked
// ranges and the top mode with its shown rows) and answers as a player would,
// with the mouse and buttons of the headless input script; it never calls a
// mode. Each ready player unit in id order carries out a hinted command that
// is due, else attacks its hinted partner, else the weakest enemy it can
// reach (moving first when it must), else walks towards the nearest enemy;
// then the system menu ends the phase. Messages and notices are clicked
// through. The forecast is confirmed; when an enemy attacks, the unit
// counters with the weapon proposed, or defends when none is. What it
// pressed is kept as a script for --input.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/fast_draw.h"
#include "tests/tactics/bot/battle_hints.h"

namespace QLN {
class CCompositeNode;
class CNode;
class CInputScript;
} // namespace QLN

namespace QLN::Battle {
class CBattleForecastMode;
} // namespace QLN::Battle

namespace QLN::SLG {
class CUnit;
class CUnitMenuMode;
class CWeaponSelectMode;
class CWorld;
} // namespace QLN::SLG

namespace QLN::SLG::Testing {

// A hinted command carried out: the values read before it and after.
struct CommandReport {
    // The values' order: the user's, then the target's.
    enum Value { UserSp, UserHp, UserEn, UserItems, TargetSp, TargetHp, TargetEn, TargetItems };

    HintKind kind = HintKind::Item;
    int line = 0;
    int target = -1;
    std::vector<int> before;
    std::vector<int> after;
    // "spirit LIMERA TRUST on VESTOR: LIMERA SP 120->90 VESTOR HP 1500->2600"
    std::string text;
};

class CBattleBot {
public:
    static constexpr int ScreenWidth = CFastDraw::Width;
    static constexpr int ScreenHeight = CFastDraw::Height;

    // `hints`: the stage's rules for the route being played.
    CBattleBot(CInputScript& script, std::vector<BattleHint> hints);

    // After the frame `frame` has run: the bot's answer goes into the
    // following frames.
    void AfterFrame(int frame, CWorld& world);

    // At the next phase end the system menu's 中断 instead, "はい" to saving,
    // and `leave` as the answer to going back to the title; once.
    void SuspendOnce(bool leave);
    // In the first player phase: the first unit's 能力, then the system
    // menu's 勝利条件, 出撃キャラ and システム, each opened and closed.
    void BrowseWindowsOnce();
    // The first forecast of the player's own attacks is cancelled with a
    // right click; the bot then picks its target again.
    void CancelForecastOnce() { cancelForecastPending_ = true; }

    const std::string& Recording() const { return recording_; }
    // One line per hinted command carried out, with the effect seen.
    const std::vector<CommandReport>& Reports() const { return reports_; }
    // The hinted commands that never came due, each as "spirit OSKEL SUPPLY
    // VESTOR (line 20)": each fails the battle.
    std::vector<std::string> MissedCommands() const;

    // Presses the input script refused.
    std::vector<std::string> errors;
    // The questions and notices met from the 中断 to the title question, in order.
    std::vector<int> suspendModes;
    // The windows browsed, by mode number, in the order they opened.
    std::vector<int> windowsOpened;
    // The deepest value stack met while the player phase waited for a unit:
    // a window that leaves a value behind shows here.
    int mostValuesWhilePointing = 0;
    // How many attacks, moves and phase ends the bot chose.
    int attacks = 0;
    int moves = 0;
    int phaseEnds = 0;
    // Forecasts confirmed and cancelled.
    int forecastsConfirmed = 0;
    int forecastsCancelled = 0;

private:
    enum class Action { None, Attack, Move, Spirit, Heal, Supply, Item };
    struct Plan {
        Action action = Action::None;
        int unit = -1;
        int cell = -1;   // where to stand first; the unit's own cell when it stays
        int target = -1; // unit id
        int weapon = -1; // weapon object
        int slot = -1;   // spirit slot
        int hint = -1;   // index of the command hint carried out
    };
    // What a hinted command changed: values read before and after.
    struct Measure {
        int hint = -1;
        int unit = -1;
        int target = -1;
        std::vector<int> before;
    };

    void Answer(int frame, int type, CCompositeNode& mode, CWorld& world);
    void Point(int frame, CWorld& world);
    bool OpenSystemMenu(int frame, CWorld& world);
    bool DragViewTo(int frame, CWorld& world, int cell);
    void Command(int frame, CUnitMenuMode& menu, CWorld& world);
    void Weapon(int frame, CWeaponSelectMode& list, CWorld& world);
    void PickUnitCell(int frame, CWorld& world, int unitId, bool countAttack);
    void Destination(int frame, CWorld& world);
    void ListRow(int frame, CCompositeNode& list, int row);
    void SystemMenu(int frame, CCompositeNode& menu);
    void Forecast(int frame, Battle::CBattleForecastMode& forecast, CWorld& world);
    void AnswerQuestion(int frame, int type, CCompositeNode& dialog);
    void NoteSuspendMode(int type);
    void NoteWindow(int type);

    // The rules, for one ready unit.
    Plan MakePlan(CWorld& world, const CUnit& unit);
    Plan HintedCommand(CWorld& world, const CUnit& unit);
    Plan CommandOfHint(CWorld& world, const CUnit& unit, int index);
    Plan AttackOn(CWorld& world, const CUnit& unit, const CUnit& target);
    Plan WeakestReachable(CWorld& world, const CUnit& unit);
    Plan Approach(CWorld& world, const CUnit& unit, const CUnit& goal);
    // A careful unit low on HP: a move away from the enemies.
    Plan KeepAway(CWorld& world, const CUnit& unit);
    bool MayAttack(CWorld& world, const CUnit& unit, const CUnit& target) const;
    bool Holds(CWorld& world, const CUnit& unit) const;
    bool Careful() const;
    // Next to a target another unit must finish while that finisher finds
    // every cell beside it taken: the unit stands in its way.
    bool BlocksFinisher(CWorld& world, const CUnit& unit);
    bool HemmedIn(CWorld& world, const CUnit& finisher, const CUnit& target) const;
    // The enemy the rules walk towards: a "first" target on the map, else the nearest.
    const CUnit* Goal(CWorld& world, const CUnit& unit) const;
    // The allies whose HP is not full, other than `excluded`, the lowest
    // share of HP first (then by id).
    static std::vector<const CUnit*> HurtAllies(CWorld& world, int excluded);

    void StartMeasure(CWorld& world, const Plan& plan);
    // True when the command was carried out: its report is written.
    bool FinishMeasure(CWorld& world);
    std::vector<int> Read(CWorld& world, const Measure& measure) const;
    std::string UnitName(CWorld& world, int unitId) const;
    bool SuspendDue(CWorld& world) const;

    // Clicks the node at `path` from `from` where the node probe says a
    // click lands; false, and nothing given, while it is missing or cannot
    // be clicked.
    bool ClickNode(int frame, CNode& from, std::initializer_list<int> path);
    // For a window that closes on a click anywhere.
    void ClickAnywhere(int frame);
    bool ClickCell(int frame, CWorld& world, int cell);
    void LeftClick(int frame, int x, int y);
    void RightClick(int frame);
    void Play(const std::string& lines);

    CInputScript& script_;
    std::vector<BattleHint> hints_;
    std::vector<bool> done_;
    std::vector<CommandReport> reports_;
    std::string recording_;
    Plan plan_;
    Measure measure_;
    int busyUntil_ = 0;
    int aimCell_ = -1;   // the cell the pointer rests on, -1 when none
    int aimPoint_ = 0;   // its offset tried
    int dragCell_ = -1;  // the cell the view was last dragged to, this turn
    int turn_ = -1;
    int actionsThisTurn_ = 0;
    bool suspendPending_ = false;
    bool suspendAtPhaseEnd_ = false;
    bool suspending_ = false;
    bool leaveForTitle_ = false;
    bool cancelForecastPending_ = false;
    bool abilityPending_ = false;
    std::vector<int> browsePending_;
    std::set<int> givenUp_;
    // Hinted commands tried this turn, so one that fails is not tried again at once.
    std::set<int> hintsTried_;
    // (unit, cell) and the command already tried from there.
    std::set<std::pair<std::pair<int, int>, int>> tried_;
};

} // namespace QLN::SLG::Testing
