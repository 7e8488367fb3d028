// The battle forecast on the mode stack over the demo's field map, played
// with scripted clicks: the pointer's glide, cancel and confirm with what
// each leaves, the defender's reaction and the rates it changes, and the
// weapon lists it opens for the defender and the support attacker, and the
// whole screen against golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/forecast/battle_forecast_mode.h"
#include "battle/forecast/forecast_choice_window.h"
#include "battle/forecast/forecast_weapon_panel.h"
#include "battle/forecast/support_attack_window.h"
#include "battle/forecast/support_defence_window.h"
#include "battle/forecast/support_frame.h"
#include "framework/draw/number_node.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/widgets/gauge.h"
#include "framework/widgets/value_max_panel.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/weapon_select_mode.h"
#include "tests/battle/exchange_mode_battle.h"
#include "tests/battle/forecast_clicks.h"
#include "tests/support/drawn_box.h"
#include "tests/support/golden_image.h"
#include "tests/support/layout_picture.h"

namespace QLN::Battle {
namespace {

using Role = CBattleExchange::Role;
using QLN::Testing::Box;
using SLG::CUnit;
using Choice = CForecastChoiceWindow;

// Unit ids; Helper and the ids after it go to the neighbours AddNeighbour places.
constexpr int Hero = 0;
constexpr int Soldier = 1;
constexpr int Helper = 2;
constexpr int HeroCell = 78;
// A scripted click has played after these frames.
constexpr int ClickFrames = 6;

// The hero and a soldier side by side on the field map, one attacking the
// other with its first weapon that reaches; the forecast opened by a driver.
struct FieldForecast {
    // Sets the world variables the forecast reads: the side whose phase it is, the acting and
    // target units, the attacker's weapon and the animation switch; the defender's cell marker
    // gets an attack range of 1, and the random seed is fixed so rates and picks repeat.
    explicit FieldForecast(bool playerAttacks)
    {
        SLG::CWorld& world = *b.battle.world;
        const int soldierCell = world.GetCell(HeroCell)->terrain.neighbours[SLG::Map::DirectionRight];
        hero = &b.battle.AddUnit(Hero, "PLAYER_VESTOR", SLG::SidePlayer, HeroCell, SLG::AIPlayer);
        soldier = &b.battle.AddUnit(Soldier, "ENEMY_SOLDIER", SLG::SideEnemy, soldierCell, SLG::AINormal);
        // attacker and defender point at hero and soldier in the order the case asks.
        attacker = playerAttacks ? hero : soldier;
        defender = playerAttacks ? soldier : hero;
        world.GetVariable(SLG::VarSide) = playerAttacks ? SLG::SidePlayer : SLG::SideEnemy;
        world.GetVariable(SLG::VarActingUnit) = attacker->id;
        world.GetVariable(SLG::VarTargetUnit) = defender->id;
        world.GetVariable(SLG::VarWeapon) = FirstReachingWeapon(*attacker);
        world.GetVariable(SLG::VarBattleAnimation) = 0;
        world.GetCell(defender->position.cell)->GetMarker()->attackRange = 1;
        GameRandom.SetSeed(3);
    }

    // The first weapon object for which CanFire accepts the unit with these arguments; with none
    // it records a failure and returns -1, which is then stored as the weapon.
    int FirstReachingWeapon(const CUnit& unit)
    {
        for (int object : unit.status.weaponIds)
            if (b.battle.world->GetWeapon(object)->CanFire(unit.status, false, 1, 0)) return object;
        ADD_FAILURE() << "no weapon reaches the neighbour";
        return -1;
    }

