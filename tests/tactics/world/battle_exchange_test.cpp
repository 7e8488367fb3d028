// The exchange record: construction, reset, the links the world empties
// when it deletes what they name, and the one object a game run shares.
#include <gtest/gtest.h>

#include "framework/config_table.h"
#include "framework/game_main.h"
#include "platform/input_script.h"
#include "platform/silent_sound_device.h"
#include "tactics/world/battle_exchange.h"
#include "tests/support/test_folder.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG {
namespace {

// Checks what construction and Reset must leave in every record. Both parts have no abilities, no
// EN spent, message file -1 and an empty message name; the action has zero damage and neither flag
// set; the reaction has OutcomeNoStrike. Links and enCost are left to the callers.
void ExpectCleared(const CBattleExchange& exchange, const char* when)
{
    for (const CBattleRecord& record : exchange.records) {
        // The casts give the initializer list one element type, so the action and the reaction are
        // walked through their shared CBattleRecordPart base.
        for (const CBattleRecordPart* part : {static_cast<const CBattleRecordPart*>(&record.action),
                                              static_cast<const CBattleRecordPart*>(&record.reaction)}) {
            EXPECT_TRUE(part->abilities.empty()) << when;
            EXPECT_EQ(part->enSpent, 0) << when;
            EXPECT_EQ(part->messageFileId, -1) << when;
            EXPECT_TRUE(part->messageName.empty()) << when;
        }
        EXPECT_EQ(record.action.damage, 0) << when;
        EXPECT_FALSE(record.action.critical) << when;
        EXPECT_FALSE(record.action.destroyed) << when;
        EXPECT_EQ(record.reaction.outcome, OutcomeNoStrike) << when;
    }
}

// Besides the cleared parts, a fresh exchange has empty unit and weapon links, zero EN cost, and
// zero in both exchange-wide fields.
TEST(BattleExchange, ANewExchangeIsClearedWithoutLinks)
{
    CBattleExchange exchange;
    ExpectCleared(exchange, "new");
    for (const CBattleRecord& record : exchange.records) {
        EXPECT_FALSE(record.unit);
        EXPECT_FALSE(record.action.weapon);
        EXPECT_EQ(record.action.enCost, 0);
    }
    EXPECT_EQ(exchange.attackerIsPlayer, 0);
    EXPECT_EQ(exchange.backgroundId, 0);
}

TEST(BattleExchange, ResetClearsThePartsAndKeepsLinksCostsAndTheExchangeFields)
{
    CUnit unit;
    CWeaponAction weapon;
    CBattleExchange exchange;
    exchange.attackerIsPlayer = 1;
    exchange.backgroundId = 7;
    // Every record is filled, so Reset has something to clear in each one.
    for (CBattleRecord& record : exchange.records) {
        record.unit = CSmartPointer<CUnit>::Link(&unit);
        record.action.weapon = CSmartPointer<CWeaponAction>::Link(&weapon);
        record.action.enCost = 15;
        for (CBattleRecordPart* part : {static_cast<CBattleRecordPart*>(&record.action),
                                        static_cast<CBattleRecordPart*>(&record.reaction)}) {
            // Ability 22 is added twice but the check below expects one entry: Add does not store
            // the same ability again.
            part->Add(22);
            part->Add(22);
            part->enSpent = 5;
            part->messageFileId = 3;
            part->messageName = "HIT";
        }
        EXPECT_EQ(record.action.abilities.size(), 1U) << "an ability is marked once";
        record.action.damage = 120;
        record.action.critical = record.action.destroyed = true;
        record.reaction.outcome = OutcomeHit;
    }
    // Reset must clear the per-strike results yet keep the unit and weapon links, enCost,
    // attackerIsPlayer and backgroundId.
    exchange.Reset();
    ExpectCleared(exchange, "after reset");
    for (const CBattleRecord& record : exchange.records) {
        EXPECT_EQ(record.unit.get(), &unit);
        EXPECT_EQ(record.action.weapon.get(), &weapon);
        EXPECT_EQ(record.action.enCost, 15);
    }
    EXPECT_EQ(exchange.attackerIsPlayer, 1);
    EXPECT_EQ(exchange.backgroundId, 7);
}

// A world sharing an exchange whose records 0 and 1 name two of its units
// and their first weapons.
struct LinkedWorld {
    // Members start in declaration order (game, exchange, world), so game exists when MakeWorld
    // runs and exchange exists before the body hands it to the world.
    LinkedWorld() : world(game.MakeWorld())
    {
        world->exchange = exchange;
        // Unit 1 is the player with weapon 10 in record 0; unit 2 is the enemy with weapon 20 in
        // record 1. The unit link is taken before the unique_ptr is moved into the world; the
        // object it points to is unchanged by the move.
        for (int id : {1, 2}) {
            auto unit = std::make_unique<CUnit>();
            unit->id = id;
            unit->side = id == 1 ? SidePlayer : SideEnemy;
            unit->status.weaponIds = {id * 10};
            unit->SetAI(CreateUnitAI(id == 1 ? AIPlayer : AINormal, 0));
            world->AddWeapon(id * 10, std::make_unique<CWeaponAction>());
            CBattleRecord& record = exchange->records[static_cast<std::size_t>(id - 1)];
            record.unit = CSmartPointer<CUnit>::Link(unit.get());
            record.action.weapon = CSmartPointer<CWeaponAction>::Link(world->GetWeapon(id * 10));
            world->AddUnit(id, std::move(unit));
        }
    }
    // True only while both the unit link and the weapon link of that record are non-empty.
    bool Linked(int record) const
    {
        const CBattleRecord& linked = exchange->records[static_cast<std::size_t>(record)];
        return linked.unit && linked.action.weapon;
    }

