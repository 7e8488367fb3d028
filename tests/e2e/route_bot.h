// The end-to-end bot: an input source that plays a hero's route through the
// game's own input. After every frame it reads the game (the root scene, the
// battle's world, the campaign) and queues at most a pointer move and a
// button edge for the frames that follow, one small state machine per
// screen; battles go to the battle bot. Every step has a frame cap: a step
// that overruns it ends the run with one line and a screenshot.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/game_run.h"
#include "platform/input_script.h"
#include "platform/input_source.h"
#include "platform/smart_pointer.h"
#include "tests/e2e/button_audit.h"
#include "tests/e2e/intermission_script.h"
#include "tests/e2e/screen_tour.h"
#include "tests/tactics/bot/battle_hints.h"

namespace QLN {

class CGameMain;
class CCompositeNode;
class CNode;

namespace SLG {
class CMapScene;
class CWorld;
namespace Testing {
class CBattleBot;
}
} // namespace SLG

// A battle is long (every exchange shows its demo, every forecast waits for
// its confirm), so it is not capped as one screen but by what moves on: a top
// mode lasting `modeFrames` is a stuck bot or window, a side's turn lasting
// `phaseFrames` a bot going round in circles, and a battle still going after
// turn `turns` one the bot cannot win.
struct BattleCaps {
    int modeFrames = 3000;
    int phaseFrames = 30000;
    int turns = 40;
};

struct RouteOptions {
    char route = 'T';            // 'T': the first hero, 'H': the second
    std::string stopAfter;       // a scenario key: done when its intermission opens
    bool suspend = true;         // route T suspends its first battle and continues it
    std::string screenshotPath;  // where a stuck run draws its last frame
    BattleCaps battleCaps;       // lowered only by the tests of the caps themselves
    // Not empty: a screen tour into this folder, and the first battle
    // browses the system menu's windows for it.
    std::string tourFolder;
    // A battle won with a hinted command that never came due fails the run;
    // else the bot prints the stage and the hints and plays on.
    bool missedHintsFail = true;
};

// The seeds the route tests play (tests/e2e): the hints are written for
// their luck, so there a hint that never came due is a fault.
bool IsRouteTestSeed(uint32_t seed);

class CRouteBot : public IInputSource {
public:
    explicit CRouteBot(RouteOptions options);
    ~CRouteBot() override;

    bool Apply(int frame, CInputLatch& latch) override { return script_.Apply(frame, latch); }
    bool TakeAnswer() override { return script_.TakeAnswer(); }

    // After frame `frame` has run: reads the game and answers.
    void AfterFrame(int frame, CGameMain& game);
    // Whether frame `frame` must be drawn (the stuck run's screenshot).
    bool MustDraw(int frame) const { return frame == drawFrame_ || (tour_ && tour_->MustDraw()); }
    // The tour's pictures written; null without a tour.
    const CScreenTour* Tour() const { return tour_.get(); }
    // The buttons the tour saw drawn away from where they answer.
    const Testing::CButtonAudit& Buttons() const { return buttons_; }

    // 0 when the route reached its end, else 1 (after Failure() was set).
    int ExitCode() const { return finished_ && failure_.empty() ? 0 : 1; }
    const std::string& Failure() const { return failure_; }
    // Every event given, in the --input format.
    std::string Recording() const;
    // A line per training total the intermissions read before a confirm:
    // `<chapter> <what> money=<total>` or `points=<total>`.
    const std::string& SpendLog() const { return spendLog_; }

private:
    void Enter(int frame, int type, const CSmartPointer<CCompositeNode>& scene, CGameMain& game);
    void Answer(int frame, int type, CCompositeNode* scene, CGameMain& game);
    void AnswerTitle(int frame, CNode& title);
    void AnswerHeroSelect(int frame, CNode& heroes);
    // Ctrl held, or on the script the route clicks through, a click at
    // every wait for input.
    void AnswerAdventure(int frame, CCompositeNode& scene);
    void AnswerBattle(int frame, SLG::CMapScene& map, CGameMain& game);
    // The battle's own caps: a top mode that does not change, a phase that
    // does not end, a battle that goes on for too many turns. "" while none is over.
    std::string BattleOverrun(int frame, SLG::CWorld& world);
    // Starts the battle bot once the units stand; false while they do not,
    // or when the battle is one the route lost.
    bool StartBattle(int frame, SLG::CWorld& world, CGameMain& game);
    // The intermission and the save screen over it, by the visit's script.
    void AnswerIntermission(int frame, int type, CNode& top, CGameMain& game);
    void NoteSpent(CGameMain& game);
    void Click(int frame, int x, int y);
    void RightClick(int frame);
    // Clicks the node at `path` from `from`; false, and nothing given, while
    // it is missing or cannot be clicked.
    bool ClickNode(int frame, CNode& from, std::initializer_list<int> path);
    void SetCtrl(int frame, bool down);
    void Give(const std::string& lines);
    void Fail(int frame, CGameMain& game, const std::string& what);
    void Finish(CGameMain& game);
    // The route's title after the suspend's title question, not a fault.
    bool LeftBySuspend() const;
    // One line naming the stage and its hinted commands that never came due;
    // empty when all did.
    std::string MissedHints() const;
    static int CapOf(int type);
    std::string StepName(CGameMain& game) const;
    // The tour's name of what the frame shows; "" for nothing to shoot.
    std::string ScreenName(int frame, CGameMain& game) const;

    RouteOptions options_;
    CInputScript script_;
    std::string given_;
    std::unique_ptr<SLG::Testing::CBattleBot> battle_;
    std::unique_ptr<Testing::CIntermissionScript> intermission_;
    std::weak_ptr<CCompositeNode> intermissionScene_;   // the one the script plays
    int intermissionsSeen_ = 0;
    std::string spendLog_;
    SLG::Testing::HintFile hints_ = SLG::Testing::ReadHintFile().file;   // read once, for every battle
    // Held weakly and compared alive: a new scene may take a freed one's address.
    std::weak_ptr<CCompositeNode> scene_;   // the root scene being answered
    int sceneType_ = -1;
    int sceneSince_ = 0;
    bool acted_ = false;   // the screen's one action is given
    bool ctrlHeld_ = false;
    int adventuresSeen_ = 0;
    bool clickThrough_ = false;   // the adventure being played is clicked through
    int clickEnds_ = 0;           // the frame the last click's release is in
    bool suspendAsked_ = false;
    bool suspended_ = false;
    bool continued_ = false;
    bool resuming_ = false;   // コンティニュー clicked: the next battle is the suspended one
    std::weak_ptr<CCompositeNode> lastMap_;   // the map scene the battle bot plays
    // Where the battle was last seen moving on: its top mode, and its phase.
    std::weak_ptr<CCompositeNode> lastMode_;
    int modeSince_ = 0;
    int phaseTurn_ = -1;
    int phaseSide_ = -1;
    int phaseSince_ = 0;
    int lastStage_ = -1;      // the last battle begun: a lost one comes again
    int lastScenario_ = -1;
    std::string stageKey_;    // the hint file's name for the battle being played
    bool endingSeen_ = false;
    bool chapterStarted_ = false;   // the chapter driver ran: the title means a fault now
    bool finished_ = false;
    bool toured_ = false;   // the tour's browse through the windows was asked
    int drawFrame_ = -1;
    std::string failure_;
    std::unique_ptr<CScreenTour> tour_;
    Testing::CButtonAudit buttons_;
};

// The game run's hooks that make `bot` the player: its input, and its look
// at the game after every frame. The bot must outlive the run.
GameRunHooks RouteBotHooks(CRouteBot& bot);

} // namespace QLN
