// The forecast mode on a small grid: who may support the attacker or the
// defender, and the windows the opening fills.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/forecast/battle_forecast_mode.h"
#include "battle/forecast/forecast_weapon_panel.h"
#include "battle/forecast/support_attack_window.h"
#include "battle/forecast/support_defence_window.h"
#include "database/ability_effects.h"
#include "framework/draw/number_node.h"
#include "framework/windows/window_builder.h"
#include "tactics/map/map_cell.h"
#include "tactics/world/unit_ai.h"
#include "tests/battle/battle_world.h"

namespace QLN::Battle {
namespace {

using SLG::CUnit;

// A 3 x 4 grid: the attacker (1) in the middle of the top three rows, the
// defender (2) below it, heights by row.
struct ForecastGrid {
    // The ids serve both as unit ids and as weapon ids, since AddFighter registers each unit's
    // weapon under the unit's own id.
    static constexpr int Attacker = 1;
    static constexpr int Defender = 2;

    // The second pattern puts its only 2 under the attacker's cell (1, 1) and 0 everywhere else.
    // Each neighbour of the attacker therefore differs from it by 2, which the jump and FLY cases
    // below measure, while the defender's row is level.
    ForecastGrid() : grid(*b.world, {"111", "111", "111", "111"}, {"000", "020", "000", "000"})
    {
        CUnit& attacker = AddFighter(Attacker, SLG::SidePlayer, 1, 1);
        CUnit& defender = AddFighter(Defender, SLG::SideEnemy, 1, 3);
        b.world->GetVariable(SLG::VarActingUnit) = attacker.id;
        b.world->GetVariable(SLG::VarTargetUnit) = defender.id;
        // The weapon id is the attacker's unit id because AddFighter registers the weapon under
        // that id.
        b.world->GetVariable(SLG::VarWeapon) = attacker.id;
        // The defender stands two rows below the attacker. The marker on its cell gives the attack
        // a range of 1, which the range-1 weapons match.
        b.world->GetCell(defender.position.cell)->GetMarker()->attackRange = 1;
        // Reset runs here, before any test adds neighbours. Each test then places its extra units
        // and calls OnInit, so the support windows are filled from the finished grid.
        mode.Reset(*b.world);
    }
    // A unit with a FIGHT weapon of range 1 under its own id, jump 2 and one
    // support of each kind left.
    CUnit& AddFighter(int id, int side, int x, int y)
    {
        CUnit& unit = b.AddUnit(id, side, grid.Cell(x, y));
        CWeaponAction& weapon = b.AddWeapon(id);
        // Min and max are both 1, so the weapon reaches only orthogonal neighbours. A diagonal or
        // farther unit has nothing that reaches.
        weapon.weapon.minRange = weapon.weapon.maxRange = 1;
        weapon.weapon.height = 9;
        unit.status.weaponIds = {id};
        // A jump of 2 covers exactly the height step of 2 between the attacker's cell and its
        // neighbours.
        unit.status.battle.jump = 2;
        // One of each kind, so a unit qualifies until a case sets the count to 0.
        unit.status.supportAttacks = 1;
        unit.status.supportDefences = 1;
        return unit;
    }
    int ShownRate(int weaponPanelKey)
    {
        // The panel under the given key is one of the two weapon columns. The rate is the number
        // node under RateKey inside it.
        auto& panel = BuiltChild<CForecastWeaponPanel>(mode, weaponPanelKey);
        return BuiltChild<CNumberNode>(panel, CForecastWeaponPanel::RateKey).GetValue();
    }
    // The unit ids in the window's slots, empty ones left out.
    std::vector<int> Slots(int key)
    {
        // Slots with a negative unit id are empty and are skipped, so the result lists only filled
        // slots, in slot order.
        auto& window = BuiltChild<CSupportWindow>(mode, key);
        std::vector<int> ids;
        for (int slot = 0; slot < CSupportWindow::SlotCount; ++slot)
            if (window.GetButton(slot).GetUnitId() >= 0) ids.push_back(window.GetButton(slot).GetUnitId());
        return ids;
    }