    Testing::BattleGame game;
    CSmartPointer<CBattleExchange> exchange{new CBattleExchange};
    std::unique_ptr<CWorld> world;
};

TEST(BattleExchange, ParticipationIsToldByOutcomesNotByLinks)
{
    struct Case {
        const char* what;
        std::array<int, 4> outcomes;   // records 0..3
        bool attack, supportDefence, counter, supportAttack;
    };
    const int none = OutcomeNoStrike;
    // By the cases, each answer follows one record's outcome not being OutcomeNoStrike: record 1
    // for the attack, 0 for the counter, 2 for the support attack, 3 for the support defence. For
    // example, {Hit, none, none, none} reports only a counter.
    const Case cases[] = {
        {"nothing resolved", {none, none, none, none}, false, false, false, false},
        {"attack missed, no counter", {none, OutcomeMissed, none, none}, true, false, false, false},
        {"attack and counter", {OutcomeHit, OutcomeGuarded, none, none}, true, false, true, false},
        {"support defender took it", {none, OutcomeHit, none, OutcomeHit}, true, true, false, false},
        {"support attack alone after a missed attack", {none, OutcomeMissed, OutcomeHit, none}, true, false, false, true},
        {"counter came first and destroyed the attacker", {OutcomeHit, none, none, none}, false, false, true, false},
    };
    CUnit stale;
    for (const Case& c : cases) {
        CBattleExchange exchange;
        for (std::size_t i = 0; i < exchange.records.size(); ++i) {
            // Stale links everywhere: they must not count.
            exchange.records[i].unit = CSmartPointer<CUnit>::Link(&stale);
            exchange.records[i].reaction.outcome = c.outcomes[i];
        }
        EXPECT_EQ(exchange.AttackResolved(), c.attack) << c.what;
        EXPECT_EQ(exchange.SupportDefenceTookPlace(), c.supportDefence) << c.what;
        EXPECT_EQ(exchange.CounterTookPlace(), c.counter) << c.what;
        EXPECT_EQ(exchange.SupportAttackTookPlace(), c.supportAttack) << c.what;
    }
}

TEST(BattleExchange, TheWorldEmptiesLinksToWhatItDeletes)
{
    // Each case removes units by a different path. playerKept and enemyKept say whether records 0
    // and 1 must still hold both links afterwards.
    struct Case {
        const char* what;
        std::function<void(std::unique_ptr<CWorld>&)> remove;
        bool playerKept;
        bool enemyKept;
    };
    const Case cases[] = {
        {"DeleteUnit", [](std::unique_ptr<CWorld>& world) { world->DeleteUnit(2); }, true, false},
        {"a purge of a defeated enemy",
         [](std::unique_ptr<CWorld>& world) {
             // Unit 2 is marked defeated so the purge takes it out; the player unit is not
             // defeated and is expected to stay linked.
             world->GetUnit(2)->position.state = UnitDefeated;
             world->PurgeAllSides();
         },
         true, false},
        {"ClearUnits and ClearWeapons",
         [](std::unique_ptr<CWorld>& world) {
             world->ClearUnits();
             world->ClearWeapons();
         },
         false, false},
        {"the end of the world", [](std::unique_ptr<CWorld>& world) { world.reset(); }, false, false},
    };
    for (const Case& c : cases) {
        LinkedWorld linked;
        c.remove(linked.world);
        EXPECT_EQ(linked.Linked(0), c.playerKept) << c.what;
        EXPECT_EQ(linked.Linked(1), c.enemyKept) << c.what;
        // Unit 2 goes away in every case, so record 1's unit link is expected empty whichever path
        // removed it.
        EXPECT_FALSE(linked.exchange->records[1].unit) << c.what << ": the unit link is emptied";
    }
}

// Records the exchange its context holds at OnInit, then moves on to the
// next scene type once.
class CExchangeWitness : public CScene {
public:
    // seen is held by reference, so the vector must outlive the scene. next is the scene type to
    // jump to, or -1 for none.
    CExchangeWitness(std::vector<const CBattleExchange*>& seen, int next) : seen_(seen), next_(next) {}
    void OnInit(CSceneContext& context) override
    {
        // Two entries per OnInit: the exchange of the context passed in, then the one in the
        // scene's own context after InheritContext.
        seen_.push_back(context.exchange.get());
        InheritContext(context);
        seen_.push_back(GetContext().exchange.get());
    }
    void Update(CSceneContext& context) override
    {
        // The jump happens only on the first Update. next_ is then -1, so later frames stay in
        // this scene.
        if (next_ >= 0) GetManager()->Jump(next_);
        next_ = -1;
    }

private:
    std::vector<const CBattleExchange*>& seen_;
    int next_;
};

TEST(BattleExchange, AGameRunSharesTheExchangeMadeAtStartUp)
{
    const QLN::Testing::CTestFolder userFolder;
    // The file folders, the config table and a headless platform are set up as for a real start,
    // with the demo's loose tree as base and a temporary user folder.
    CFileAccessor::SetBaseFolder(DemoData::TreeFolder(DemoData::LooseTree).string());
    CFileAccessor::SetUserFolder(userFolder.Path().string());
    ConfigTable = CConfigTable();
    LoadConfigFile(ConfigTable, ConfigXmlFileName);
    std::unique_ptr<IPlatform> platform = CreateHeadlessPlatform(std::make_unique<CInputScript>());
    std::unique_ptr<CSilentSoundDevice> sound = CreateSilentSoundDevice();

    std::vector<const CBattleExchange*> seen;
    // The raw pointer is kept so the addresses seen by the scenes can be compared with it after
    // the run.
    auto* exchange = new CBattleExchange;
    CGameMain::RunOptions run;
    run.exchange = CSmartPointer<CBattleExchange>(exchange);
    run.sceneFactory = CSmartPointer<CSceneFactory>(new CSceneFactory);
    // The data-load scene is replaced by a witness that jumps to the logo scene, whose witness
    // jumps nowhere, so two scenes each record two pointers.
    run.sceneFactory->Register(SceneDataLoad,
                               [&seen] { return CSmartPointer<CCompositeNode>(new CExchangeWitness(seen, SceneLogo)); });
    run.sceneFactory->Register(SceneLogo, [&seen] { return CSmartPointer<CCompositeNode>(new CExchangeWitness(seen, -1)); });
    // The app is closed once frame 3 is reached, so the run ends by itself.
    run.afterFrame = [](int number, CGameMain& game) {
        if (number >= 3) game.CloseApp();
    };
    ::testing::internal::CaptureStdout();
    CGameApp app(*platform, *sound, run);
    RunApplication(app);
    ::testing::internal::GetCapturedStdout();
    // Four entries, two per witness, and each must be the exchange given at start-up: every scene
    // context shares that one object.
    EXPECT_EQ(seen, std::vector<const CBattleExchange*>(4, exchange));
}

} // namespace
} // namespace QLN::SLG
