// The abilities through the registry: rate tables and fixed values, every
// activity test with scripted random draws, the recoveries, the names, and
// SPIRITBLADE without an object.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "database/ability_effects.h"
#include "fake_battle.h"
#include "platform/text_codec.h"

namespace {

using namespace QLN;
using QLN::Test::FakeBattle;
using QLN::Test::FakeUnit;

// Ids run from 0 to 49; the loops below use this as their bound and as an id out of range.
constexpr int AbilityCount = 50;

// gtest makes a new fixture for each test, so each test starts with a freshly built registry and
// an untouched FakeBattle.
class AbilityRegistry : public ::testing::Test {
protected:
    AbilityRegistry() { registry.Build(); }

    // Passes true as the last argument; the counter roll test calls the registry directly to pass
    // false.
    bool CanUse(const FakeUnit& unit, int id, int level = 0) { return registry.CanUse(unit, level, battle, id, true); }

    CEffectRegistry registry;
    FakeBattle battle;
};

TEST_F(AbilityRegistry, RateTablesByLevel)
{
    struct Case {
        int id;
        std::vector<int> byLevel; // levels 0, 1, 2, ...
    };
    const Case cases[] = {
        {Ability::FUNDPOWER, {0, 20, 25, 30, 35, 40, 45, 50, 55, 60}},
        {Ability::COUNTER, {0, 20, 25, 30, 35, 40, 45, 50, 55, 60}},
        {Ability::SPUP, {0, 30, 35, 40, 45, 50, 55, 60, 65, 70}},
        {Ability::BACKUPATTACK, {0, 50, 60, 70, 80}},
        {Ability::BACKUPDEFENCE, {0, 50, 60, 70, 80}},
    };
    // Each levelled ability is checked at every table level, at -1, which gives 0, and past the
    // end, which keeps the last entry: COUNTER at level 10 or at INT_MAX gives 60.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ability " << c.id);
        for (int level = 0; level < static_cast<int>(c.byLevel.size()); ++level)
            EXPECT_EQ(registry.GetValue(c.id, level), c.byLevel[level]) << "level " << level;
        EXPECT_EQ(registry.GetValue(c.id, -1), 0) << "a level below 0";
        EXPECT_EQ(registry.GetValue(c.id, static_cast<int>(c.byLevel.size())), c.byLevel.back()) << "one past the table";
        EXPECT_EQ(registry.GetValue(c.id, INT_MAX), c.byLevel.back());
    }
}

TEST_F(AbilityRegistry, FixedValuesHoldAtAnyLevel)
{
    std::vector<int> expected(AbilityCount, 0);
    expected[Ability::LINKAGEATTACK] = 75, expected[Ability::ATTACKER] = 80, expected[Ability::REVENGE] = 40;
    expected[Ability::GUARD] = 85, expected[Ability::BREAKLINE] = 85, expected[Ability::HITAWAY] = 70;
    expected[Ability::MAGICSAVE] = 80, expected[Ability::BATTLESPIRIT] = 50, expected[Ability::FIGHTUP] = 60;
    expected[Ability::MENTAL_AVOID] = 60, expected[Ability::MENTAL_DAMAGE] = 60, expected[Ability::SPRECOVER] = 100;
    expected[Ability::CONCENT] = 80;
    // These five are skipped because their value follows the level. Every other id, SPIRITBLADE
    // included, must give the same value at each level from -1 to 20, and 0 where no value is set
    // above.
    const int levelled[] = {Ability::FUNDPOWER, Ability::COUNTER, Ability::BACKUPATTACK, Ability::BACKUPDEFENCE,
                            Ability::SPUP};
    for (int id = 0; id < AbilityCount; ++id) {
        if (std::find(std::begin(levelled), std::end(levelled), id) != std::end(levelled)) continue;
        for (int level : {-1, 0, 1, 9, 20})
            EXPECT_EQ(registry.GetValue(id, level), expected[id]) << "ability " << id << " level " << level;
    }
}

