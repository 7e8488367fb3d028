// The battle layer's modes on the mode stack: the forecast's entries, the
// defeat removal with its list and its calls of the exit mode, the stage
// event that opens it, and a computer's attack run through the real
// forecast (confirmed by a click), application and removal.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "battle/apply/defeat_removal_mode.h"
#include "battle/battle_modes.h"
#include "battle/forecast/battle_forecast_mode.h"
#include "battle/formulas/battle_formulas.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_registry.h"
#include "tests/battle/battle_world.h"
#include "tests/battle/forecast_clicks.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::Battle {
namespace {

using Role = CBattleExchange::Role;
using SLG::CUnit;
using SLG::Testing::CCallerMode;
using SLG::Testing::FieldBattle;

// The battle modes in the registry for the life of the object.
struct BattleModesRegistered {
    BattleModesRegistered() { RegisterBattleModes(); }
    ~BattleModesRegistered() { SLG::ClearModeMakers(); }
};

// Stands in for the exit mode: notes the unit of -3 and the operand.
class CExitRecorder : public CCompositeNode {
public:
    void Update(CSceneContext& context) override
    {
        removed.push_back(context.GetVariable(SLG::VarTargetUnit));
        operands.push_back(context.TopValue());
        context.PopValue();
        GetManager()->Return();
    }
    std::vector<int> removed;
    std::vector<int> operands;
};

struct Removal {
    explicit Removal(int caller = SLG::ModeDefeatRemoval) : battle("")
    {
        battle.world->exchange = CSmartPointer<CBattleExchange>::Link(&exchange);
        battle.world->SetRandomSource([] {
            ADD_FAILURE() << "removal draws";
            return 0u;
        });
        for (int id = 1; id <= 4; ++id) {
            auto unit = std::make_unique<CUnit>();
            unit->id = id;
            unit->side = id % 2 == 1 ? SLG::SidePlayer : SLG::SideEnemy;
            units[id] = unit.get();
            battle.world->AddUnit(id, std::move(unit));
        }
        auto exit = std::make_unique<CExitRecorder>();
        recorder = exit.get();
        battle.stage->AddMode(SLG::ModeExit, std::move(exit), *battle.world);
        auto driver = std::make_unique<CCallerMode>(caller);
        this->caller = driver.get();
        callerMode = std::move(driver);
    }
    void Link(int role, int id) { exchange.records[static_cast<std::size_t>(role)].unit = CSmartPointer<CUnit>::Link(units[id]); }
    bool Run()
    {
        battle.Start(std::move(callerMode));
        return battle.RunUntil([this] { return !caller->resumedBy.empty(); }, 30);
    }