    // A unit of the cast on the neighbour of `of` in the direction, with one
    // support of each kind left.
    CUnit& AddNeighbour(int id, const char* character, int side, const CUnit& of, int direction)
    {
        // direction indexes the cell's neighbour list; the unit placed there gets the player AI on
        // the player's side and the normal AI otherwise.
        const auto& neighbours = b.battle.world->GetCell(of.position.cell)->terrain.neighbours;
        const int cell = neighbours[static_cast<std::size_t>(direction)];
        const int ai = side == SLG::SidePlayer ? SLG::AIPlayer : SLG::AINormal;
        CUnit& unit = b.battle.AddUnit(id, character, side, cell, ai);
        // One support attack and one support defence left, so the forecast can offer the unit as a
        // candidate.
        unit.status.supportAttacks = 1;
        unit.status.supportDefences = 1;
        return unit;
    }

    // Opens the forecast and runs until it waits for a choice.
    CBattleForecastMode& Open()
    {
        // The driver mode opens the forecast and records how it was resumed; the stack owns it,
        // and caller keeps a raw pointer to watch it.
        auto driver = std::make_unique<SLG::Testing::CCallerMode>(SLG::ModeBattleForecast);
        caller = driver.get();
        b.battle.Start(std::move(driver));
        // Up to ten frames to reach the waiting state; forecast stays null if it never gets there.
        EXPECT_TRUE(b.battle.RunUntil([&] { return Testing::WaitingForecast(b.battle) != nullptr; }, 10));
        forecast = Testing::WaitingForecast(b.battle);
        return *forecast;
    }

    // Schedules a click in the middle of the choice button; it plays only in the frames Settle
    // runs.
    void Click(int choiceKey) { Testing::ScriptClick(b.battle.game, Testing::ChoiceButton(*forecast, choiceKey)); }
    // The frames of a scripted click, then frames until the forecast waits
    // again or returned.
    bool Settle()
    {
        // A scripted click's pointer move and tap happen within ClickFrames frames; only after
        // them does it check whether the forecast waits again or has returned to its caller.
        for (int frame = 0; frame < ClickFrames; ++frame) b.RunFrame();
        return b.battle.RunUntil([&] { return Returned() || Testing::WaitingForecast(b.battle) != nullptr; }, 10);
    }
    // The forecast has returned once the driver has been resumed at least once.
    bool Returned() const { return caller != nullptr && !caller->resumedBy.empty(); }

    // The list's first usable row, clicked; its weapon object.
    int PickFirstUsableRow()
    {
        // The current scene must be the weapon list; the first row that is active and usable gets
        // a scripted click on its row button, and its weapon object is returned before the click
        // plays.
        auto& list = dynamic_cast<SLG::CWeaponSelectMode&>(*b.battle.modeStack->GetCurrentScene());
        for (int row = 0; row < SLG::CWeaponSelectMode::RowCount; ++row) {
            SLG::CWeaponSelectRow& entry = list.GetRow(row);
            if (!entry.IsActive() || !entry.IsUsable()) continue;
            Testing::ScriptClick(b.battle.game,
                                 dynamic_cast<CButton&>(*entry.FindChild(CWeaponInfoWindow::KeyRowButton)));
            return entry.GetWeaponObject();
        }
        ADD_FAILURE() << "no usable row";
        return -1;
    }
    bool ListOpen()
    {
        return b.battle.RunUntil([&] { return b.battle.modeStack->GetCurrentType() == SLG::ModeWeaponSelect; }, 10);
    }
    // Weapon objects of every active row in row order, usable or not.
    std::vector<int> ListedWeapons()
    {
        auto& list = dynamic_cast<SLG::CWeaponSelectMode&>(*b.battle.modeStack->GetCurrentScene());
        std::vector<int> listed;
        for (int row = 0; row < SLG::CWeaponSelectMode::RowCount; ++row)
            if (list.GetRow(row).IsActive()) listed.push_back(list.GetRow(row).GetWeaponObject());
        return listed;
    }

    // The number shown as the rate in the given weapon panel.
    int ShownRate(int weaponPanelKey)
    {
        auto& panel = BuiltChild<CForecastWeaponPanel>(*forecast, weaponPanelKey);
        return BuiltChild<CNumberNode>(panel, CForecastWeaponPanel::RateKey).GetValue();
    }
    CInputNode& Input() { return b.battle.game.Input(); }
    SLG::CWorld& World() { return *b.battle.world; }

