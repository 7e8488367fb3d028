#include "tests/e2e/route_bot.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "database/campaign_log_values.h"
#include "database/game_database.h"
#include "framework/game_main.h"
#include "framework/scene_factory.h"
#include "framework/scene_manager.h"
#include "framework/scenes/title_scene.h"
#include "platform/fast_draw.h"
#include "platform/platform.h"
#include "story/adventure/adv_scene.h"
#include "story/hero_select_scene.h"
#include "story/intermission/intermission_main_menu.h"
#include "story/intermission/intermission_scene.h"
#include "tactics/map_scene.h"
#include "tactics/modes/mode_id.h"
#include "tactics/stage/condition_hooks.h"
#include "tactics/world/mode_stack.h"
#include "tactics/world/system_variables.h"
#include "tests/e2e/intermission_script.h"
#include "tests/e2e/node_probe.h"
#include "tests/tactics/bot/battle_bot.h"
#include "tests/tactics/bot/battle_hints.h"

namespace QLN {
namespace {

// The screen's centre, for a click anywhere: the logo has no node to find.
constexpr int CentreX = CFastDraw::Width / 2;
constexpr int CentreY = CFastDraw::Height / 2;
// Frames a screen takes before it reads clicks: the logo's fade-in and a
// little, the title's menu, the hero screen's fade-in.
constexpr int LogoReadyFrames = 95;
constexpr int TitleReadyFrames = 68;
constexpr int HeroReadyFrames = 36;
// The whole route's cap: both routes play in far fewer frames.
constexpr int RouteCapFrames = 400000;
// Between a click's pointer move and its press, and between two clicks.
constexpr int ClickGapFrames = 10;
// A click's move, press and release: the release is in the game by this
// many frames after the one the click was given at.
constexpr int ClickFrames = 3;
CGameDatabase* DatabaseOf(CGameMain& game) { return dynamic_cast<CGameDatabase*>(&game.GetGameData()); }

std::string ChapterKey(CGameMain& game)
{
    CGameDatabase* database = DatabaseOf(game);
    return database ? ScenarioKey(database->scenarios, database->campaign.summary.currentScenario) : "?";
}

// The platform owns its input source and ends with the run; the bot
// outlives it, so the platform gets this stand-in that hands on to it.
class CInputOf : public IInputSource {
public:
    explicit CInputOf(IInputSource& source) : source_(source) {}
    bool Apply(int frame, CInputLatch& latch) override { return source_.Apply(frame, latch); }
    bool TakeAnswer() override { return source_.TakeAnswer(); }

private:
    IInputSource& source_;
};

} // namespace

bool IsRouteTestSeed(uint32_t seed) { return seed >= 1 && seed <= 3; }

GameRunHooks RouteBotHooks(CRouteBot& bot)
{
    GameRunHooks hooks;
    hooks.input = std::make_unique<CInputOf>(bot);
    hooks.afterFrame = [&bot](int frame, CGameMain& game) { bot.AfterFrame(frame, game); };
    hooks.mustDraw = [&bot](int frame) { return bot.MustDraw(frame); };
    return hooks;
}

CRouteBot::CRouteBot(RouteOptions options) : options_(std::move(options))
{
    if (!options_.tourFolder.empty()) tour_ = std::make_unique<CScreenTour>(options_.tourFolder, options_.route);
}

CRouteBot::~CRouteBot() = default;

std::string CRouteBot::Recording() const { return given_; }

void CRouteBot::AfterFrame(int frame, CGameMain& game)
{
    if (frame == drawFrame_) {
        if (!options_.screenshotPath.empty()) SaveScreenshot(*game.GetScreen().GetSecondary(), options_.screenshotPath);
        game.CloseApp();
        return;
    }
    if (finished_) return;
    if (tour_) {
        const std::string screen = ScreenName(frame, game);
        tour_->AfterFrame(frame, screen, game);
        // Every frame a screen stands before its picture, as windows settle.
        if (tour_->MustDraw()) buttons_.Look(screen, game);
    }
    const CSceneManager* roots = game.GetRootScenes();
    if (roots == nullptr || roots->IsEmpty()) return;
    const int type = roots->GetCurrentType();
    const CSmartPointer<CCompositeNode> current = roots->GetCurrentScene();
    CCompositeNode* scene = current.get();
    if (scene != scene_.lock().get()) Enter(frame, type, current, game);
    if (finished_) return;
    if (frame > RouteCapFrames) {
        Fail(frame, game, "the route is not over within " + std::to_string(RouteCapFrames) + " frames");
        return;
    }
    if (type != SceneMap && frame - sceneSince_ > CapOf(type)) {
        Fail(frame, game, "no way on within " + std::to_string(CapOf(type)) + " frames");
        return;
    }
    Answer(frame, type, scene, game);
}

void CRouteBot::Enter(int frame, int type, const CSmartPointer<CCompositeNode>& scene, CGameMain& game)
{
    const bool leftBySuspend = type == SceneTitle && LeftBySuspend();
    // A map scene left for anything but its demo or the suspend ends its battle.
    if (sceneType_ == SceneMap && type != SceneBattleDemo && !leftBySuspend && battle_) {
        if (const std::string missed = MissedHints(); !missed.empty()) {
            if (options_.missedHintsFail) {
                Fail(frame, game, missed);
                return;
            }
            std::fprintf(stderr, "quelmarin-bot: route %c, %s\n", options_.route, missed.c_str());
        }
    }
    if (type == SceneTitle) {
        if (endingSeen_) {
            // Every value a scene handed on was taken.
            const CSceneContext* root = game.GetRootContext();
            if (root && root->CountValues() != 0)
                Fail(frame, game, "the title came back with " + std::to_string(root->CountValues()) + " values left on the root stack");
            else
                Finish(game);
            return;
        }
        if (chapterStarted_ && !leftBySuspend) {
            Fail(frame, game, "the chapter went back to the title");
            return;
        }
        suspended_ = suspended_ || leftBySuspend;
    }
    // Back from the save screen, or rebuilt after a load, the intermission is
    // the same one: its script goes on.
    if (type == SceneIntermission && scene.get() != intermissionScene_.lock().get()) {
        const auto visit = intermissionsSeen_++ == 0 ? Testing::CIntermissionScript::Visit::First
                                                     : Testing::CIntermissionScript::Visit::Second;
        intermission_ = std::make_unique<Testing::CIntermissionScript>(visit, *scene);
        // The tour's pictures are taken while each step's screen stands.
        if (tour_) intermission_->HoldEachStep(CScreenTour::SettleFrames + 10);
        intermissionScene_ = scene.Shared();
    }
    // Back from a battle demo the map scene is the same one: its battle goes on.
    if (type == SceneMap && scene.get() != lastMap_.lock().get()) {
        // A suspended battle goes on with what the bot did in it; any other
        // battle starts afresh.
        if (!resuming_) battle_.reset();
        resuming_ = false;
        lastMap_ = scene.Shared();
        // A new map scene (a continue too) starts its phase afresh.
        phaseTurn_ = -1;
    }
    // Route T clicks through its first script; every other one is skipped with Ctrl.
    if (type == SceneAdventure) {
        clickThrough_ = options_.route == 'T' && adventuresSeen_ == 0;
        ++adventuresSeen_;
    }
    // Back from a demo the top mode counts afresh; the phase does not, since
    // its demos are part of the side's turn.
    if (type == SceneMap) lastMode_.reset();
    // The driver and its first scene may come in one frame.
    chapterStarted_ = chapterStarted_ || type == SceneScenario || type == SceneAdventure || type == SceneMap;
    endingSeen_ = endingSeen_ || type == SceneEnding;
    scene_ = scene.Shared();
    sceneType_ = type;
    sceneSince_ = frame;
    acted_ = false;
}

bool CRouteBot::LeftBySuspend() const
{
    return battle_ && suspendAsked_ && !suspended_ &&
           std::count(battle_->suspendModes.begin(), battle_->suspendModes.end(), SLG::ModeTitleConfirm) > 0;
}

std::string CRouteBot::MissedHints() const
{
    const std::vector<std::string> missed = battle_->MissedCommands();
    if (missed.empty()) return "";
    std::string line = stageKey_ + ": hinted commands never came due:";
    for (const std::string& hint : missed) line += " " + hint + ";";
    line.pop_back();
    return line;
}

void CRouteBot::Answer(int frame, int type, CCompositeNode* scene, CGameMain& game)
{
    switch (type) {
    case SceneLogo:
        if (!acted_ && frame - sceneSince_ >= LogoReadyFrames) Click(frame, CentreX, CentreY);
        break;
    case SceneTitle: AnswerTitle(frame, *scene); break;
    case SceneHeroSelect: AnswerHeroSelect(frame, *scene); break;
    case SceneAdventure: AnswerAdventure(frame, *scene); break;
    case SceneMap:
        if (ctrlHeld_) SetCtrl(frame, false);
        if (auto* map = dynamic_cast<SLG::CMapScene*>(scene)) AnswerBattle(frame, *map, game);
        break;
    case SceneIntermission:
    case SceneSaveLoad: AnswerIntermission(frame, type, *scene, game); break;
    default:
        // The chapter driver, the battle demo and the ending play by themselves.
        break;
    }
}

void CRouteBot::AnswerTitle(int frame, CNode& title)
{
    if (acted_ || frame - sceneSince_ < TitleReadyFrames) return;
    const bool resume = suspended_ && !continued_;
    const int item = resume ? CTitleScene::ContinueKey : CTitleScene::NewGameKey;
    if (!ClickNode(frame, title, {item, CTitleScene::ItemButtonKey})) return;
    continued_ = continued_ || resume;
    resuming_ = resume;
}

void CRouteBot::AnswerHeroSelect(int frame, CNode& heroes)
{
    if (acted_ || frame - sceneSince_ < HeroReadyFrames) return;
    int okFrame = frame;
    if (options_.route == 'H') {
        if (!ClickNode(frame, heroes, {CHeroSelectScene::SecondHeroKey})) return;
        okFrame += ClickGapFrames;
    }
    if (!ClickNode(okFrame, heroes, {CHeroSelectScene::OkKey})) return;
    // The first adventure follows: on route H Ctrl is held from the frame after OK.
    if (options_.route == 'H') SetCtrl(okFrame + 2, true);
}

void CRouteBot::AnswerAdventure(int frame, CCompositeNode& scene)
{
    if (!clickThrough_) {
        if (!ctrlHeld_) SetCtrl(frame, true);
        return;
    }
    const auto* adventure = dynamic_cast<const CAdvScene*>(&scene);
    if (adventure == nullptr || frame < clickEnds_ || !adventure->IsWaitingForInput()) return;
    // The wait's click catcher takes a release anywhere and has no area of
    // its own to find: the click goes to the screen's centre.
    Click(frame, CentreX, CentreY);
    clickEnds_ = frame + ClickFrames;
}

void CRouteBot::AnswerBattle(int frame, SLG::CMapScene& map, CGameMain& game)
{
    SLG::CWorld& world = map.GetWorld();
    if (!world.GetModeStack()) return;
    if (const std::string overrun = BattleOverrun(frame, world); !overrun.empty()) {
        Fail(frame, game, overrun);
        return;
    }
    if (!battle_ && !StartBattle(frame, world, game)) return;
    const size_t before = battle_->Recording().size();
    battle_->AfterFrame(frame, world);
    given_ += battle_->Recording().substr(before);
}

std::string CRouteBot::BattleOverrun(int frame, SLG::CWorld& world)
{
    const CSmartPointer<SLG::CModeStack>& stack = world.GetModeStack();
    const CSmartPointer<CCompositeNode> mode = stack->IsEmpty() ? nullptr : stack->GetCurrentScene();
    const std::shared_ptr<CCompositeNode> last = lastMode_.lock();
    if (!mode || mode.get() != last.get()) {
        lastMode_ = mode.Shared();
        modeSince_ = frame;
    }
    const int turn = world.ReadVariable(SLG::VarTurn);
    const int side = world.ReadVariable(SLG::VarSide);
    if (turn != phaseTurn_ || side != phaseSide_) {
        phaseTurn_ = turn;
        phaseSide_ = side;
        phaseSince_ = frame;
    }
    const BattleCaps& caps = options_.battleCaps;
    if (frame - modeSince_ > caps.modeFrames)
        return "the battle's top mode stayed " + std::to_string(caps.modeFrames) + " frames";
    if (frame - phaseSince_ > caps.phaseFrames)
        return "turn " + std::to_string(turn) + " side " + std::to_string(side) + " not over within " +
               std::to_string(caps.phaseFrames) + " frames";
    if (turn > caps.turns) return "the battle is not over by turn " + std::to_string(caps.turns);
    return "";
}

// The hint file's name for the battle: its stage file's name, "t02" for
// "data1/stage/t02.xml", as "T_02".
static std::string StageKey(SLG::CWorld& world, int stage)
{
    const std::string file = SLG::CMapScene::FindBattleStepFile(world, stage);
    const size_t slash = file.find_last_of("/\\");
    std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    name = name.substr(0, name.find('.'));
    if (name.size() < 2) return name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name.substr(0, 1) + "_" + name.substr(1);
}

bool CRouteBot::StartBattle(int frame, SLG::CWorld& world, CGameMain& game)
{
    const int scenario = world.GetDatabase().campaign.summary.currentScenario;
    const int stage = world.ReadVariable(SLG::VarStage);
    if (stage == lastStage_ && scenario == lastScenario_) {
        // The chapter driver calls a lost battle again; the route never retries.
        Fail(frame, game, "the battle was lost");
        return false;
    }
    // The units come with the stage's START: the bot starts once they stand.
    if (world.GetUnits().empty()) return false;
    lastStage_ = stage;
    lastScenario_ = scenario;
    stageKey_ = StageKey(world, stage);
    std::vector<SLG::Testing::BattleHint> hints =
        hints_.For(stageKey_, options_.route == 'T' ? SLG::Testing::HintRoute::T : SLG::Testing::HintRoute::H);
    // The route suspends once, where the hints say, unless told not to.
    if (!options_.suspend || suspendAsked_)
        std::erase_if(hints, [](const SLG::Testing::BattleHint& hint) { return hint.kind == SLG::Testing::HintKind::Suspend; });
    suspendAsked_ = suspendAsked_ || std::any_of(hints.begin(), hints.end(), [](const SLG::Testing::BattleHint& hint) {
                        return hint.kind == SLG::Testing::HintKind::Suspend;
                    });
    battle_ = std::make_unique<SLG::Testing::CBattleBot>(script_, std::move(hints));
    if (tour_ && !toured_) battle_->BrowseWindowsOnce();
    toured_ = true;
    return true;
}

void CRouteBot::AnswerIntermission(int frame, int type, CNode& top, CGameMain& game)
{
    if (type == SceneIntermission && ChapterKey(game) == options_.stopAfter) {
        Finish(game);
        return;
    }
    if (!intermission_) {
        Fail(frame, game, "the save screen opened outside an intermission");
        return;
    }
    if (intermissionsSeen_ > 2) {
        Fail(frame, game, "a route has two intermissions, this is the third");
        return;
    }
    const Testing::ScriptMove move = intermission_->AfterFrame(frame, type, top, game);
    switch (move.kind) {
    case Testing::ScriptMove::Kind::LeftClick: Click(frame, move.point.x, move.point.y); break;
    case Testing::ScriptMove::Kind::RightClick: RightClick(frame); break;
    case Testing::ScriptMove::Kind::Failed: Fail(frame, game, move.failure); break;
    case Testing::ScriptMove::Kind::Done: NoteSpent(game); break;
    case Testing::ScriptMove::Kind::Wait: break;
    }
}

void CRouteBot::NoteSpent(CGameMain& game)
{
    for (const Testing::SpentTotal& total : intermission_->TakeSpent())
        spendLog_ += ChapterKey(game) + " " + total.what + (total.money ? " money=" : " points=") + std::to_string(total.value) + "\n";
}

void CRouteBot::Click(int frame, int x, int y)
{
    acted_ = true;
    Give(std::to_string(frame + 1) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(frame + 2) + " press left\n" + std::to_string(frame + ClickFrames) + " release left\n");
}

bool CRouteBot::ClickNode(int frame, CNode& from, std::initializer_list<int> path)
{
    const std::optional<Testing::ScreenPoint> point = Testing::ClickPoint(from, path);
    if (point) Click(frame, point->x, point->y);
    return point.has_value();
}

void CRouteBot::RightClick(int frame)
{
    acted_ = true;
    Give(std::to_string(frame + 1) + " tap right\n");
}

void CRouteBot::SetCtrl(int frame, bool down)
{
    ctrlHeld_ = down;
    Give(std::to_string(frame + 1) + (down ? " press ctrl\n" : " release ctrl\n"));
}

void CRouteBot::Give(const std::string& lines)
{
    std::string error;
    if (!script_.Parse(lines, error)) std::fprintf(stderr, "quelmarin-bot: %s\n", error.c_str());
    given_ += lines;
}

void CRouteBot::Fail(int frame, CGameMain& game, const std::string& what)
{
    if (finished_) return;
    finished_ = true;
    const CSceneManager* roots = game.GetRootScenes();
    int mode = -1;
    if (auto* map = roots ? dynamic_cast<SLG::CMapScene*>(roots->GetCurrentScene().get()) : nullptr)
        if (const CSmartPointer<SLG::CModeStack>& stack = map->GetWorld().GetModeStack(); stack && !stack->IsEmpty())
            mode = stack->GetCurrentType();
    failure_ = StepName(game) + ": " + what + " (frame " + std::to_string(frame) + ", root scene " +
               std::to_string(roots ? roots->GetCurrentType() : -1) + ", battle mode " + std::to_string(mode) + ")";
    // One more frame, drawn, for the screenshot.
    drawFrame_ = frame + 1;
}

void CRouteBot::Finish(CGameMain& game)
{
    finished_ = true;
    game.CloseApp();
}

std::string CRouteBot::ScreenName(int frame, CGameMain& game) const
{
    // Every battle demo is a few pictures over its run; the first one of
    // each length is shot.
    constexpr int DemoStepFrames = 90;
    const CSceneManager* roots = game.GetRootScenes();
    if (roots == nullptr || roots->IsEmpty() || roots->GetCurrentScene().get() != scene_.lock().get()) return "";
    switch (sceneType_) {
    case SceneLogo: return "logo";
    case SceneTitle: return continued_ || suspended_ ? "title-continue" : "title";
    case SceneHeroSelect: return "hero";
    case SceneAdventure: return "adventure-" + std::to_string(adventuresSeen_);
    case SceneEnding: return "ending";
    case SceneBattleDemo: return "battle-demo-" + std::to_string((frame - sceneSince_) / DemoStepFrames + 1);
    case SceneMap: {
        auto* map = dynamic_cast<SLG::CMapScene*>(roots->GetCurrentScene().get());
        const CSmartPointer<SLG::CModeStack>& stack = map ? map->GetWorld().GetModeStack() : nullptr;
        if (!stack || stack->IsEmpty()) return "";
        return MapScreenName(map->GetWorld().ReadVariable(SLG::VarSide), stack->GetCurrentType());
    }
    case SceneIntermission:
    case SceneSaveLoad:
        if (!intermission_) return "";
        return StepScreenName((sceneType_ == SceneIntermission ? "intermission" : "save") + std::to_string(intermissionsSeen_),
                              intermission_->StepsDone(), intermission_->LastStepName());
    default: return "";
    }
}

std::string CRouteBot::StepName(CGameMain& game) const
{
    // By root scene type.
    static const char* const names[] = {"loading", "logo", "title", "hero selection", "save screen", "chapter driver",
                                        "adventure", "battle", "intermission", "battle demo", "ending"};
    const bool known = sceneType_ >= 0 && sceneType_ < static_cast<int>(std::size(names));
    const std::string screen = known ? names[sceneType_] : "scene " + std::to_string(sceneType_);
    return "route " + std::string(1, options_.route) + ", " + ChapterKey(game) + ", " + screen;
}

int CRouteBot::CapOf(int type)
{
    switch (type) {
    case SceneAdventure: return 8000;
    case SceneEnding: return 12000;
    case SceneBattleDemo:
    case SceneIntermission: return 3000;
    default: return 600;
    }
}

} // namespace QLN