// A unit that passes every gate without a random draw, and one that fails
// every gate that can fail.
FakeUnit RichUnit()
{
    FakeUnit unit;
    unit.side = 0;
    // Morale 130 passes the morale gates where PoorUnit's 129 fails them; likewise 5 EN left
    // passes the EN gates where 4 fails.
    unit.status.morale = 130;
    unit.status.battle.en = 100;
    unit.status.consumption.en = 95; // 5 EN left
    unit.status.supportAttacks = 1;
    unit.status.supportDefences = 1;
    return unit;
}

FakeUnit PoorUnit()
{
    FakeUnit unit = RichUnit();
    unit.status.morale = 129;
    unit.status.consumption.en = 96; // 4 EN left
    // With no support attacks or defences, both backup abilities fail their gate.
    unit.status.supportAttacks = 0;
    unit.status.supportDefences = 0;
    return unit;
}

TEST_F(AbilityRegistry, GatesWithoutRandomDraws)
{
    enum Gate { Always, Never, Morale, En, Support };
    std::vector<Gate> gates(AbilityCount, Always);
    for (int id : {8, 10, 11, 30, 33, 41}) gates[id] = Morale;
    for (int id : {22, 23, 24, 25, 35}) gates[id] = En;
    for (int id : {28, 29, 31, 34, 38, 39}) gates[id] = Never;
    gates[Ability::BACKUPATTACK] = Support;
    gates[Ability::BACKUPDEFENCE] = Support;
    // These need a random draw or depend on the side in turn, so they have their own tests.
    const int randomOrSide[] = {Ability::COUNTER, Ability::REVENGE, Ability::SANCTUARY, Ability::DIVISION,
                                Ability::FORESIGHT, Ability::SPIRITBLADE};

    battle.sideInTurn = 1; // the units' side is not in turn
    for (int id = 0; id < AbilityCount; ++id) {
        if (std::find(std::begin(randomOrSide), std::end(randomOrSide), id) != std::end(randomOrSide)) continue;
        SCOPED_TRACE(testing::Message() << "ability " << id);
        // RichUnit passes every gate except those that never open; PoorUnit passes only those that
        // always open.
        EXPECT_EQ(CanUse(RichUnit(), id), gates[id] != Never);
        EXPECT_EQ(CanUse(PoorUnit(), id), gates[id] == Always);
    }
    // No gate above drew a random number for either unit.
    EXPECT_EQ(battle.drawCount, 0);
}

TEST_F(AbilityRegistry, RevengeFiresWhileAnotherSideIsInTurn)
{
    struct Case {
        int unitSide;
        int sideInTurn;
        bool fires;
    };
    // REVENGE fires only when the unit's side differs from the side in turn: side 0 fires while
    // side 1 is in turn, but not while its own side is.
    for (const Case& c : {Case{0, 0, false}, Case{0, 1, true}, Case{1, 1, false}, Case{1, 2, true}}) {
        FakeUnit unit;
        unit.side = c.unitSide;
        battle.sideInTurn = c.sideInTurn;
        EXPECT_EQ(CanUse(unit, Ability::REVENGE), c.fires) << "side " << c.unitSide << ", in turn " << c.sideInTurn;
    }
}