    BattleModesRegistered registered;
    CBattleExchange exchange;   // outlives the world that links it
    FieldBattle battle;
    CUnit* units[5] = {};
    CExitRecorder* recorder = nullptr;
    CCallerMode* caller = nullptr;
    std::unique_ptr<CCallerMode> callerMode;
};

TEST(DefeatRemoval, ListsTheDefeatedInOrderAndCallsTheExitForEach)
{
    struct Case {
        const char* what;
        void (*tweak)(Removal& r);
        std::vector<int> removed;
    };
    const Case cases[] = {
        {"nothing destroyed", [](Removal& r) { r.exchange.records[Role::Defender].reaction.outcome = OutcomeHit; }, {}},
        {"the attack destroyed the defender",
         [](Removal& r) {
             r.exchange.records[Role::Attacker].action.destroyed = true;
             r.exchange.records[Role::Defender].reaction.outcome = OutcomeHit;
             r.units[2]->position.state = SLG::UnitDefeated;
         },
         {2}},
        {"a hook withdrew it meanwhile: passed over",
         [](Removal& r) {
             r.exchange.records[Role::Attacker].action.destroyed = true;
             r.exchange.records[Role::Defender].reaction.outcome = OutcomeHit;
             r.units[2]->position.state = SLG::UnitDefeatedWithdrawn;
         },
         {}},
        {"destroyed but still alive: passed over",
         [](Removal& r) {
             r.exchange.records[Role::Attacker].action.destroyed = true;
             r.exchange.records[Role::Defender].reaction.outcome = OutcomeHit;
         },
         {}},
        {"the support defender, then the attacker the counter destroyed",
         [](Removal& r) {
             r.exchange.records[Role::Attacker].action.destroyed = true;
             r.exchange.records[Role::Defender].reaction.outcome = OutcomeHit;
             r.exchange.records[Role::SupportDefender].reaction.outcome = OutcomeHit;
             r.exchange.records[Role::Defender].action.destroyed = true;
             r.exchange.records[Role::Attacker].reaction.outcome = OutcomeHit;
             r.units[4]->position.state = SLG::UnitDefeated;
             r.units[1]->position.state = SLG::UnitDefeated;
         },
         {4, 1}},
        {"a counter that came first",
         [](Removal& r) {
             r.exchange.records[Role::Defender].action.destroyed = true;
             r.exchange.records[Role::Attacker].reaction.outcome = OutcomeHit;
             r.units[1]->position.state = SLG::UnitWithdrawn;
         },
         {1}},
        {"the support attack destroyed the defender",
         [](Removal& r) {
             r.exchange.records[Role::Defender].reaction.outcome = OutcomeMissed;
             r.exchange.records[Role::SupportAttacker].reaction.outcome = OutcomeHit;
             r.exchange.records[Role::SupportAttacker].action.destroyed = true;
             r.units[2]->position.state = SLG::UnitDefeated;
         },
         {2}},
    };
    for (const Case& c : cases) {
        Removal r;
        for (int role = 0; role < 4; ++role) r.Link(role, role + 1);
        c.tweak(r);
        ASSERT_TRUE(r.Run()) << c.what;
        EXPECT_EQ(r.recorder->removed, c.removed) << c.what;
        EXPECT_EQ(r.recorder->operands, std::vector<int>(c.removed.size(), 0)) << c.what;
        EXPECT_EQ(r.caller->resumedBy, std::vector<int>{SLG::ModeDefeatRemoval}) << c.what;
        EXPECT_EQ(r.battle.world->CountValues(), 0) << c.what;
    }
}

TEST(DefeatRemoval, TheStageEventAttackDelOpensIt)
{
    SLG::CStageProgram program;
    Removal r(program.FindFunctionId("ATTACK_DEL"));
    for (int role = 0; role < 4; ++role) r.Link(role, role + 1);
    r.exchange.records[Role::Attacker].action.destroyed = true;
    r.exchange.records[Role::Defender].reaction.outcome = OutcomeHit;
    r.units[2]->position.state = SLG::UnitDefeated;
    ASSERT_TRUE(r.Run());
    EXPECT_EQ(r.recorder->removed, std::vector<int>{2});
}

TEST(BattleForecast, OpeningFillsTheAttackerAndTheDefendersReaction)
{
    struct Case {
        const char* what;
        void (*tweak)(Testing::BattleWorld& b);
        int attackerRate;
        CParticipantEntry defender;
    };
    // Weapon 0 (range 1 to 2) against unit 2 at distance 1, on flat ground:
    // rate 3 x (0 - 1 + 3) + 140 + 20 - 15 - 10 = 141 both ways.
    const Case cases[] = {
        {"the defender counters with its first weapon that reaches", nullptr, 141, {2, 1, 141, 0}},
        {"a stunned defender cannot counter",
         [](Testing::BattleWorld& b) { b.world->GetUnit(2)->status.statusCounters.counters[StatusStun] = 1; },
         SureHitRate, {2, CParticipantEntry::CannotCounter, 0, 0}},
        {"none against a STATUS weapon",
         [](Testing::BattleWorld& b) { b.world->GetWeapon(0)->weapon.kind = WeaponKind::STATUS; },
         100, {2, CParticipantEntry::CannotCounter, 0, 0}},
        {"a weapon that does not reach", [](Testing::BattleWorld& b) { b.world->GetWeapon(1)->weapon.minRange = 2; },
         141, {2, CParticipantEntry::CannotCounter, 0, 0}},
        {"a sure hit on the attacker is stored as 200",
         [](Testing::BattleWorld& b) { b.world->GetUnit(2)->status.spiritFlags.flags[SpiritSureHit] = true; },
         141, {2, 1, SureHitRate, 0}},
    };
    for (const Case& c : cases) {
        Testing::BattleWorld b;
        CUnit& attacker = b.AddUnit(1, SLG::SidePlayer, b.grid.Cell(0, 0));
        CUnit& defender = b.AddUnit(2, SLG::SideEnemy, b.grid.Cell(1, 0));
        b.AddWeapon(0).weapon.maxRange = 2;
        b.AddWeapon(1);
        attacker.status.weaponIds = {0};
        defender.status.weaponIds = {1};
        b.world->GetVariable(SLG::VarActingUnit) = 1;
        b.world->GetVariable(SLG::VarTargetUnit) = 2;
        b.world->GetVariable(SLG::VarWeapon) = 0;
        b.world->GetCell(defender.position.cell)->GetMarker()->attackRange = 1;
        if (c.tweak != nullptr) c.tweak(b);
        CBattleForecastMode mode;
        mode.OnInit(*b.world);
        const ParticipantEntries& entries = mode.GetEntries();
        EXPECT_EQ(entries[Role::Attacker].unitId, 1) << c.what;
        EXPECT_EQ(entries[Role::Attacker].weaponOrReaction, 0) << c.what;
        EXPECT_EQ(entries[Role::Attacker].hitRate, c.attackerRate) << c.what;
        EXPECT_EQ(entries[Role::Defender].unitId, c.defender.unitId) << c.what;
        EXPECT_EQ(entries[Role::Defender].weaponOrReaction, c.defender.weaponOrReaction) << c.what;
        EXPECT_EQ(entries[Role::Defender].hitRate, c.defender.hitRate) << c.what;
        EXPECT_EQ(entries[Role::Defender].hitModifier, c.defender.hitModifier) << c.what;
        for (int role : {Role::SupportAttacker, Role::SupportDefender})
            EXPECT_EQ(entries[static_cast<std::size_t>(role)].unitId, -1) << c.what;
        EXPECT_EQ(b.draws.Taken(), 0) << c.what;
    }
}

// The hero (unit 0) and an enemy soldier (unit 1) on the cell at its right,
// over an exchange of the bench's own.
struct DuelBench {
    static constexpr int HeroCell = 78;

