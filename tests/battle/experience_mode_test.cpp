// The rewards of an exchange: defeats settled, kills counted, experience,
// money and points by the level difference and the spirit effects, items
// taken, levels raised with their growth, the result window and its sounds.
#include <algorithm>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "battle/experience/experience_mode.h"
#include "database/ability_effects.h"
#include "database/game_database.h"
#include "database/item_registry.h"
#include "framework/draw/number_node.h"
#include "framework/draw/text_label.h"
#include "framework/widgets/state_switch.h"
#include "tests/battle/exchange_mode_battle.h"

namespace QLN::Battle {
namespace {

using Role = CBattleExchange::Role;
using SLG::CUnit;
using Window = SLG::CExperienceWindowMode;

// Unit ids the fixture adds; Unit(id) looks each one up in the world.
constexpr int Hero = 1;
constexpr int Soldier = 2;
constexpr int Supporter = 3;
constexpr int Guard = 4;
constexpr int Item = 0;   // the demo's one item
// Starting world money and points; each case expects these plus what it gained, so a case that
// gains nothing leaves them as they were.
constexpr int MoneyBefore = 1000;
constexpr int PointsBefore = 50;
// Indexes into a unit's spiritFlags.flags; the reward test expects both flags cleared once the
// window has opened, so each doubling is spent by a single exchange.
constexpr int SpiritDoubleMoney = 14;
constexpr int SpiritDoubleExperience = 15;

// The hero (player, level 1, 500 to the next level) hits the soldier
// (enemy, level 1, experience value 300, money 100, points 10, two items),
// which survives. Units 3 (an ally) and 4 (an enemy guard) stand by.
struct Rewards : Testing::ExchangeModeBattle {
    // All four units start at level 1 with experience 500, penalty 100, fp 10 and no items; for
    // the hero experience is what it still needs, and for an enemy it is what it is worth, and a
    // destroyed enemy is expected to pay its penalty as money and its fp as points.
    Rewards()
    {
        for (auto [id, character, side] : {std::tuple{Hero, "PLAYER_VESTOR", SLG::SidePlayer},
                                           std::tuple{Soldier, "ENEMY_SOLDIER", SLG::SideEnemy},
                                           std::tuple{Supporter, "ALLY_OSKEL", SLG::SidePlayer},
                                           std::tuple{Guard, "ENEMY_SOLDIER", SLG::SideEnemy}}) {
            CUnit& unit = AddUnit(id, character, side);
            unit.status.level = 1;
            unit.status.experience = 500;
            unit.status.penalty = 100;
            unit.status.fp = 10;
            unit.status.items.clear();
        }
        // Only the soldier and the guard carry items, so an item count of 2 or 1 tells whose items
        // a defeat took.
        Unit(Soldier).status.experience = 300;
        Unit(Soldier).status.items = {{Item, 0}, {Item, 1}};
        Unit(Guard).status.items = {{Item, 0}};
        Link(Role::Attacker, Unit(Hero));
        // Link's result is the role's record, so the defender's outcome is set in the same
        // statement.
        Link(Role::Defender, Unit(Soldier)).reaction.outcome = OutcomeHit;
        // Marks the attacking side as the player's; SoldierAttacks sets it to 0.
        exchange->attackerIsPlayer = 1;
        battle.world->GetVariable(SLG::VarMoney) = MoneyBefore;
        battle.world->GetVariable(SLG::VarPoints) = PointsBefore;
        // Music is playing before the window opens, so cases can check that only a level-up pauses
        // it.
        music.Select(1);
        music.Play();
        // The raw pointer is taken before the unique_ptr is moved into AddMode, since made is
        // empty afterwards.
        auto made = std::make_unique<CExperienceMode>();
        mode = made.get();
        battle.stage->AddMode(SLG::ModeExperience, std::move(made), *battle.world);
    }
    CUnit& Unit(int id) { return *battle.world->GetUnit(id); }
    // A defeat takes both steps: the striking role's record marked destroyed and the target's
    // position state set to defeated.
    void Destroy(int strikingRole, int unitId)
    {
        Record(strikingRole).action.destroyed = true;
        Unit(unitId).position.state = SLG::UnitDefeated;
    }
    // The enemy soldier attacks the hero instead.
    void SoldierAttacks()
    {
        // The soldier becomes the attacker but does not strike, and the hero is the one hit; a
        // case adds the hero's counter by setting the attacker record's outcome to a hit.
        Link(Role::Attacker, Unit(Soldier)).reaction.outcome = OutcomeNoStrike;
        Link(Role::Defender, Unit(Hero)).reaction.outcome = OutcomeHit;
        exchange->attackerIsPlayer = 0;
    }
    // The campaign's count of the demo item, read before and after opening to see how many items a
    // defeat added.
    int ItemCount() { return battle.game.Database().campaign.itemCounts[Item]; }
    CExperienceMode& Mode() { return *mode; }
    template <typename Node>
    Node& Child(int key)
    {
        // dynamic_cast to a reference throws std::bad_cast when the child has another type, so a
        // wrong key fails the test instead of reading the wrong node.
        return dynamic_cast<Node&>(*Mode().FindChild(key));
    }
    std::string Text(int key) { return Child<CTextLabel>(key).GetFont().GetText(); }