TEST_F(AbilityRegistry, RandomGatesDrawOnlyOnceTheirOtherTestsPass)
{
    struct Case {
        int id;
        int morale;
        int en;
        std::vector<uint32_t> draws;
        bool fires;
    };
    // A case with no draws fails on morale or EN before rolling. For SANCTUARY, morale 129 or EN 9
    // fails, while morale 130 with EN 10 rolls, and draw 49 fires where 50 does not.
    const Case cases[] = {
        {Ability::SANCTUARY, 150, 9, {}, false},
        {Ability::SANCTUARY, 129, 100, {}, false},
        {Ability::SANCTUARY, 130, 10, {49}, true},
        {Ability::SANCTUARY, 130, 10, {50}, false},
        {Ability::SANCTUARY, 130, 10, {149}, true}, // the draw is taken modulo 100
        {Ability::DIVISION, 150, 9, {}, false},
        {Ability::DIVISION, 130, 10, {24}, true},
        {Ability::DIVISION, 130, 10, {25}, false},
        {Ability::FORESIGHT, 129, 0, {}, false},
        {Ability::FORESIGHT, 130, 0, {33}, true},
        {Ability::FORESIGHT, 130, 0, {34}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ability " << c.id << ", morale " << c.morale << ", EN " << c.en);
        FakeUnit unit;
        unit.status.morale = c.morale;
        unit.status.battle.en = c.en;
        battle.draws.assign(c.draws.begin(), c.draws.end());
        battle.drawCount = 0;
        EXPECT_EQ(CanUse(unit, c.id), c.fires);
        // The number of draws taken must match the number the case lists, which shows a failed
        // morale or EN test takes no draw.
        EXPECT_EQ(battle.drawCount, static_cast<int>(c.draws.size()));
    }
}

TEST_F(AbilityRegistry, CounterRollAgainstTheActingUnitsSkill)
{
    struct Case {
        int side;
        int level;
        int skillAboveOwn; // the acting unit's skill minus the unit's own
        uint32_t draw;
        bool fires;
    };
    // Both units share a skill base of 200, so only the acting unit's boost separates them. A draw
    // up to c fires and the next one above does not, and at c = 0 draw 100 fires just as draw 0
    // does.
    const Case cases[] = {
        {0, 6, 100, 0, true},  {0, 6, 100, 1, true},  {0, 6, 100, 2, false}, // c = 160 / 160 = 1
        {1, 6, 100, 0, true},  {1, 6, 100, 1, false},                        // c = 1 / 2 = 0
        {0, 5, 100, 0, true},  {0, 5, 100, 100, true}, {0, 5, 99, 1, false}, // c = 150 / 160 = 0
        {2, 9, 590, 2, true},  {2, 9, 590, 3, false},                        // c = 680 / 160 / 2 = 2
        {0, 0, -200, 0, false},                                              // c < 0 never fires
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << ", level " << c.level << ", skill +" << c.skillAboveOwn
                                        << ", draw " << c.draw);
        FakeUnit acting;
        acting.status.fund.skill = 200;
        acting.status.boost.skill = c.skillAboveOwn; // the current skill counts its boost
        // The roll finds the acting unit in the battle's units by actingUnitId, so its skill comes
        // from the entry at 7.
        battle.units[7] = acting;
        battle.actingUnitId = 7;
        FakeUnit unit;
        unit.side = c.side;
        unit.status.fund.skill = 200;
        battle.draws = {c.draw};
        EXPECT_EQ(registry.CanUse(unit, c.level, battle, Ability::COUNTER, false), c.fires);
        // Each case queues one draw and expects it consumed, so a roll takes exactly one draw.
        EXPECT_TRUE(battle.draws.empty()) << "one draw per roll";
    }
}

TEST_F(AbilityRegistry, CounterRollWithoutAnActingUnitFailsWithoutDrawing)
{
    battle.actingUnitId = -1;
    // Even at level 9 the roll needs an acting unit; with id -1 it fails before drawing.
    EXPECT_FALSE(CanUse(FakeUnit(), Ability::COUNTER, 9));
    EXPECT_EQ(battle.drawCount, 0);
}

