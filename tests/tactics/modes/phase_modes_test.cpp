// The phase controller, the player's phase and the computer's phase on the
// demo's field map, driven by scripted input through the real input node,
// with the test stage's hooks and verdict and the exchange's stand-ins. The
// value stack is checked on every frame: empty while the player points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/movie/symbol_record.h"
#include "tactics/modes/ai_phase_mode.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/phase_mode.h"
#include "tactics/modes/player_phase_mode.h"
#include "tactics/world/battle_exchange.h"
#include "tests/tactics/modes/field_battle.h"
#include "tests/tactics/stage/exchange_doubles.h"

namespace QLN::SLG {
namespace {

using Testing::CScriptedAnswerMode;
using Testing::FieldBattle;

constexpr int Hero = 0;
constexpr int Ally = 1;
constexpr int Soldier = 10;
constexpr int HeroCell = 78;
constexpr int AllyCell = 56;
constexpr int SoldierCell = 45;
constexpr int EmptyCell = 70;
constexpr int BannerFrames = 5;
// The side drivers of the AI tests go under a number no mode uses.
constexpr int AiDriver = 46;

// Pops the notice's code and returns, counting its openings.
class CNoticeStandIn : public CCompositeNode {
public:
    void Update(CSceneContext& context) override
    {
        ++openings;
        codes.push_back(context.TopValue());
        context.PopValue();
        GetManager()->Return();
    }
    int openings = 0;
    std::vector<int> codes;
};

// Runs its step at its first update, then returns.
class CStepStandIn : public CCompositeNode {
public:
    explicit CStepStandIn(std::function<void(CWorld&)> step) : step_(std::move(step)) {}
    void Update(CSceneContext& context) override
    {
        step_(dynamic_cast<CWorld&>(context));
        GetManager()->Return();
    }

private:
    std::function<void(CWorld&)> step_;
};

// The four banners as clips that play a few frames and end.
void AddBannerClips(CWorld& world)
{
    CSymbolLibrary& effects = world.GetEffects();
    int id = 100;
    for (const char* name : {"PLAYER_PHASE", "ENEMY_PHASE", "MAP_CLEAR", "GAME_OVER"}) {
        CKeyframeRecord shown;
        shown.duration = BannerFrames;
        CKeyframeRecord end;
        end.nodeKind = NodeKindEnd;
        auto clip = std::make_unique<CMovieClipRecord>();
        clip->layers.push_back({{shown, end}});
        effects.GetSymbols()[id] = std::move(clip);
        effects.GetNames().Add(name, id);
        ++id;
    }
}

// A battle of the test stage from its main sequence: the hero and an ally
// of the player, one soldier of the enemy.
struct PhaseBattle {
    explicit PhaseBattle(const std::string& script) : battle(script), world(*battle.world)
    {
        world.exchange = exchange;
        AddBannerClips(world);
        battle.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer);
        battle.AddUnit(Ally, "PLAYER_VESTOR", SidePlayer, AllyCell, AIPlayer);
        battle.AddUnit(Soldier, "ENEMY_SOLDIER", SideEnemy, SoldierCell, AIWall);
        Testing::AddExchangeDoubles(*battle.stage, world, exchangeScript);
        auto notice = std::make_unique<CNoticeStandIn>();
        this->notice = notice.get();
        battle.stage->AddMode(ModeConditionNotice, std::move(notice), world);
        CSmartPointer<CCompositeNode> mode;
        battle.stage->Create(mode, ModePhase);
        battle.stage->requested.clear();
        phaseMode = dynamic_cast<CPhaseMode*>(mode.get());
        // Rebuilt with the banner clips.
        phaseMode->Reset(world);
    }

    void Start() { battle.modeStack->Jump(ModeBattleSequence); }

    bool IsPointing() const
    {
        const CSmartPointer<CCompositeNode> top = battle.modeStack->GetCurrentScene();
        return battle.modeStack->GetCurrentType() == ModePlayerPhase && top->GetState() == 0;
    }

    // Frames until `done`, checking the stack while the player points and
    // noting each banner shown; false when the cap came first.
    bool RunUntil(const std::function<bool()>& done, int cap = 400)
    {
        return battle.RunUntil([&] {
            if (IsPointing()) EXPECT_EQ(world.CountValues(), 0) << "while the player points";
            NoteBanners();
            return done();
        }, cap);
    }

    void NoteBanners()
    {
        Note(phaseMode->GetSideBanners(), "side ", sideShown);
        Note(phaseMode->GetEndBanners(), "end ", endShown);
    }

    void Note(const CStateSwitch& banners, const char* kind, bool& wasShown)
    {
        if (banners.IsVisible() && !wasShown) banners_.push_back(kind + std::to_string(banners.GetState()));
        wasShown = banners.IsVisible();
    }