    CExperienceMode* mode = nullptr;   // owned by the stage
};

using Tweak = void (*)(Rewards& r);

// Each case builds a fresh fixture, applies its tweak and runs the window for three frames, then
// checks the mode's totals, the world variables, the shown numbers, the hero's level, kills and
// experience, the items and the rewarded unit's progress record.
TEST(ExperienceMode, RewardsTheExchange)
{
    struct Case {
        const char* what;
        Tweak tweak;
        int rewarded;   // the unit whose totals are checked
        int experience, money, points;
        int level, kills;
        int items;      // taken from the defeated and counted in the campaign
    };
    // With the soldier worth 300, a surviving target gives 300 / 10 = 30; ten levels up multiplies
    // that by 400 percent to 120, doubled experience makes it 60, and a heal of 400 gives 400 / 20
    // = 20.
    const Case cases[] = {
        {"a survivor gives a tenth", nullptr, Hero, 30, 0, 0, 1, 0, 0},
        {"a destroyed one its full value, money, points and items",
         [](Rewards& r) { r.Destroy(Role::Attacker, Soldier); }, Hero, 300, 100, 10, 1, 1, 2},
        {"10 levels above: 400 percent",
         [](Rewards& r) { r.Unit(Soldier).status.level = 11; }, Hero, 120, 0, 0, 1, 0, 0},
        {"7 levels below: 2 percent, divided before the percentage",
         [](Rewards& r) {
             // At level 8 against level 1 the table gives 2 percent: 599 / 10 = 59, then 59 * 2 /
             // 100 = 1, which leaves the hero 499 to go and still at level 8.
             r.Unit(Hero).status.level = 8;
             r.Unit(Soldier).status.experience = 599;
         },
         Hero, 1, 0, 0, 8, 0, 0},
        {"努 doubles the experience",
         [](Rewards& r) { r.Unit(Hero).status.spiritFlags.flags[SpiritDoubleExperience] = true; }, Hero, 60, 0, 0, 1,
         0, 0},
        {"幸 doubles the money and suppresses LUCKY",
         [](Rewards& r) {
             // With both the double money flag and LUCKY the money is 100 * 2 = 200, with no
             // further six fifths on top.
             r.Destroy(Role::Attacker, Soldier);
             r.Unit(Hero).status.spiritFlags.flags[SpiritDoubleMoney] = true;
             r.Unit(Hero).status.SetTalentLevel(Ability::LUCKY, 1);
         },
         Hero, 300, 200, 10, 1, 1, 2},
        {"LUCKY gives six fifths",
         [](Rewards& r) {
             // LUCKY alone: 100 * 6 / 5 = 120.
             r.Destroy(Role::Attacker, Soldier);
             r.Unit(Hero).status.SetTalentLevel(Ability::LUCKY, 0);
         },
         Hero, 300, 120, 10, 1, 1, 2},
        {"the support defender takes and falls: its items",
         [](Rewards& r) {
             // The guard, worth 200, falls as support defender; the totals are its 200, its one
             // item and one kill, with no tenth added for the surviving soldier.
             r.Link(Role::SupportDefender, r.Unit(Guard)).reaction.outcome = OutcomeHit;
             r.Unit(Guard).status.experience = 200;
             r.Destroy(Role::Attacker, Guard);
         },
         Hero, 200, 100, 10, 1, 1, 1},
        {"a support attack's kill: no items, its reward to the attacker's totals",
         [](Rewards& r) {
             // The supporter's kill adds the soldier's full 300 to the hero's tenth, 330, and pays
             // its money and points, but the hero's kills stay 0 and no item is taken.
             r.Link(Role::SupportAttacker, r.Unit(Supporter)).reaction.outcome = OutcomeHit;
             r.Destroy(Role::SupportAttacker, Soldier);
         },
         Hero, 330, 100, 10, 1, 0, 0},
        {"a heal rewards a twentieth of what it healed",
         [](Rewards& r) {
             r.Record(Role::Attacker).action.weapon->weapon.kind = WeaponKind::CURE;
             // A negative damage holds the amount healed: 400 / 20 = 20 for the hero.
             r.Record(Role::Attacker).action.damage = -400;
             r.Link(Role::Defender, r.Unit(Supporter)).reaction.outcome = OutcomeHit;
         },
         Hero, 20, 0, 0, 1, 0, 0},
        {"a supply rewards 200",
         [](Rewards& r) {
             r.Record(Role::Attacker).action.weapon->weapon.kind = WeaponKind::REFILL;
             r.Link(Role::Defender, r.Unit(Supporter)).reaction.outcome = OutcomeHit;
         },
         Hero, 200, 0, 0, 1, 0, 0},
        {"attacked: the hero's counter destroys the soldier",
         [](Rewards& r) {
             // The hero, as defender, strikes back and destroys the attacking soldier, and earns
             // the same as if it had attacked.
             r.SoldierAttacks();
             r.Record(Role::Attacker).reaction.outcome = OutcomeHit;
             r.Destroy(Role::Defender, Soldier);
         },
         Hero, 300, 100, 10, 1, 1, 2},
        {"attacked without a counter: nothing", [](Rewards& r) { r.SoldierAttacks(); }, Hero, 0, 0, 0, 1, 0, 0},
        {"attacked: a fallen support defender is settled and earns nothing",
         [](Rewards& r) {
             // The supporter falls while the soldier attacks: the totals stay zero, and since
             // rewarded is the supporter, its own progress record is checked against its status.
             r.SoldierAttacks();
             r.Link(Role::SupportDefender, r.Unit(Supporter)).reaction.outcome = OutcomeHit;
             r.Destroy(Role::Attacker, Supporter);
         },
         Supporter, 0, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Rewards r;
        // Read before the tweak, so the comparison measures only what opening the window adds.
        const int itemsBefore = r.ItemCount();
        if (c.tweak != nullptr) c.tweak(r);
        // False means that after three frames the window is still open and waiting for a click.
        EXPECT_FALSE(r.Open(SLG::ModeExperience, 3)) << c.what << ": closed before a click";
        CExperienceMode& mode = r.Mode();
        EXPECT_EQ(mode.GetExperience(), c.experience) << c.what;
        EXPECT_EQ(mode.GetMoney(), c.money) << c.what;
        EXPECT_EQ(mode.GetPoints(), c.points) << c.what;
        EXPECT_EQ(r.battle.world->ReadVariable(SLG::VarMoney), MoneyBefore + c.money) << c.what;
        EXPECT_EQ(r.battle.world->ReadVariable(SLG::VarPoints), PointsBefore + c.points) << c.what;
        EXPECT_EQ(r.Child<CNumberNode>(Window::ExperienceKey).GetValue(), c.experience) << c.what;
        EXPECT_EQ(r.Child<CNumberNode>(Window::SecondGainKey).GetValue(), c.money) << c.what;
        EXPECT_EQ(r.Child<CNumberNode>(Window::ThirdGainKey).GetValue(), c.points) << c.what;
        const CUnit& hero = r.Unit(Hero);
        EXPECT_EQ(hero.status.level, c.level) << c.what;
        EXPECT_EQ(hero.status.kills, c.kills) << c.what;
        // A player unit's experience is what it still needs, so it falls by the gain: 500 - 30 =
        // 470 for a survivor.
        EXPECT_EQ(hero.status.experience, 500 - c.experience) << c.what;
        EXPECT_FALSE(hero.status.spiritFlags.flags[SpiritDoubleExperience]) << c.what;
        EXPECT_FALSE(hero.status.spiritFlags.flags[SpiritDoubleMoney]) << c.what;
        // One copy of the item per item taken, as many as the case gives.
        EXPECT_EQ(mode.GetObtainedItems(), std::vector<int>(static_cast<std::size_t>(c.items), Item)) << c.what;
        EXPECT_EQ(r.ItemCount(), itemsBefore + c.items) << c.what;
        // The first item line shows only when at least one item was taken, the second only when
        // two were.
        EXPECT_EQ(r.Child<CNode>(Window::FirstLineKey).IsVisible(), c.items >= 1) << c.what;
        EXPECT_EQ(r.Child<CNode>(Window::SecondLineKey).IsVisible(), c.items >= 2) << c.what;
        if (c.items >= 1) EXPECT_EQ(r.Text(Window::FirstLineKey), ItemNameTable.at(Item)) << c.what;
        // GetProgress with false must find the existing record, which has to carry the unit's new
        // experience and kills.
        const CCharaProgress* progress =
            r.battle.game.Database().campaign.GetProgress(r.Unit(c.rewarded).status.characterId, false);
        ASSERT_NE(progress, nullptr) << c.what;
        EXPECT_EQ(progress->experience, r.Unit(c.rewarded).status.experience) << c.what;
        EXPECT_EQ(progress->kills, r.Unit(c.rewarded).status.kills) << c.what;
        // No case here raises a level, so the music is never paused.
        EXPECT_EQ(r.music.GetState(), CBgmManager::Playing) << c.what << ": no level, no pause";
    }
}

// When the player's unit falls, Open returns true within three frames: the window closes at once,
// hidden, giving no experience, items, money or kills.
TEST(ExperienceMode, ThePlayersFallenUnitGetsNothingAndTheWindowClosesAtOnce)
{
    struct Case {
        const char* what;
        Tweak tweak;
        int fallen;
    };
    const Case cases[] = {
        {"the attacker fell to the counter",
         [](Rewards& r) {
             // The hero destroys the soldier and the soldier's counter destroys the hero; even
             // with the enemy down, the hero's fall decides.
             r.Record(Role::Attacker).reaction.outcome = OutcomeHit;
             r.Destroy(Role::Defender, Hero);
             r.Destroy(Role::Attacker, Soldier);
         },
         Hero},
        {"the attacked unit fell",
         [](Rewards& r) {
             r.SoldierAttacks();
             r.Destroy(Role::Attacker, Hero);
         },
         Hero},
    };
    for (const Case& c : cases) {
        Rewards r;
        c.tweak(r);
        EXPECT_TRUE(r.Open(SLG::ModeExperience, 3)) << c.what;
        EXPECT_FALSE(r.Mode().IsVisible()) << c.what;
        EXPECT_EQ(r.Mode().GetExperience(), 0) << c.what;
        EXPECT_TRUE(r.Mode().GetObtainedItems().empty()) << c.what;
        EXPECT_EQ(r.Unit(Hero).status.experience, 500) << c.what;
        EXPECT_EQ(r.Unit(Soldier).status.kills, 0) << c.what;
        EXPECT_EQ(r.battle.world->ReadVariable(SLG::VarMoney), MoneyBefore) << c.what;
        const auto& players = r.battle.world->GetSideList(SLG::SidePlayer);
        // The fallen unit is gone from the player's side list, added to the fallen set, and its
        // state is still defeated.
        EXPECT_EQ(std::count(players.begin(), players.end(), c.fallen), 0) << c.what << ": still in its side's list";
        EXPECT_TRUE(r.battle.world->GetFallenSet().contains(c.fallen)) << c.what;
        EXPECT_EQ(r.Unit(c.fallen).position.state, SLG::UnitDefeated) << c.what;
    }
}

// A withdrawn-when-defeated state is turned into plain defeated and still yields the kill and the
// full 300.
TEST(ExperienceMode, WithdrawnWhenDefeatedCountsAsDefeated)
{
    Rewards r;
    r.Destroy(Role::Attacker, Soldier);
    r.Unit(Soldier).position.state = SLG::UnitDefeatedWithdrawn;
    r.Open(SLG::ModeExperience, 3);
    EXPECT_EQ(r.Unit(Soldier).position.state, SLG::UnitDefeated);
    EXPECT_EQ(r.Unit(Hero).status.kills, 1);
    EXPECT_EQ(r.Mode().GetExperience(), 300);
}

// The hero at level 1 builds up the growth of levels 2 to 4 once, keeping
// its weapon objects; the same character built straight at level 4 is the
// reference.
TEST(ExperienceMode, LevelUpShowsTheRaisedLevelAppliesGrowthFromTheOldLevelAndPlaysTheJingle)
{
    Rewards r;
    // Needing 100 and gaining 1200 takes the hero from level 1 to 4 with 400 still to go.
    r.Unit(Hero).status.experience = 100;
    r.Unit(Soldier).status.experience = 1200;
    r.Destroy(Role::Attacker, Soldier);
    // Copied before opening, so the check can show that the level-up kept the same weapon objects.
    const std::vector<int> weaponObjects = r.Unit(Hero).status.weaponIds;
    ASSERT_FALSE(r.Open(SLG::ModeExperience, 1));
    CUnit& hero = r.Unit(Hero);
    EXPECT_EQ(hero.status.weaponIds, weaponObjects) << "rebuilt from the record: the weapon objects are lost";
    EXPECT_EQ(hero.status.level, 4);
    EXPECT_EQ(hero.status.experience, 400);
    // A status built straight at level 4 by SetupUnit is the reference for hp, strength, spirit
    // slots and abilities after the growth.
    CUnitStatus reference;
    CCharaProgress record;
    record.level = 4;
    ASSERT_TRUE(r.battle.game.Database().charas.SetupUnit(reference, hero.status.characterId, record, 0));
    EXPECT_EQ(hero.status.battle.hp, reference.battle.hp);
    EXPECT_EQ(hero.status.fund.strength, reference.fund.strength);
    EXPECT_EQ(hero.status.spiritSlots, reference.spiritSlots);
    EXPECT_EQ(hero.status.abilities, reference.abilities);

    CNumberSwitch& level = r.Child<CNumberSwitch>(Window::LevelKey);
    EXPECT_EQ(level.GetState(), Window::LevelRaised);
    EXPECT_EQ(level.GetValue(), 4);
    EXPECT_TRUE(r.Child<CNode>(Window::LevelUpMarkKey).IsVisible());
    const CCharaProgress* progress = r.battle.game.Database().campaign.GetProgress(hero.status.characterId, false);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->level, 4);
    // The music is paused while the level-up shows; after one frame the player's jingle LV_UP
    // plays, not LVUP.
    EXPECT_EQ(r.music.GetState(), CBgmManager::Paused);
    r.RunFrame();
    EXPECT_TRUE(r.soundEffects.IsPlaying("LV_UP"));
    EXPECT_FALSE(r.soundEffects.IsPlaying("LVUP"));

    // After the click the window returns within two frames without waiting for LV_UP, resumes the
    // music and leaves input locked.
    r.Mode().SetState(Window::StateClicked);
    EXPECT_TRUE(r.RunUntilReturned(2)) << "the player's jingle is not waited for";
    EXPECT_EQ(r.music.GetState(), CBgmManager::Playing);
    EXPECT_TRUE(r.battle.game.Input().IsLocked());
}

// When the hero levels up as the attacked unit, LVUP plays and the window waits for it: not
// returned after one frame, returned within the sound's frames plus two.
TEST(ExperienceMode, AnAttackedUnitsLevelUpWaitsForItsJingleBeforeClosing)
{
    Rewards r;
    r.SoldierAttacks();
    r.Record(Role::Attacker).reaction.outcome = OutcomeHit;
    // 600 against the 500 the hero needs raises it exactly one level, to 2.
    r.Unit(Soldier).status.experience = 600;
    r.Destroy(Role::Defender, Soldier);
    r.Open(SLG::ModeExperience, 1);
    r.Mode().SetState(Window::StateClicked);
    r.RunFrame();
    ASSERT_TRUE(r.soundEffects.IsPlaying("LVUP"));
    EXPECT_FALSE(r.RunUntilReturned(1)) << "closed while LVUP plays";
    EXPECT_TRUE(r.RunUntilReturned(Testing::ExchangeModeBattle::SoundFrames + 2));
    EXPECT_EQ(r.Unit(Hero).status.level, 2);
}

TEST(ExperienceMode, ShowsTheUnitsNameAndLevelAndKeepsAStoppedMusicStopped)
{
    Rewards r;
    // With no gain the level switch stays in its normal state showing the unit's own level, the
    // mark is hidden, and music stopped before the window is not resumed.
    r.Unit(Hero).status.level = 15;
    r.music.Stop();
    r.Open(SLG::ModeExperience, 1);
    // The name label must show the face record's name for the unit's face id.
    const CFace* face = r.battle.game.Database().faces.GetFace(r.Unit(Hero).status.faceId);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(r.Text(Window::NameKey), face->name);
    CNumberSwitch& level = r.Child<CNumberSwitch>(Window::LevelKey);
    EXPECT_EQ(level.GetState(), Window::LevelNormal);
    EXPECT_EQ(level.GetValue(), 15);
    EXPECT_FALSE(r.Child<CNode>(Window::LevelUpMarkKey).IsVisible());
    r.Mode().SetState(Window::StateClicked);
    EXPECT_TRUE(r.RunUntilReturned(2));
    EXPECT_EQ(r.music.GetState(), CBgmManager::Stopped) << "resumed music nobody paused";
}

TEST(ExperienceMode, AUnitWithoutAProgressRecordStillGetsItsRewards)
{
    Rewards r;
    // With the hero's progress record erased, the rewards still reach the unit (100 to go and 300
    // gained give level 2), and no record is created.
    r.battle.game.Database().campaign.progress.erase(r.Unit(Hero).status.characterId);
    r.Unit(Hero).status.experience = 100;
    r.Destroy(Role::Attacker, Soldier);
    r.Open(SLG::ModeExperience, 1);
    EXPECT_EQ(r.Unit(Hero).status.level, 2);
    EXPECT_EQ(r.Unit(Hero).status.kills, 1);
    EXPECT_EQ(r.battle.world->ReadVariable(SLG::VarMoney), MoneyBefore + 100);
    EXPECT_EQ(r.battle.game.Database().campaign.GetProgress(r.Unit(Hero).status.characterId, false), nullptr);
}

TEST(ExperienceMode, LevelDifferenceColumns)
{
    struct Case {
        int own, opponent, percent;
    };
    // Own level, opponent level, expected percent: +9 gives 370, +1 gives 130, -1 gives 70 and -6
    // gives 5; beyond +10 it stays 400 (1 vs 40) and beyond -7 it stays 2 (15 vs 1).
    const Case cases[] = {{1, 11, 400}, {1, 40, 400}, {5, 14, 370}, {5, 6, 130}, {10, 10, 100},
                          {10, 9, 70},  {10, 4, 5},   {10, 3, 2},   {15, 1, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelDiffPercent[GetLevelDiffIndex(c.own, c.opponent)], c.percent) << c.own << " vs " << c.opponent;
}

} // namespace
} // namespace QLN::Battle