    BattleModesRegistered registered;
    CBattleExchange exchange;
    FieldBattle battle{""};
    SLG::CWorld& world = *battle.world;
    CUnit& hero = battle.AddUnit(0, "PLAYER_VESTOR", SLG::SidePlayer, HeroCell, SLG::AIPlayer);
    CUnit& soldier = battle.AddUnit(1, "ENEMY_SOLDIER", SLG::SideEnemy,
                                    world.GetCell(HeroCell)->terrain.neighbours[SLG::Map::DirectionRight], SLG::AINormal);

    DuelBench() { world.exchange = CSmartPointer<CBattleExchange>::Link(&exchange); }
    // A sure hit that no barrier stops on a target with 1 HP left.
    static void MakeKill(CUnit& attacker, CUnit& target)
    {
        attacker.status.spiritFlags.flags[SpiritSureHit] = true;
        attacker.status.spiritFlags.flags[SpiritDirectHit] = true;
        target.status.consumption.hp = target.status.battle.hp - 1;
    }
    // Opens the attacker's attack on the target with its first weapon, as a
    // computer's; the mode answers the caller when the attack is done.
    CCallerMode& StartAttack(const CUnit& attacker, const CUnit& target)
    {
        world.GetVariable(SLG::VarSide) = attacker.side;
        world.GetVariable(SLG::VarActingUnit) = attacker.id;
        world.GetVariable(SLG::VarTargetUnit) = target.id;
        world.GetVariable(SLG::VarWeapon) = attacker.status.weaponIds.front();
        // Shown on the map: the owner here is no map scene to show the demo.
        world.GetVariable(SLG::VarBattleAnimation) = 0;
        GameRandom.SetSeed(7);
        auto driver = std::make_unique<CCallerMode>(SLG::ModeAiAttack);
        CCallerMode& caller = *driver;
        battle.Start(std::move(driver));
        return caller;
    }
};

TEST(BattleModes, AComputerAttackIsResolvedAppliedAndItsDefeatRemoved)
{
    DuelBench bench;
    CUnit& hero = bench.hero;
    CUnit& soldier = bench.soldier;
    FieldBattle& battle = bench.battle;
    SLG::CWorld& world = bench.world;
    const CBattleExchange& exchange = bench.exchange;
    DuelBench::MakeKill(soldier, hero);
    const int weapon = soldier.status.weaponIds.front();
    const CCallerMode& caller = bench.StartAttack(soldier, hero);
    ASSERT_TRUE(Testing::ConfirmForecast(battle));
    ASSERT_TRUE(battle.RunUntil([&] { return !caller.resumedBy.empty(); }, 300));

    EXPECT_TRUE(exchange.records[Role::Attacker].action.destroyed);
    EXPECT_EQ(exchange.records[Role::Attacker].unit.get(), &soldier);
    EXPECT_EQ(hero.status.GetHp(), 0);
    EXPECT_EQ(hero.position.state, SLG::UnitDefeated);
    EXPECT_EQ(battle.FigureOn(DuelBench::HeroCell), -1) << "the exit took the hero off the map";
    EXPECT_FALSE(exchange.CounterTookPlace());
    EXPECT_EQ(world.GetWeapon(weapon)->ammunitionLeft,
              world.GetWeapon(weapon)->weapon.ammunition > 0 ? world.GetWeapon(weapon)->weapon.ammunition - 1 : 0);
}

// Who an attack ends with: every unit's HP, EN, morale, state, kills,
// experience, level and support counts, the rounds left of every weapon, and
// the battle's money and points.
std::string AttackOutcome(SLG::CWorld& world)
{
    std::string text;
    for (const auto& [id, unit] : world.GetUnits()) {
        const CUnitStatus& status = unit->status;
        text += "unit " + std::to_string(id) + ": hp " + std::to_string(status.GetHp()) + " en " +
                std::to_string(status.GetEn()) + " morale " + std::to_string(status.morale) + " state " +
                std::to_string(unit->position.state) + " kills " + std::to_string(status.kills) + " experience " +
                std::to_string(status.experience) + " level " + std::to_string(status.level) + " supports " +
                std::to_string(status.supportAttacks) + "/" + std::to_string(status.supportDefences) + " rounds";
        for (int weapon : status.weaponIds) text += " " + std::to_string(world.GetWeapon(weapon)->ammunitionLeft);
        text += "\n";
    }
    return text + "money " + std::to_string(world.ReadVariable(SLG::VarMoney)) + " points " +
           std::to_string(world.ReadVariable(SLG::VarPoints)) + "\n";
}

// The exchange's reset clears its records' parts but keeps their unit links
// and EN costs, so the support records still name whoever took part in an
// earlier exchange; who took part is told by the outcome alone. An attack
// played to its end (forecast, exchange, application, defeat removal,
// experience) over such stale records, the attacker itself among them, ends
// exactly as over empty ones: no rule of damage, EN, morale, defeat, kills,
// experience or rewards reads a record that took no part.
TEST(BattleModes, SupportRecordsThatTookNoPartChangeNoRule)
{
    constexpr int Hero = 0;
    constexpr int Soldier = 1;
    constexpr int Ally = 2;
    constexpr int Guard = 3;
    struct Case {
        const char* what;
        int attacker;
        bool kill;           // the attacker's sure hit leaves the target no HP
        int staleAttacker;   // the unit the support attacker's record still names
        int staleDefender;
    };
    const Case cases[] = {
        {"the hero's kill, the hero itself in both support records", Hero, true, Hero, Hero},
        {"the hero's attack, the ally and the guard named", Hero, false, Ally, Guard},
        {"the soldier's attack on the hero, the soldier itself in both", Soldier, false, Soldier, Soldier},
        {"the soldier's kill, the hero in both", Soldier, true, Hero, Hero},
    };
    const auto play = [](const Case& c, bool stale, std::string& outcome) {
        DuelBench bench;
        FieldBattle& battle = bench.battle;
        SLG::CWorld& world = bench.world;
        CBattleExchange& exchange = bench.exchange;
        // Far from the fight, so neither supports it.
        battle.AddUnit(Ally, "ALLY_OSKEL", SLG::SidePlayer, 0, SLG::AIPlayer);
        battle.AddUnit(Guard, "ENEMY_SOLDIER", SLG::SideEnemy, 20, SLG::AINormal);
        CUnit& attacker = *world.GetUnit(c.attacker);
        CUnit& target = *world.GetUnit(c.attacker == Hero ? Soldier : Hero);
        if (c.kill) DuelBench::MakeKill(attacker, target);
        if (stale) {
            for (const auto& [role, id] : {std::pair{Role::SupportAttacker, c.staleAttacker}, std::pair{Role::SupportDefender, c.staleDefender}}) {
                CBattleRecord& record = exchange.records[static_cast<std::size_t>(role)];
                CUnit& named = *world.GetUnit(id);
                record.unit = CSmartPointer<CUnit>::Link(&named);
                record.action.weapon = CSmartPointer<CWeaponAction>::Link(world.GetWeapon(named.status.weaponIds.front()));
                record.action.enCost = 40;
                record.action.destroyed = true;   // cleared by the reset, as an earlier kill would be
            }
        }
        const CCallerMode& caller = bench.StartAttack(attacker, target);
        ASSERT_TRUE(Testing::ConfirmForecast(battle)) << c.what;
        int clickedAt = -1;
        const auto doneOrClicked = [&] {
            // The experience window closes on a click.
            if (battle.modeStack->GetCurrentType() == SLG::ModeExperience && battle.game.FramesRead() > clickedAt) {
                clickedAt = battle.game.FramesRead() + 3;
                Testing::ScriptClick(battle.game, 320, 240);
            }
            return !caller.resumedBy.empty();
        };
        ASSERT_TRUE(battle.RunUntil(doneOrClicked, 600)) << c.what;
        EXPECT_FALSE(exchange.SupportAttackTookPlace() || exchange.SupportDefenceTookPlace()) << c.what;
        if (stale) {
            EXPECT_EQ(exchange.records[Role::SupportAttacker].unit.get(), world.GetUnit(c.staleAttacker))
                << c.what << ": the stale link stood through the exchange";
            EXPECT_EQ(exchange.records[Role::SupportDefender].unit.get(), world.GetUnit(c.staleDefender)) << c.what;
        }
        outcome = AttackOutcome(world);
    };
    for (const Case& c : cases) {
        std::string clean;
        std::string overStale;
        play(c, false, clean);
        play(c, true, overStale);
        EXPECT_EQ(overStale, clean) << c.what;
        EXPECT_NE(clean.find(c.kill ? "state 5" : "state 0"), std::string::npos) << c.what << ":\n" << clean;
    }
}

} // namespace
} // namespace QLN::Battle