TEST_F(AbilityRegistry, RecoveriesGiveBackAShareOfBase)
{
    struct Case {
        int id;
        int base;
        int lost;
        int lostAfter;
    };
    // Each recovery gives back a share of base, rounded down, and stops once nothing is lost. On
    // 1234 HP, HP_RECOVER_S gives back 123 (500 lost becomes 377) and clears a loss of 100, M
    // gives back 246 and L 370. On 155 EN, EN_RECOVER_S gives back 15, and both M and L give back
    // 46.
    const Case cases[] = {
        {Ability::HP_RECOVER_S, 1234, 100, 0},  {Ability::HP_RECOVER_S, 1234, 500, 377},
        {Ability::HP_RECOVER_M, 1234, 500, 254}, {Ability::HP_RECOVER_L, 1234, 500, 130},
        {Ability::EN_RECOVER_S, 155, 100, 85},   {Ability::EN_RECOVER_M, 155, 100, 54},
        {Ability::EN_RECOVER_L, 155, 100, 54},   {Ability::HP_RECOVER_L, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ability " << c.id << ", base " << c.base << ", lost " << c.lost);
        // The HP recoveries have ids up to HP_RECOVER_L and the EN ones come after, which is how
        // each case picks its resource.
        const bool hp = c.id <= Ability::HP_RECOVER_L;
        CUnitStatus status;
        (hp ? status.battle.hp : status.battle.en) = c.base;
        (hp ? status.consumption.hp : status.consumption.en) = c.lost;
        registry.Apply(status, 0, c.id);
        EXPECT_EQ(hp ? status.consumption.hp : status.consumption.en, c.lostAfter);
        EXPECT_EQ(hp ? status.consumption.en : status.consumption.hp, 0) << "the other resource is untouched";
    }
}

TEST_F(AbilityRegistry, OtherAbilitiesApplyNothing)
{
    // Each id below HP_RECOVER_S must leave both losses where they were.
    for (int id = 0; id < Ability::HP_RECOVER_S; ++id) {
        CUnitStatus status;
        status.battle.hp = 1000, status.consumption.hp = 500;
        status.battle.en = 100, status.consumption.en = 50;
        registry.Apply(status, 0, id);
        EXPECT_EQ(status.consumption.hp, 500) << "ability " << id;
        EXPECT_EQ(status.consumption.en, 50) << "ability " << id;
    }
}

TEST_F(AbilityRegistry, SpiritbladeAndUnknownIdsHaveNoObject)
{
    // -1 and 50 lie outside the ids, and SPIRITBLADE has no object. All three must give no value,
    // fail even for RichUnit and apply nothing.
    for (int id : {-1, int{Ability::SPIRITBLADE}, AbilityCount}) {
        SCOPED_TRACE(testing::Message() << "ability " << id);
        EXPECT_EQ(registry.Find(id), nullptr);
        EXPECT_EQ(registry.GetValue(id, 1), 0);
        EXPECT_FALSE(CanUse(RichUnit(), id));
        CUnitStatus status;
        status.battle.hp = 1000, status.consumption.hp = 500;
        registry.Apply(status, 0, id);
        EXPECT_EQ(status.consumption.hp, 500);
    }
    for (int id = 0; id < AbilityCount; ++id)
        if (id != Ability::SPIRITBLADE) EXPECT_NE(registry.Find(id), nullptr) << "ability " << id;
}

TEST(AbilityNames, EveryAbilityButSpiritbladeHasItsName)
{
    const char* const names[] = {
        "妖怪", "魔術師", "吸血鬼", "底力", "カウンター", "援護攻撃", "援護防御", "連携攻撃", "アタッカー",
        "リベンジ", "ガード", "見切り", "一撃離脱", "魔力節約", "闘争心", "戦意高揚", "リズム感", "対抗心",
        "SPアップ", "SP回復", "集中力", "強運", "対魔力障壁Ａ", "対魔力障壁Ｂ", "対魔力障壁Ｃ", "魔力放出",
        "守護の聖域", "矢よけの加護", "戦闘続行", "七重の盾", "怪力", "狂乱", "不死身の肉体", "破滅の眼",
        "古の血", "緋色の血潮", "感応", "並列思考", "真・切り払い", "身代わり", "予知", "飛行", "",
        "浮揚", "HP回復(小)", "HP回復(中)", "HP回復(大)", "EN回復(小)", "EN回復(中)", "EN回復(大)",
    };
    ASSERT_EQ(AbilityNameTable.size(), 50u) << "-1 and 49 abilities";
    EXPECT_EQ(AbilityNameTable.at(-1), "--------");
    EXPECT_EQ(AbilityNameTable.count(Ability::SPIRITBLADE), 0u);
    // Table entries go through ToUtf8 before being compared with the literals above; the entry in
    // names at SPIRITBLADE's index is never read.
    for (int id = 0; id < AbilityCount; ++id)
        if (id != Ability::SPIRITBLADE) EXPECT_EQ(ToUtf8(AbilityNameTable.at(id)), names[id]) << "ability " << id;
}

} // namespace