    Testing::ExchangeModeBattle b;
    CUnit* hero = nullptr;
    CUnit* soldier = nullptr;
    CUnit* attacker = nullptr;
    CUnit* defender = nullptr;
    SLG::Testing::CCallerMode* caller = nullptr;
    CBattleForecastMode* forecast = nullptr;
};

TEST(BattleForecast, ThePointerGlidesToTheChoicesWhileTheMouseIsHeldThenInputUnlocks)
{
    FieldForecast f(true);
    // Input is locked and the pointer moved before the forecast opens; on each frame of the glide
    // the mouse stays held and input locked, and once the forecast waits the pointer is at the
    // glide's end, released, with input unlocked.
    f.Input().SetLocked(true);
    Testing::PlayLines(f.b.battle.game, "1 mouse 40 30\n");
    auto driver = std::make_unique<SLG::Testing::CCallerMode>(SLG::ModeBattleForecast);
    f.b.battle.Start(std::move(driver));
    ASSERT_TRUE(
        f.b.battle.RunUntil([&] { return f.b.battle.modeStack->GetCurrentType() == SLG::ModeBattleForecast; }, 5));
    auto& forecast = dynamic_cast<CBattleForecastMode&>(*f.b.battle.modeStack->GetCurrentScene());
    int frames = 0;
    // Capped at ten frames, so a glide that never ends fails the checks instead of hanging.
    while (forecast.GetState() == ForecastGliding && frames < 10) {
        EXPECT_TRUE(f.Input().IsMouseHeld());
        EXPECT_TRUE(f.Input().IsLocked());
        f.b.battle.game.RunFrame(f.World(), f.b.battle.root);
        ++frames;
    }
    EXPECT_LE(frames, CBattleForecastMode::GlideFrames);
    EXPECT_EQ(forecast.GetState(), ForecastWaiting);
    int x = 0;
    int y = 0;
    f.Input().GetMousePos(x, y);
    EXPECT_EQ(x, CBattleForecastMode::GlideEndX);
    EXPECT_EQ(y, CBattleForecastMode::GlideEndY);
    EXPECT_FALSE(f.Input().IsMouseHeld());
    EXPECT_FALSE(f.Input().IsLocked());
}

TEST(BattleForecast, CancelAndConfirmLeaveTheirResultForTheAttackMode)
{
    // Each case plays its presses in order, each followed by Settle, and the forecast must not
    // have returned before any press.
    enum Press { RightClick, Confirm };
    struct Case {
        const char* what;
        bool playerAttacks;
        int animation;
        std::vector<Press> presses;
        int result;
        bool resolved;
    };
    // result is the single value left on the world's stack, -1 for a cancel and otherwise the
    // animation switch; resolved says whether the attacker's record now holds the attacker.
    const Case cases[] = {
        {"a right click in the player's phase cancels", true, 1, {RightClick}, -1, false},
        {"confirm leaves the animation switch on", true, 1, {Confirm}, 1, true},
        {"confirm leaves the animation switch off", true, 0, {Confirm}, 0, true},
        {"no cancel in the computer's phase; confirm", false, 1, {RightClick, Confirm}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldForecast f(c.playerAttacks);
        f.World().GetVariable(SLG::VarBattleAnimation) = c.animation;
        f.Open();
        for (Press press : c.presses) {
            EXPECT_FALSE(f.Returned());
            // A right click cancels only in the player's phase; in the computer's it leaves the
            // forecast waiting, so Settle still succeeds.
            if (press == RightClick) Testing::ScriptRightClick(f.b.battle.game);
            if (press == Confirm) f.Click(Choice::ConfirmKey);
            ASSERT_TRUE(f.Settle());
        }
        ASSERT_TRUE(f.Returned());
        // Exactly one value is left for the attack mode.
        ASSERT_EQ(f.World().CountValues(), 1);
        EXPECT_EQ(f.World().TopValue(), c.result);
        EXPECT_EQ(f.b.Record(Role::Attacker).unit.get(), c.resolved ? f.attacker : nullptr);
        if (!c.resolved)
            EXPECT_GE(f.World().GetCell(f.defender->position.cell)->GetMarker()->attackRange, 0)
                << "a cancel keeps the range for the next target";
        // Input stays locked after either result, and the computer's attack also hides the cursor.
        EXPECT_TRUE(f.Input().IsLocked());
        if (!c.playerAttacks) EXPECT_FALSE(f.Input().IsCursorVisible()) << "the computer's attack hides the cursor";
    }
}

// The computer attacks, so the hero is the defender choosing a reaction; rates are read before and
// after the presses.
TEST(BattleForecast, TheDefendersReactionRecomputesTheShownRates)
{
    struct Case {
        const char* what;
        std::vector<int> presses;
        bool evades;
        bool defends;
    };
    const Case cases[] = {
        {"evade halves the attacker's rate before its modifier", {Choice::EvadeKey}, true, false},
        {"defend keeps it whole", {Choice::DefendKey}, false, true},
        {"a counter weapon chosen after evading", {Choice::EvadeKey, Choice::CounterKey}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldForecast f(false);
        CBattleForecastMode& forecast = f.Open();
        // The computer attacks: its unit on the left, the player's on the right.
        const CParticipantEntry opening = forecast.GetEntries()[Role::Defender];
        const CParticipantEntry attacker = forecast.GetEntries()[Role::Attacker];
        const int openingDefenderRate = f.ShownRate(CBattleForecastMode::PlayerWeaponKey);
        const int openingAttackerRate = f.ShownRate(CBattleForecastMode::OpponentWeaponKey);
        // The hero's opening reaction is a weapon, so evading or defending changes it from a
        // counter.
        ASSERT_GE(opening.weaponOrReaction, 0) << "the hero counters at first";
        ASSERT_GT(openingDefenderRate, 0);
        int picked = -1;
        for (int key : c.presses) {
            f.Click(key);
            // The counter button opens the weapon list; the first usable row is clicked there, and
            // the list closes during Settle.
            if (key == Choice::CounterKey) {
                ASSERT_TRUE(f.ListOpen());
                picked = f.PickFirstUsableRow();
            }
            ASSERT_TRUE(f.Settle());
        }
        const CParticipantEntry& reaction = forecast.GetEntries()[Role::Defender];
        if (c.evades) {
            EXPECT_EQ(reaction.weaponOrReaction, CParticipantEntry::Evade);
            EXPECT_EQ(f.ShownRate(CBattleForecastMode::PlayerWeaponKey), 0);
            // Evading shows the defender's rate as 0 and the attacker's as half its rate plus its
            // modifier, clamped to 0..200: a rate of 90 with a modifier of 10 shows 55.
            EXPECT_EQ(f.ShownRate(CBattleForecastMode::OpponentWeaponKey),
                      std::clamp(attacker.hitRate / 2 + attacker.hitModifier, 0, 200));
        } else if (c.defends) {
            EXPECT_EQ(reaction.weaponOrReaction, CParticipantEntry::Defend);
            EXPECT_EQ(f.ShownRate(CBattleForecastMode::PlayerWeaponKey), 0);
            // Defending also shows 0 for the defender but keeps the attacker's opening rate.
            EXPECT_EQ(f.ShownRate(CBattleForecastMode::OpponentWeaponKey), openingAttackerRate);
        } else {
            // The list's first usable weapon is the one the computer proposed.
            EXPECT_EQ(reaction.weaponOrReaction, picked);
            EXPECT_EQ(picked, opening.weaponOrReaction);
            EXPECT_EQ(reaction.hitRate, opening.hitRate);
            EXPECT_EQ(f.ShownRate(CBattleForecastMode::PlayerWeaponKey), openingDefenderRate);
            EXPECT_EQ(f.ShownRate(CBattleForecastMode::OpponentWeaponKey), openingAttackerRate);
        }
        // The chosen reaction's button is taken; the others can be clicked.
        const int chosenKey = c.evades ? Choice::EvadeKey : c.defends ? Choice::DefendKey : Choice::CounterKey;
        for (int key : {Choice::CounterKey, Choice::EvadeKey, Choice::DefendKey})
            EXPECT_EQ(Testing::ChoiceButton(forecast, key).IsActive(), key != chosenKey) << key;
        // While the forecast waits, nothing is left on the world's stack.
        EXPECT_EQ(f.World().CountValues(), 0);
    }
}

TEST(BattleForecast, TheWeaponListsRunForTheirUnitWithoutStatusWeapons)
{
    struct Case {
        const char* what;
        bool playerAttacks;
        bool pick;
    };
    const Case cases[] = {
        {"the counter weapon, list cancelled", false, false},
        {"the support attacker's weapon, picked", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldForecast f(c.playerAttacks);
        // The hero as defender when the computer attacks, or an ally above the hero as support
        // attacker when the player attacks; each case then checks the list, the acting unit and
        // the role's weapon after the list closes.
        CUnit& listed = c.playerAttacks
                            ? f.AddNeighbour(Helper, "ALLY_ISOLD", SLG::SidePlayer, *f.hero, SLG::Map::DirectionTop)
                            : *f.hero;
        // At least two weapons, so one is left to list once the first is made STATUS.
        ASSERT_GE(listed.status.weaponIds.size(), 2u);
        // Its first weapon made STATUS: it must not be listed.
        const int statusWeapon = listed.status.weaponIds.front();
        f.World().GetWeapon(statusWeapon)->weapon.kind = WeaponKind::STATUS;
        CBattleForecastMode& forecast = f.Open();
        const int role = c.playerAttacks ? Role::SupportAttacker : Role::Defender;
        // The role's entry must already name the listed unit, or the list would run for another
        // unit.
        ASSERT_EQ(forecast.GetEntries()[static_cast<std::size_t>(role)].unitId, listed.id);
        // The role's weapon before the list; a cancelled list must leave it unchanged.
        const int before = forecast.GetEntries()[static_cast<std::size_t>(role)].weaponOrReaction;
        if (c.playerAttacks) {
            auto& window = BuiltChild<CSupportAttackWindow>(forecast, CBattleForecastMode::SupportAttackKey);
            Testing::ScriptClick(f.b.battle.game, BuiltChild<CButton>(window, CSupportAttackWindow::WeaponButtonKey));
        } else {
            f.Click(Choice::CounterKey);
        }
        ASSERT_TRUE(f.ListOpen());
        // While the list runs, the acting unit is the listed one and the world's stack is empty.
        EXPECT_EQ(f.World().GetVariable(SLG::VarActingUnit), listed.id);
        EXPECT_EQ(f.World().CountValues(), 0) << "the list took its operands";
        const std::vector<int> shown = f.ListedWeapons();
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(std::count(shown.begin(), shown.end(), statusWeapon), 0);
        int picked = before;
        if (c.pick)
            picked = f.PickFirstUsableRow();
        else
            Testing::ScriptRightClick(f.b.battle.game);
        ASSERT_TRUE(f.Settle());
        ASSERT_FALSE(f.Returned());
        EXPECT_EQ(f.World().GetVariable(SLG::VarActingUnit), f.attacker->id) << "the acting unit is back";
        EXPECT_EQ(forecast.GetEntries()[static_cast<std::size_t>(role)].weaponOrReaction, picked);
        EXPECT_EQ(f.World().CountValues(), 0);
        EXPECT_FALSE(f.Input().IsLocked());
    }
}

// The screen with the forecast open, against
// tests/fixtures/battle/forecast_player_attacks.png (two support attack
// candidates, a support defender shown passive) and
// forecast_player_defends.png (evade clicked, a support defender chosen);
// QLN_UPDATE_GOLDEN=1 rewrites them.
// The support panes take their column's colour, whoever attacks: the left
// one the enemy's, as the opponent's other panels, the right the player's.
TEST(BattleForecast, EachSupportPaneTakesTheColourOfItsColumn)
{
    // The layout picture each support frame is expected to show, with the pane's side as its frame
    // index.
    constexpr int SupportFrameGraphic = 271;
    for (const bool playerAttacks : {true, false}) {
        SCOPED_TRACE(playerAttacks ? "the player attacks" : "the player defends");
        FieldForecast f(playerAttacks);
        CBattleForecastMode& forecast = f.Open();
        GUI::CGuiLibrary& layout = f.b.battle.game.Game().GetSystemLayout();
        const struct {
            int key;
            int side;
        } panes[] = {{CBattleForecastMode::LeftSupportFrameKey, SLG::SideEnemy},
                     {CBattleForecastMode::RightSupportFrameKey, SLG::SidePlayer}};
        for (const auto& pane : panes) {
            auto& frame = BuiltChild<CSpriteNode>(BuiltChild<CCompositeNode>(forecast, pane.key), CSupportFrame::FrameKey);
            EXPECT_TRUE(QLN::Testing::ShowsPicture(frame, layout, SupportFrameGraphic, static_cast<size_t>(pane.side)))
                << "pane " << pane.key;
        }
    }
}

// The forecast with supporters offered: when the player attacks, two of the
// hero's neighbours for the support attack and one of the soldier's for the
// support defence; when the player defends and evades, one of the hero's
// for the support defence.
void OpenWithSupporters(FieldForecast& f, bool playerAttacks)
{
    // The player attacks: two allies beside the hero for the support attack and an enemy right of
    // the soldier for the support defence. The player defends: one ally above the hero.
    if (playerAttacks) {
        f.AddNeighbour(Helper, "ALLY_ISOLD", SLG::SidePlayer, *f.hero, SLG::Map::DirectionTop);
        f.AddNeighbour(Helper + 1, "PLAYER_LIMERA", SLG::SidePlayer, *f.hero, SLG::Map::DirectionLeft);
        f.AddNeighbour(Helper + 2, "ENEMY_SOLDIER", SLG::SideEnemy, *f.soldier, SLG::Map::DirectionRight);
    } else {
        f.AddNeighbour(Helper, "ALLY_OSKEL", SLG::SidePlayer, *f.hero, SLG::Map::DirectionTop);
    }
    CBattleForecastMode& forecast = f.Open();
    if (!playerAttacks) {
        // The support defender is offered only after the hero evades, so the evade is clicked
        // before the entry is checked.
        f.Click(Choice::EvadeKey);
        ASSERT_TRUE(f.Settle());
        EXPECT_EQ(forecast.GetEntries()[Role::SupportDefender].unitId, Helper);
    } else {
        // Either of the two allies may become the support attacker, so only a lower bound is
        // checked.
        EXPECT_GE(forecast.GetEntries()[Role::SupportAttacker].unitId, Helper);
        EXPECT_EQ(forecast.GetEntries()[Role::SupportDefender].unitId, Helper + 2);
    }
    // One more frame so the screen is drawn with the supporters in place.
    f.b.RunFrame();
}

// What `node` draws alone, on a screen cleared to a colour no picture uses.
Box DrawnAlone(FieldForecast& f, CNode& node)
{
    CFastPlane& screen = f.b.battle.game.Screen();
    // Clearing to a colour no picture uses makes the covered box exactly the pixels the node drew.
    screen.Fill(QLN::Testing::BlankColour);
    f.World().pass = false;
    node.Dispatch(f.World());
    return QLN::Testing::CoveredBox(screen);
}

struct DrawnPart {
    int key;
    Box box;
};

// Each support window draws every part inside its own pane, the player's
// on the right, and no two parts meet but the 武器選択 label on its plate:
// no plate runs out past its pane, over the other pane's candidates or past
// the screen's edge.
TEST(BattleForecast, EachSupportWindowKeepsItsPartsInsideItsPaneAndApart)
{
    for (const bool playerAttacks : {true, false}) {
        SCOPED_TRACE(playerAttacks ? "the player attacks" : "the player defends");
        FieldForecast f(playerAttacks);
        ASSERT_NO_FATAL_FAILURE(OpenWithSupporters(f, playerAttacks));
        for (const int windowKey : {CBattleForecastMode::SupportAttackKey, CBattleForecastMode::SupportDefenceKey}) {
            auto& window = BuiltChild<CSupportWindow>(*f.forecast, windowKey);
            SCOPED_TRACE(windowKey == CBattleForecastMode::SupportAttackKey ? "support attack" : "support defence");
            // The pane is the right frame when the window belongs to the active side, else the
            // left; every part's drawn box must lie inside that pane's box.
            const int paneKey =
                window.IsActiveSide() ? CBattleForecastMode::RightSupportFrameKey : CBattleForecastMode::LeftSupportFrameKey;
            const Box pane = DrawnAlone(
                f, BuiltChild<CNode>(BuiltChild<CCompositeNode>(*f.forecast, paneKey), CSupportFrame::FrameKey));
            ASSERT_FALSE(pane.Empty());
            std::vector<DrawnPart> parts;
            // Keys from the title through the last candidate button; keys with no child, or whose
            // child draws nothing, are skipped.
            for (int key = CSupportWindow::TitleKey; key < CSupportWindow::FirstButtonKey + CSupportWindow::SlotCount; ++key) {
                CNode* part = window.FindChild(key);
                if (part == nullptr) continue;
                const Box box = DrawnAlone(f, *part);
                if (box.Empty()) continue;
                EXPECT_TRUE(box.Inside(pane)) << "key " << key << " draws " << Describe(box) << " outside its pane "
                                              << Describe(pane);
                parts.push_back({key, box});
            }
            // The choose label may overlap its weapon button plate whichever key comes first;
            // minmax makes the pair order-free.
            const auto labelOnItsPlate = [&](int first, int second) {
                return windowKey == CBattleForecastMode::SupportAttackKey &&
                       std::minmax(first, second) == std::minmax(static_cast<int>(CSupportAttackWindow::ChooseLabelKey),
                                                                 static_cast<int>(CSupportAttackWindow::WeaponButtonKey));
            };
            // Every pair of drawn parts is checked once, the earlier key first.
            for (size_t first = 0; first < parts.size(); ++first)
                for (size_t second = first + 1; second < parts.size(); ++second)
                    if (!labelOnItsPlate(parts[first].key, parts[second].key))
                        EXPECT_FALSE(parts[first].box.Meets(parts[second].box))
                            << "keys " << parts[first].key << " " << Describe(parts[first].box) << " and "
                            << parts[second].key << " " << Describe(parts[second].box) << " meet";
        }
    }
}

struct NamedPart {
    const char* name;
    CNode* node;
};

// Parts that read left to right on one line: each drawn part ends before
// the next begins, and each stands on the first one's line.
void ExpectReadInOrder(FieldForecast& f, const std::vector<NamedPart>& parts)
{
    std::vector<Box> boxes;
    for (const NamedPart& part : parts) {
        boxes.push_back(DrawnAlone(f, *part.node));
        // The ASSERT ends the helper at the first part that draws nothing, before any order check.
        ASSERT_FALSE(boxes.back().Empty()) << part.name << " draws nothing";
    }
    for (size_t at = 1; at < boxes.size(); ++at) {
        // Touching edges pass: one box's right may equal the next one's left.
        EXPECT_LE(boxes[at - 1].right, boxes[at].left) << parts[at - 1].name << " " << Describe(boxes[at - 1])
                                                       << " does not stand before " << parts[at].name << " "
                                                       << Describe(boxes[at]);
        // The vertical ranges of this part and the first part must overlap, so both stand on one
        // line.
        EXPECT_TRUE(boxes[at].top < boxes[0].bottom && boxes[0].top < boxes[at].bottom)
            << parts[at].name << " " << Describe(boxes[at]) << " is off the line of " << parts[0].name << " "
            << Describe(boxes[0]);
    }
}

// The support defender's HP reads "HP value / maximum" as the unit panels
// read it, on either side, and each candidate's count "remaining / level".
TEST(BattleForecast, SupportPanesReadValueSlashMaximumAfterTheirCaption)
{
    // On either side the support defender's HP reads caption, value, slash and maximum in order,
    // and so does each offered candidate's count.
    for (const bool playerAttacks : {true, false}) {
        SCOPED_TRACE(playerAttacks ? "the player attacks: the defender's pane" : "the player defends: the player's pane");
        FieldForecast f(playerAttacks);
        ASSERT_NO_FATAL_FAILURE(OpenWithSupporters(f, playerAttacks));
        auto& defence = BuiltChild<CSupportDefenceWindow>(*f.forecast, CBattleForecastMode::SupportDefenceKey);
        CGauge& hp = BuiltChild<CGauge>(defence, CSupportDefenceWindow::HpKey);
        ExpectReadInOrder(f, {{"the HP caption", &BuiltChild<CNode>(defence, CSupportDefenceWindow::HpCaptionKey)},
                              {"the HP", &hp.GetValueSwitch()},
                              {"the slash", &hp.GetSeparator()},
                              {"the maximum HP", &hp.GetMaximum()}});
        for (const int windowKey : {CBattleForecastMode::SupportAttackKey, CBattleForecastMode::SupportDefenceKey})
            for (int slot = 0; slot < CSupportWindow::SlotCount; ++slot) {
                CSupportCandidateButton& candidate = BuiltChild<CSupportWindow>(*f.forecast, windowKey).GetButton(slot);
                CValueMaxPanel& count = candidate.GetCountPanel();
                // A level of -1, a unit without the ability, is offered only
                // by this fixture's counts.
                if (candidate.GetUnitId() < 0 || count.GetMaximum().GetValue() < 0) continue;
                SCOPED_TRACE("candidate " + std::to_string(candidate.GetUnitId()));
                ExpectReadInOrder(f, {{"the remaining supports", &count.GetValueSwitch()},
                                      {"the slash", &count.GetSeparator()},
                                      {"the level", &count.GetMaximum()}});
            }
    }
}

// With no supporter a pane shows "--------" and no caption of a figure it
// does not show: neither HP nor the 援攻 or 援防 mark.
TEST(BattleForecast, ASupportPaneWithoutASupporterLeavesNoCaption)
{
    // The player attacks with no neighbours, so both support panes are empty; after one frame
    // neither the HP caption nor either mark draws anything.
    FieldForecast f(true);
    f.Open();
    f.b.RunFrame();
    auto& attack = BuiltChild<CCompositeNode>(*f.forecast, CBattleForecastMode::SupportAttackKey);
    auto& defence = BuiltChild<CCompositeNode>(*f.forecast, CBattleForecastMode::SupportDefenceKey);
    const NamedPart captions[] = {{"援攻", &BuiltChild<CNode>(attack, CSupportAttackWindow::MarkKey)},
                                  {"HP", &BuiltChild<CNode>(defence, CSupportDefenceWindow::HpCaptionKey)},
                                  {"援防", &BuiltChild<CNode>(defence, CSupportDefenceWindow::MarkKey)}};
    for (const NamedPart& caption : captions) EXPECT_TRUE(DrawnAlone(f, *caption.node).Empty()) << caption.name;
}

TEST(BattleForecast, TheScreenMatchesItsGoldenImages)
{
    struct Case {
        const char* file;
        bool playerAttacks;
    };
    // Each case opens the forecast with its supporters and compares the whole screen with its
    // image in the fixtures directory.
    for (const Case& c : {Case{"forecast_player_attacks.png", true}, Case{"forecast_player_defends.png", false}}) {
        SCOPED_TRACE(c.file);
        FieldForecast f(c.playerAttacks);
        ASSERT_NO_FATAL_FAILURE(OpenWithSupporters(f, c.playerAttacks));
        QLN::Testing::ExpectMatchesGoldenImage(f.b.battle.game.Screen(), std::string(QLN_FIXTURES "/battle/") + c.file);
    }
}

} // namespace
} // namespace QLN::Battle
