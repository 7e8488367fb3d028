// The demo's battle numbers held against a golden table: every character of
// the player's side (PLAYER_, ALLY_) against every other one, both ways, at
// level 1 and morale 100 on flat cells without corrections, with the
// attacker's strongest weapon at its minimum range. A change of data or
// formulas shows here; rewrite with QLN_UPDATE_GOLDEN=1 after reading it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/formulas/battle_formulas.h"
#include "framework/config_table.h"
#include "tests/data/demo_files.h"
#include "tests/data/demo_folders.h"
#include "tests/data/golden_text.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN {
namespace {

// The golden table is read from and written to the same fixture file for both trees, so the loose
// and packed runs must print identical text.
const std::string GoldenFile = QLN_FIXTURES "/battle/demo_matchups.txt";
// A floor used only for the hit count, so a zero or tiny damage still gives a finite count; the
// printed damage stays the raw value.
constexpr int MinimumDamage = 10;

// Any other prefix puts the character on the enemy side, which decides both its side and AI when
// it is made and which pairs are matched.
bool OnPlayersSide(const std::string& key) { return key.starts_with("PLAYER_") || key.starts_with("ALLY_"); }

// Weapons that strike an enemy and get a weapon object.
bool Strikes(int kind)
{
    // Every kind not listed here counts as striking, so a new kind is matched unless it is added
    // to this list.
    return kind != WeaponKind::STATUS && kind != WeaponKind::CURE && kind != WeaponKind::REFILL &&
           kind != WeaponKind::FIGHT_COLLAB && kind != WeaponKind::MAGIC_COLLAB;
}

// The first weapon object of the highest attack; null when none strikes.
const CWeaponAction* StrongestWeapon(const SLG::CUnit& unit, SLG::CWorld& world)
{
    // Stays null when the unit holds no weapon id, or when every id has no weapon object or does
    // not strike.
    const CWeaponAction* strongest = nullptr;
    for (int object : unit.status.weaponIds) {
        const CWeaponAction* weapon = world.GetWeapon(object);
        // An id without a weapon object in the world is skipped, so weapon objects must already be
        // made for the unit.
        if (weapon == nullptr || !Strikes(weapon->weapon.kind)) continue;
        // The strict comparison keeps the earliest weapon in weaponIds order when two share the
        // highest attack.
        if (strongest == nullptr || weapon->weapon.attack > strongest->weapon.attack) strongest = weapon;
    }
    return strongest;
}

std::string Matchup(const std::string& attackerKey, SLG::CUnit& attacker, const std::string& defenderKey,
                     const SLG::CUnit& defender, SLG::CWorld& world)
{
    const CWeaponAction* weapon = StrongestWeapon(attacker, world);
    std::string line = attackerKey + " -> " + defenderKey + ": ";
    if (weapon == nullptr) return line + "no weapon\n";
    // The hit rate is taken at the weapon's minimum range, and the same distance is printed.
    const int distance = weapon->weapon.minRange;
    const int damage = Battle::CalcDamage(attacker, *weapon, defender, Battle::StrikeAttack, world);
    // Example: defender hp 95 and damage 30 give dealt 30 and (95 + 29) / 30 = 4 hits, while
    // damage 3 is raised to 10 and gives (95 + 9) / 10 = 10 hits.
    const int dealt = std::max(damage, MinimumDamage);
    const int hp = defender.status.GetHp();
    // The line ends in a line feed, so the table is the plain concatenation of these lines in cast
    // order.
    return line + "weapon " + std::to_string(weapon->weaponId) + " range " + std::to_string(distance) + " hit " +
           std::to_string(Battle::CalcHitRate(attacker, *weapon, defender, distance, world, false)) + " modifier " +
           std::to_string(Battle::GetHitModifier(attacker, defender, world)) + " damage " + std::to_string(damage) +
           " critical " + std::to_string(Battle::CalcCriticalRate(attacker, *weapon, defender, world)) + " hits " +
           std::to_string((hp + dealt - 1) / dealt) + "\n";
}

// Runs once for each demo tree given at the instantiation below.
class DemoMatchups : public testing::TestWithParam<const char*> {};

TEST_P(DemoMatchups, MatchTheGoldenTable)
{
    SLG::Testing::BattleGame game("", GetParam());
    std::unique_ptr<SLG::CWorld> world = game.MakeWorld();
    // No formula may draw a random number; a draw fails the test but returns 0 so the table is
    // still finished and compared.
    world->SetRandomSource([] {
        ADD_FAILURE() << "a formula drew";
        return 0u;
    });
    world->GetVariable(SLG::VarSide) = SLG::SidePlayer;
    // An ordered map, so the table lists attackers, and within each attacker the defenders, in key
    // order whatever the order of the character list.
    std::map<std::string, SLG::CUnit*> cast;
    int nextId = 0;
    // Blank lines of the character list make no unit.
    for (const std::string& key : DemoData::Lines(ConfigTable.GetFileName("CHARA_ID"))) {
        if (key.empty()) continue;
        const int side = OnPlayersSide(key) ? SLG::SidePlayer : SLG::SideEnemy;
        std::unique_ptr<SLG::CUnit> unit = game.MakeUnit(*world, key.c_str(), side, -1, side == SLG::SidePlayer ? SLG::AIPlayer : SLG::AINormal);
        // The unit's own id matches the id it is added under, counting up from 0 in list order.
        unit->id = nextId;
        game.MakeWeaponObjects(*world, *unit);
        // The raw pointer is taken before the unit is moved into the world, which owns it from
        // then on; the pointers in cast are used only before the units are cleared.
        cast[key] = unit.get();
        world->AddUnit(nextId++, std::move(unit));
    }
    ASSERT_FALSE(cast.empty());
    std::string table;
    for (const auto& [attackerKey, attacker] : cast) {
        for (const auto& [defenderKey, defender] : cast) {
            // Only opposite sides are matched, which also drops a character against itself.
            if (OnPlayersSide(attackerKey) == OnPlayersSide(defenderKey)) continue;
            table += Matchup(attackerKey, *attacker, defenderKey, *defender, *world);
        }
    }
    // Only the loose run writes the golden file, so the packed run is held to the table the loose
    // tree gives.
    if (DemoData::UpdatingGolden() && GetParam() == std::string(DemoData::LooseTree))
        std::ofstream(GoldenFile, std::ios::binary) << table;
    const std::string golden = DemoData::ReadText(GoldenFile);
    // A missing or empty golden file fails here rather than comparing against nothing.
    ASSERT_FALSE(golden.empty()) << "no golden file " << GoldenFile << " (run with QLN_UPDATE_GOLDEN=1 to write it)";
    // The expectation treats an empty string from FirstDifference as no difference.
    EXPECT_EQ(DemoData::FirstDifference(golden, table), "") << "the matchups differ from " << GoldenFile;
    world->ClearUnits();
    world->ClearWeapons();
}

// The tree value is mapped to a readable suffix for the test names.
INSTANTIATE_TEST_SUITE_P(Trees, DemoMatchups, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