    // The declaration order matters: grid is built from *b.world in the constructor's initialiser
    // list, so b must be constructed first.
    Testing::BattleWorld b;
    SLG::Testing::GridMap grid;
    CBattleForecastMode mode;
};

TEST(BattleForecast, SupportAttackersAreReadyNeighboursOfTheAttackersSide)
{
    struct Case {
        const char* name;
        std::function<void(ForecastGrid&)> place;
        std::vector<int> expected;
    };
    // This returns a placer that adds a player-side fighter at (x, y) and then applies the
    // optional tweak, so each case changes one condition on an otherwise qualifying neighbour.
    auto neighbour = [](int id, int x, int y, std::function<void(CUnit&)> tweak = nullptr) {
        return [=](ForecastGrid& g) {
            CUnit& unit = g.AddFighter(id, SLG::SidePlayer, x, y);
            if (tweak) tweak(unit);
        };
    };
    const Case cases[] = {
        {"four neighbours fill the slots top, left, bottom, right",
         [&](ForecastGrid& g) {
             // The units are added in reverse order to show that slot order comes from position,
             // not insertion: top (1, 0) gives 10, left (0, 1) gives 11, bottom (1, 2) gives 12
             // and right (2, 1) gives 13.
             neighbour(13, 2, 1)(g);
             neighbour(12, 1, 2)(g);
             neighbour(11, 0, 1)(g);
             neighbour(10, 1, 0)(g);
         },
         {10, 11, 12, 13}},
        {"diagonal", neighbour(10, 0, 0), {}},
        {"another side", neighbour(10, 0, 1, [](CUnit& u) { u.side = SLG::SideEnemy; }), {}},
        {"not ready", neighbour(10, 0, 1, [](CUnit& u) { u.position.state = 1; }), {}},
        {"no support attacks left", neighbour(10, 0, 1, [](CUnit& u) { u.status.supportAttacks = 0; }), {}},
        {"height 2 within jump 2", neighbour(10, 0, 1), {10}},
        {"height 2 beyond jump 1", neighbour(10, 0, 1, [](CUnit& u) { u.status.battle.jump = 1; }), {}},
        {"FLY at morale 129",
         neighbour(10, 0, 1,
                   [](CUnit& u) {
                       // With jump 0 the height step of 2 can only be crossed by FLY. The pair of
                       // cases puts FLY's morale threshold between 129 and 130.
                       u.status.battle.jump = 0;
                       u.status.SetTalentLevel(Ability::FLY, 1);
                       u.status.morale = 129;
                   }),
         {}},
        {"FLY at morale 130",
         neighbour(10, 0, 1,
                   [](CUnit& u) {
                       u.status.battle.jump = 0;
                       u.status.SetTalentLevel(Ability::FLY, 1);
                       u.status.morale = 130;
                   }),
         {10}},
        {"no weapon for the reach", neighbour(10, 0, 1, [](CUnit& u) { u.status.weaponIds = {}; }), {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh grid for each case keeps units from earlier cases out of the slots.
        ForecastGrid g;
        test.place(g);
        g.mode.OnInit(*g.b.world);
        EXPECT_EQ(g.Slots(CBattleForecastMode::SupportAttackKey), test.expected);
    }
}

// A defender's support is found even when it is not ready or has no weapon. Only the side, the
// remaining count and the height are checked.
TEST(BattleForecast, SupportDefendersNeedOnlySideCountAndHeight)
{
    struct Case {
        const char* name;
        std::function<void(CUnit&)> tweak;
        bool found;
    };
    const Case cases[] = {
        {"a neighbour of the defender's side", nullptr, true},
        {"not ready still defends", [](CUnit& u) { u.position.state = 1; }, true},
        {"without a weapon still defends", [](CUnit& u) { u.status.weaponIds = {}; }, true},
        {"another side", [](CUnit& u) { u.side = SLG::SidePlayer; }, false},
        {"no support defences left", [](CUnit& u) { u.status.supportDefences = 0; }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ForecastGrid g;
        // (0, 3) is the defender's left neighbour at (1, 3). Row 3 is level, so height never rules
        // it out.
        CUnit& unit = g.AddFighter(20, SLG::SideEnemy, 0, 3);
        if (test.tweak) test.tweak(unit);
        g.mode.OnInit(*g.b.world);
        // The expected list is either the one unit 20 or empty.
        EXPECT_EQ(g.Slots(CBattleForecastMode::SupportDefenceKey), test.found ? std::vector<int>{20} : std::vector<int>{});
    }
}

TEST(BattleForecast, OpeningsShowEachSidesRateInItsColumn)
{
    struct Case {
        const char* what;
        int side;
        std::function<void(ForecastGrid&)> tweak;
        int reaction;
        int attackerRate;   // shown
        int defenderRate;   // shown
    };
    // One stun counter on the defender makes the attacker's shown rate 200 and leaves the defender
    // unable to counter.
    const auto stunned = [](ForecastGrid& g) {
        g.b.world->GetUnit(ForecastGrid::Defender)->status.statusCounters.counters[StatusStun] = 1;
    };
    const auto statusWeapon = [](ForecastGrid& g) {
        g.b.world->GetWeapon(ForecastGrid::Attacker)->weapon.kind = WeaponKind::STATUS;
    };
    // A wall without a weapon that reaches answers the counter with a guard.
    const auto wall = [](ForecastGrid& g) {
        CUnit& defender = *g.b.world->GetUnit(ForecastGrid::Defender);
        defender.SetAI(SLG::CreateUnitAI(SLG::AIWall, 0));
        defender.status.weaponIds = {};
    };
    // A counter is reported as the weapon id the defender answers with. That id equals the
    // defender's unit id, because AddFighter registers it that way.
    const int counter = ForecastGrid::Defender;
    // The attacker hits 20 better than the defender.
    const Case cases[] = {
        {"the player attacks", SLG::SidePlayer, nullptr, counter, 157, 135},
        {"the computer attacks", SLG::SideEnemy, nullptr, counter, 157, 135},
        {"a STATUS weapon", SLG::SidePlayer, statusWeapon, CParticipantEntry::CannotCounter, 100, 0},
        {"a stunned defender is hit for sure", SLG::SidePlayer, stunned, CParticipantEntry::CannotCounter, 200, 0},
        {"a wall guards, the rate not halved", SLG::SidePlayer, wall, CParticipantEntry::Defend, 157, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForecastGrid g;
        // The attacker hits more often, so the columns can be told apart.
        g.b.world->GetUnit(ForecastGrid::Attacker)->status.fund.hit = 60;
        // VarSide chooses whose turn it is. This decides which column holds the attacker, while
        // the rates themselves stay 157 and 135 for both sides.
        g.b.world->GetVariable(SLG::VarSide) = c.side;
        if (c.tweak) c.tweak(g);
        g.mode.OnInit(*g.b.world);
        // The defender's entry holds either a weapon id or one of the CParticipantEntry reactions.
        EXPECT_EQ(g.mode.GetEntries()[CBattleExchange::Defender].weaponOrReaction, c.reaction);
        // The player's unit stands in the right column.
        const bool playerAttacks = c.side == SLG::SidePlayer;
        using Mode = CBattleForecastMode;
        // The player's unit always takes the PlayerWeaponKey column, so the attacker's and
        // defender's keys swap with the side.
        const int attackerKey = playerAttacks ? Mode::PlayerWeaponKey : Mode::OpponentWeaponKey;
        const int defenderKey = playerAttacks ? Mode::OpponentWeaponKey : Mode::PlayerWeaponKey;
        EXPECT_EQ(g.ShownRate(attackerKey), c.attackerRate);
        EXPECT_EQ(g.ShownRate(defenderKey), c.defenderRate);
    }
}

// With a STATUS weapon, neither support window fills, even though both neighbours would otherwise
// qualify.
TEST(BattleForecast, StatusWeaponGetsNoSupport)
{
    ForecastGrid g;
    g.AddFighter(10, SLG::SidePlayer, 0, 1);
    g.AddFighter(20, SLG::SideEnemy, 0, 3);
    g.b.world->GetWeapon(ForecastGrid::Attacker)->weapon.kind = WeaponKind::STATUS;
    g.mode.OnInit(*g.b.world);
    EXPECT_TRUE(g.Slots(CBattleForecastMode::SupportAttackKey).empty());
    EXPECT_TRUE(g.Slots(CBattleForecastMode::SupportDefenceKey).empty());
    // An entry's unitId of -1 marks a role with no unit.
    EXPECT_EQ(g.mode.GetEntries()[CBattleExchange::SupportAttacker].unitId, -1);
    EXPECT_EQ(g.mode.GetEntries()[CBattleExchange::SupportDefender].unitId, -1);
}

} // namespace
} // namespace QLN::Battle