    bool Requested(int mode) const
    {
        const std::vector<int>& requested = battle.stage->requested;
        return std::find(requested.begin(), requested.end(), mode) != requested.end();
    }

    FieldBattle battle;
    CWorld& world;
    CSmartPointer<CBattleExchange> exchange{new CBattleExchange};
    Testing::ExchangeScript exchangeScript;
    CNoticeStandIn* notice = nullptr;
    CPhaseMode* phaseMode = nullptr;   // the stage's
    std::vector<std::string> banners_;
    bool sideShown = false;
    bool endShown = false;
};

std::string ClickAt(int frame, const std::string& point, const char* button = "left")
{
    return std::to_string(frame) + " mouse " + point + "\n" + std::to_string(frame + 2) + " tap " + button + "\n";
}

TEST(PhaseModes, AClickOpensWhatIsUnderTheCursor)
{
    struct Case {
        const char* name;
        int cell;   // -1: off the map
        const char* button;
        int doneUnit;   // a unit made done first, -1 none
        int expected;   // the mode opened, -1 none
        int pointedBefore = -1;   // a cell the pointer crossed first, -1 none
    } const cases[] = {
        {"empty cell", EmptyCell, "left", -1, ModeSystemMenu},
        {"enemy unit", SoldierCell, "left", -1, ModeUnitInfo},
        {"done player unit", HeroCell, "left", Hero, ModeUnitInfo},
        {"ready player unit", HeroCell, "left", -1, ModeUnitMenu},
        {"right click on an empty cell", EmptyCell, "right", -1, ModeUnitInfo},
        {"off the map", -1, "left", -1, -1},
        {"off the map after an enemy's cell", -1, "left", -1, -1, SoldierCell},
        {"off the map after a ready unit's cell", -1, "left", -1, -1, HeroCell},
        {"right click off the map after an enemy's cell", -1, "right", -1, -1, SoldierCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string point = c.cell >= 0 ? FieldBattle::CellPointText(c.cell) : "2 2";
        const std::string before =
            c.pointedBefore >= 0 ? "2 mouse " + FieldBattle::CellPointText(c.pointedBefore) + "\n" : "";
        // The crossing comes once the player points, the click well after.
        PhaseBattle phases(before + ClickAt(c.pointedBefore >= 0 ? 12 : 5, point, c.button));
        if (c.doneUnit >= 0) phases.world.GetUnit(c.doneUnit)->position.state = UnitDone;
        phases.Start();
        ASSERT_TRUE(phases.RunUntil([&] { return phases.IsPointing(); }, 10));
        phases.RunUntil([] { return false; }, 20);
        for (int mode : {ModeSystemMenu, ModeUnitInfo, ModeUnitMenu})
            EXPECT_EQ(phases.Requested(mode), mode == c.expected) << "mode " << mode;
        if (c.expected == ModeUnitMenu) EXPECT_EQ(phases.world.ReadVariable(VarActingUnit), Hero);
        if (c.cell < 0) EXPECT_EQ(phases.world.GetCursorCellIndex(), -1) << "the point is off the map";
    }
}

TEST(PhaseModes, ACancelledMenuRunsNoHooksAndADoneActionRunsTheHookThenTheCheck)
{
    // The real menu opens, its pointer glides in, a right click glides back
    // to the unit and cancels.
    PhaseBattle cancelled(ClickAt(5, FieldBattle::CellPointText(HeroCell)) + "20 tap right\n");
    cancelled.Start();
    ASSERT_TRUE(cancelled.RunUntil([&] { return cancelled.Requested(ModePointerGlide) && cancelled.IsPointing(); }, 60));
    EXPECT_EQ(cancelled.battle.stage->hookCalls[ModeAfterAction], 0);
    EXPECT_FALSE(cancelled.Requested(ModeTurnEndCheck));
    EXPECT_EQ(cancelled.world.CountValues(), 0);

    PhaseBattle done(ClickAt(5, FieldBattle::CellPointText(HeroCell)));
    auto menu = std::make_unique<CScriptedAnswerMode>(std::vector<int>{2});
    done.battle.stage->AddMode(ModeUnitMenu, std::move(menu), done.world);
    done.Start();
    ASSERT_TRUE(done.RunUntil([&] { return done.Requested(ModeTurnEndCheck) && done.IsPointing(); }, 60));
    std::vector<int> hooks;
    for (int mode : done.battle.stage->requested)
        if (mode == ModeAfterAction || mode == ModeTurnEndCheck) hooks.push_back(mode);
    EXPECT_EQ(hooks, (std::vector<int>{ModeAfterAction, ModeTurnEndCheck}));
    EXPECT_EQ(done.world.CountValues(), 0);
    EXPECT_EQ(done.world.ReadVariable(VarTargetUnit), -1);
}

TEST(PhaseModes, AnEarnedBonusRaisesTheProficiencyShowsTheNoticeAndWins)
{
    PhaseBattle phases(ClickAt(5, FieldBattle::CellPointText(HeroCell)));
    phases.battle.stage->turnLimit = 4;
    phases.world.GetUnit(Soldier)->position.state = UnitDefeated;
    phases.world.GetVariable(VarBonusState) = 0;
    const int proficiency = phases.world.ReadVariable(VarProficiency);
    phases.battle.stage->AddMode(ModeUnitMenu, std::make_unique<CScriptedAnswerMode>(std::vector<int>{2}), phases.world);
    phases.Start();
    ASSERT_TRUE(phases.RunUntil([&] { return phases.battle.owner.GetState() == CBattleOwner::StateLeaveRequest; }, 120));

    EXPECT_EQ(phases.world.ReadVariable(VarProficiency), proficiency + 1);
    EXPECT_EQ(phases.world.ReadVariable(VarBonusState), -1);
    EXPECT_EQ(phases.notice->codes, (std::vector<int>{3}));
    EXPECT_EQ(std::count(phases.battle.stage->requested.begin(), phases.battle.stage->requested.end(), ModeTurnEndCheck), 2)
        << "the check runs again after the notice";
    EXPECT_EQ(phases.banners_, (std::vector<std::string>{"end 0"})) << "MAP_CLEAR";
    EXPECT_EQ(phases.world.CountValues(), 1) << "exactly the verdict is left";
    EXPECT_EQ(phases.world.TopValue(), 0);
}

TEST(PhaseModes, EndingThePhaseShowsTheBannersInTurnOrder)
{
    // An empty cell opens the system menu; its first row ends the phase.
    PhaseBattle phases(ClickAt(5, FieldBattle::CellPointText(EmptyCell)) + ClickAt(20, "503 63"));
    phases.Start();
    ASSERT_TRUE(phases.RunUntil([&] { return phases.Requested(ModeSystemMenu); }, 30));
    ASSERT_TRUE(phases.RunUntil([&] { return phases.IsPointing(); }, 200)) << "the player's next phase";

    EXPECT_EQ(phases.banners_, (std::vector<std::string>{"side 1", "side 0"})) << "ENEMY_PHASE, then PLAYER_PHASE";
    EXPECT_GE(phases.battle.stage->hookCalls[ModePhaseEnd], 3) << "the system menu's and both computer sides'";
    EXPECT_EQ(phases.world.ReadVariable(VarSide), SidePlayer);
    EXPECT_EQ(phases.world.ReadVariable(VarTurn), 2);
    EXPECT_EQ(phases.world.ReadVariable(VarEndPhaseRequest), 0);
    EXPECT_EQ(phases.world.CountValues(), 0);
}

// Decides what the test says: attack the target with the first weapon, or
// nothing.
class CScriptedAI : public CNormalAI {
public:
    explicit CScriptedAI(int target) : target_(target) {}
    void Decide(CUnit& unit, CWorld& world) override
    {
        targetUnit = target_;
        weaponObject = target_ >= 0 ? unit.status.weaponIds.front() : -1;
        destinationCell = -1;
    }

private:
    int target_;
};

// The computer's phase of the enemy side, opened by a caller under AiDriver.
struct AiBattle : PhaseBattle {
    AiBattle() : PhaseBattle("")
    {
        world.GetVariable(VarSide) = SideEnemy;
        battle.stage->AddMode(AiDriver, std::make_unique<Testing::CCallerMode>(ModeAiPhase), world);
        battle.stage->AddMode(ModeEndAction, std::make_unique<CStepStandIn>([this](CWorld& w) {
            endActions.push_back(w.ReadVariable(VarActingUnit));
            w.PushValue(2);
        }), world);
    }
    CUnit& AddSoldier(int id, int cell, int target)
    {
        CUnit& unit = battle.AddUnit(id, "ENEMY_SOLDIER", SideEnemy, cell, AINormal);
        unit.SetAI(std::make_unique<CScriptedAI>(target));
        return unit;
    }
    // The soldier and its figure go.
    void RemoveSoldier()
    {
        world.GetCell(SoldierCell)->RemoveChildren(Map::CMapCell::FigureKey);
        world.GetSideList(SideEnemy).clear();
        world.DeleteUnit(Soldier);
    }
    bool RunPhase()
    {
        battle.modeStack->Jump(AiDriver);
        return RunUntil([&] { return battle.modeStack->GetCurrentType() == AiDriver && Requested(ModePhaseEnd); }, 300);
    }

    std::vector<int> endActions;
};

TEST(PhaseModes, AnAiUnitKilledByTheCounterLeavesItsListAndTheNextActs)
{
    AiBattle ai;
    ai.RemoveSoldier();
    // Beside the hero: only a target in reach is attacked.
    ai.AddSoldier(20, HeroCell - 1, Hero);
    ai.AddSoldier(21, 46, -1);
    // The counter kills the attacker.
    ai.battle.stage->AddMode(ModeAiAttack, std::make_unique<CStepStandIn>([](CWorld& w) {
        w.GetActingUnit()->position.state = UnitDefeated;
    }), ai.world);
    ASSERT_TRUE(ai.RunPhase());
    EXPECT_EQ(ai.endActions, (std::vector<int>{21})) << "no end of action for the fallen";
    EXPECT_EQ(ai.world.GetSideList(SideEnemy), (CWorld::SideList{21}));
    EXPECT_EQ(ai.world.CountValues(), 1);
    EXPECT_EQ(ai.world.TopValue(), -1);
}

// A decision is carried out only while the weapon reaches the target from
// where the unit stands: beside the hero it attacks, five steps away it
// pauses and ends its action without an exchange.
TEST(PhaseModes, AnAiUnitAttacksOnlyATargetItsWeaponReaches)
{
    struct Case {
        const char* what;
        int cell;
        bool attacks;
    };
    const Case cases[] = {{"beside the hero", HeroCell - 1, true}, {"five steps away", 44, false}};
    for (const Case& c : cases) {
        AiBattle ai;
        ai.RemoveSoldier();
        ai.AddSoldier(20, c.cell, Hero);
        int attacks = 0;
        ai.battle.stage->AddMode(ModeAiAttack, std::make_unique<CStepStandIn>([&attacks](CWorld&) { ++attacks; }), ai.world);
        ASSERT_TRUE(ai.RunPhase()) << c.what;
        EXPECT_EQ(attacks, c.attacks ? 1 : 0) << c.what;
        EXPECT_EQ(ai.endActions, (std::vector<int>{20})) << c.what;
    }
}

TEST(PhaseModes, AnAiUnitThatDoesNothingPausesSeventeenUpdates)
{
    AiBattle ai;
    ai.RemoveSoldier();
    ai.AddSoldier(20, 44, -1);
    ai.battle.modeStack->Jump(AiDriver);
    int pauseUpdates = 0;
    ASSERT_TRUE(ai.RunUntil([&] {
        const auto* phase = dynamic_cast<const CAiPhaseMode*>(ai.battle.modeStack->GetCurrentScene().get());
        if (phase != nullptr && phase->GetState() == CAiPhaseMode::StatePause) ++pauseUpdates;
        return !ai.endActions.empty();
    }, 100));
    // Seen after the decision and after each pause update but the last.
    EXPECT_EQ(pauseUpdates, CAiPhaseMode::PauseUpdates);
}

TEST(PhaseModes, AnEmptySideEndsItsPhaseAtOnce)
{
    AiBattle ai;
    ai.world.GetVariable(VarSide) = SideNeutral;
    ASSERT_TRUE(ai.RunPhase());
    EXPECT_EQ(ai.battle.stage->hookCalls[ModePhaseEnd], 1);
    EXPECT_TRUE(ai.endActions.empty());
    EXPECT_EQ(ai.world.CountValues(), 1);
    EXPECT_EQ(ai.world.TopValue(), -1);
}

TEST(PhaseModes, APurgeFromTheAfterActionHookSkipsNoUnit)
{
    AiBattle ai;
    // The soldier is off the map and withdrawn: skipped, then purged by the
    // hook after the next unit's action, which moves that unit's place.
    CUnit& withdrawn = *ai.world.GetUnit(Soldier);
    withdrawn.position.state = UnitWithdrawn;
    ai.world.GetCell(SoldierCell)->RemoveChildren(Map::CMapCell::FigureKey);
    withdrawn.position.cell = -1;
    ai.AddSoldier(20, 44, -1);
    ai.AddSoldier(21, 46, -1);
    ai.battle.stage->AddMode(ModeAfterAction, std::make_unique<CStepStandIn>([](CWorld& w) { w.PurgeAllSides(); }), ai.world);
    ASSERT_TRUE(ai.RunPhase());
    EXPECT_EQ(ai.endActions, (std::vector<int>{20, 21}));
    EXPECT_EQ(ai.world.GetUnit(Soldier), nullptr) << "the purge deleted it";
}

} // namespace
} // namespace QLN::SLG
