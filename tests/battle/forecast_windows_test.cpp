// The forecast windows: their built layout against golden dumps, and what
// they show for the units of an exchange.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <memory>
#include <string>

#include "battle/forecast/battle_forecast_mode.h"
#include "battle/forecast/forecast_choice_window.h"
#include "battle/forecast/forecast_unit_panel.h"
#include "battle/forecast/forecast_weapon_panel.h"
#include "battle/forecast/support_attack_window.h"
#include "battle/forecast/support_defence_window.h"
#include "battle/forecast/support_frame.h"
#include "database/ability_effects.h"
#include "tactics/panels/label_row.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tests/battle/battle_world.h"
#include "tests/framework/widgets/widget_world.h"
#include "tests/tactics/panels/panel_dump.h"

namespace QLN::Battle {
namespace {

using WidgetTest::WidgetWorld;

// Reads the label's current text back through ToUtf8, so each expectation can compare it against a
// plain UTF-8 literal.
std::string Text(CTextLabel& label) { return ToUtf8(label.GetFont().GetText()); }

// The panel dump that also names the candidate buttons with their parts.
class ForecastDump : public SLG::Testing::PanelDump {
protected:
    // Gives each support candidate button a single line with its hit rectangle, then dumps only
    // its count panel one level deeper. Every other node type goes to the base dump unchanged, so
    // the golden files show candidate buttons in this shorter form.
    void Node(const std::string& name, CNode& node, int depth) override
    {
        // A failed dynamic_cast gives null for every node that is not a candidate button. That is
        // the branch handed back to the base class.
        auto* candidate = dynamic_cast<CSupportCandidateButton*>(&node);
        if (candidate == nullptr) return PanelDump::Node(name, node, depth);
        const RECT& hit = candidate->GetHitRect();
        std::ostringstream extra;
        // The rectangle is written as left, top, right, bottom. For example, a button hit area
        // from (0, 0) to (40, 20) appears as "hit (0, 0, 40, 20)".
        extra << "hit (" << hit.left << ", " << hit.top << ", " << hit.right << ", " << hit.bottom << ")";
        Line(depth, name, "candidate-button", "-", node, extra.str());
        // The call goes back through this override, so a candidate button nested under the count
        // panel would also get the short form. The extra depth indents the panel under its button.
        Node("counts", candidate->GetCountPanel(), depth + 1);
    }
};

// Builds each forecast window fresh, initialises it and compares its dump, led by the window's own
// position, with the golden text for that window.
TEST(ForecastWindows, BuiltWindowsMatchTheirGoldenDumps)
{
    // Pairs a golden file name with a factory, so each window is constructed inside the loop
    // rather than shared between cases.
    struct Window {
        const char* golden;
        std::function<std::unique_ptr<CCompositeNode>()> make;
    };
    // Panels and frames taking a side index have one golden file per side, since the two sides are
    // laid out separately.
    const Window windows[] = {
        {"forecast_unit_panel_0.txt", [] { return std::make_unique<CForecastUnitPanel>(0); }},
        {"forecast_unit_panel_1.txt", [] { return std::make_unique<CForecastUnitPanel>(1); }},
        {"forecast_weapon_panel_0.txt", [] { return std::make_unique<CForecastWeaponPanel>(0); }},
        {"forecast_weapon_panel_1.txt", [] { return std::make_unique<CForecastWeaponPanel>(1); }},
        {"support_frame_0.txt", [] { return std::make_unique<CSupportFrame>(0); }},
        {"support_frame_1.txt", [] { return std::make_unique<CSupportFrame>(1); }},
        {"forecast_choice_window.txt", [] { return std::make_unique<CForecastChoiceWindow>(); }},
        {"support_attack_window.txt", [] { return std::make_unique<CSupportAttackWindow>(); }},
        {"support_defence_window.txt", [] { return std::make_unique<CSupportDefenceWindow>(); }},
    };
    // One widget world serves every window in the list; each window is initialised against the
    // same context.
    WidgetWorld widgets;
    for (const Window& window : windows) {
        // The golden file name is attached to any failure inside this iteration.
        SCOPED_TRACE(window.golden);
        std::unique_ptr<CCompositeNode> built = window.make();
        // The dump is taken after OnInit, the step every test here runs before it looks up built
        // children.
        built->OnInit(widgets.context);
        // The dump below covers the children, so the window's own X and Y are added as a first
        // line; a moved window changes only that line.
        const std::string dump = "window (" + std::to_string(built->GetX()) + ", " + std::to_string(built->GetY()) +
                                 ")\n" + WindowTest::WindowDump::Of<ForecastDump>(*built);
        EXPECT_EQ(dump, WindowTest::Golden(window.golden, dump));
    }
}

// Checks that one role label changes its text in place as SetRoleLabel flips between true and
// false, and that the text is actually drawn.
TEST(ForecastWindows, UnitPanelRoleLabelNamesTheRole)
{
    WidgetWorld widgets;
    CForecastUnitPanel panel(1);
    panel.OnInit(widgets.context);
    // The label is fetched once and read after each call, so SetRoleLabel must update this same
    // child rather than build a new one.
    CTextLabel& role = BuiltChild<CTextLabel>(panel, CForecastUnitPanel::RoleKey);
    panel.SetRoleLabel(true);
    EXPECT_EQ(Text(role), "反撃");
    panel.SetRoleLabel(false);
    EXPECT_EQ(Text(role), "攻撃");
    // A text plane wider than zero shows the text was rendered, not just stored in the font.
    EXPECT_GT(role.GetTextPlane().GetPlane()->GetWidth(), 0) << "the text was rendered";
}

// Feeds a weapon id or one of the reaction codes into each side's weapon panel and checks both the
// text and its alignment.
TEST(ForecastWindows, WeaponPanelNamesTheWeaponOrTheReaction)
{
    struct Case {
        const char* name;
        int weaponOrReaction;
        const char* expected;
    };
    // Weapon 3 is the one registered below; id 9 has no weapon, and its case expects empty text.
    const Case cases[] = {
        {"a weapon object", 3, "試し斬り"},
        {"evade", CParticipantEntry::Evade, "回避"},
        {"defend", CParticipantEntry::Defend, "防御"},
        {"cannot counter", CParticipantEntry::CannotCounter, "反撃不能"},
        {"an unknown weapon object", 9, ""},
    };
    Testing::BattleWorld battle;
    // Sjis turns the literal into the name encoding the weapon record stores, and the label reads
    // that name back.
    battle.AddWeapon(3).weapon.name = Sjis("試し斬り");
    for (int side : {0, 1}) {
        CForecastWeaponPanel panel(side);
        // Each side gets its own panel, so the left and right alignment rules are checked
        // separately.
        panel.OnInit(*battle.world);
        CTextLabel& label = BuiltChild<CTextLabel>(panel, CForecastWeaponPanel::WeaponKey);
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.name) + " on side " + std::to_string(side));
            // The same panel is reused across the cases in order, so each SetWeapon must overwrite
            // the previous text. That includes clearing it for the unknown id, which runs last.
            panel.SetWeapon(test.weaponOrReaction, *battle.world);
            EXPECT_EQ(Text(label), test.expected);
            int width = 0;
            int height = 0;
            // GetSize fills in the drawn text's width and height; only the width matters for
            // alignment.
            label.GetFont().GetSize(width, height);
            // Side 0 is left-aligned, so X itself must be 20. Side 1 is right-aligned, so a text
            // 60 wide must sit at X 208, giving 208 + 60 = 268. Empty text then lies at 268.
            EXPECT_EQ(side == 0 ? label.GetX() : label.GetX() + width, side == 0 ? 20 : 268)
                << "the left column's texts start at 20, the right column's end at 268";
        }
    }
}

// Copies a unit's morale and spirit flags into the weapon panel, sets a rate separately, and
// checks the number nodes and effect icons.
TEST(ForecastWindows, WeaponPanelShowsTheUnit)
{
    Testing::BattleWorld battle;
    SLG::CUnit& unit = battle.AddUnit(0, SLG::SidePlayer, 0);
    unit.status.morale = 123;
    // Only flag 2 is raised, so exactly one icon in the bar may be visible.
    unit.status.spiritFlags.flags[2] = true;
    CForecastWeaponPanel panel(1);
    panel.OnInit(*battle.world);
    panel.SetUnit(unit, *battle.world);
    panel.SetRate(87);
    EXPECT_EQ(BuiltChild<CNumberNode>(panel, CForecastWeaponPanel::MoraleKey).GetValue(), 123);
    EXPECT_EQ(BuiltChild<CNumberNode>(panel, CForecastWeaponPanel::RateKey).GetValue(), 87);
    auto& effects = BuiltChild<SLG::CEffectIconBar>(panel, CForecastWeaponPanel::EffectsKey);
    // Label index and flag index are matched one to one over every label the bar holds.
    for (int flag = 0; flag < effects.CountLabels(); ++flag)
        EXPECT_EQ(effects.GetLabel(flag).IsVisible(), flag == 2) << "flag " << flag;
}

// A choice window under a forecast mode that is never opened, whose state
// receives the sub-state the clicks ask for.
struct ChoiceWindow {
    // The window is linked to the mode before OnInit, so it is initialised already attached. The
    // click test reads the mode's state to see what the window asked for.
    explicit ChoiceWindow(Testing::BattleWorld& battle)
    {
        window.SetParent(CSmartPointer<CNode>::Link(&mode));
        window.OnInit(*battle.world);
    }
    // Looks a built child up by key as a plain node, enough for the state, visibility and activity
    // checks.
    CNode& Child(int key) { return BuiltChild<CNode>(window, key); }

    // Declared before the window, so the mode is built first and destroyed last, outliving the
    // window that points to it.
    CBattleForecastMode mode;
    CForecastChoiceWindow window;
};

// Reset reads the target unit, the battle-animation variable and the side in turn, and must clear
// any reaction left selected.
TEST(ForecastWindows, ChoiceWindowResetFollowsAnimationPhaseAndStun)
{
    struct Case {
        const char* name;
        int animation;
        int side;
        int stun;
        int animationKey;
        bool reactionsShown;
        bool reactionsEnabled;
        bool cancelActive;
    };
    // Traced from the cases: in the player's phase the reaction buttons are hidden and cancel is
    // active. In the enemy and neutral phases the reactions show and cancel is inactive. A stun
    // count of 1 keeps them shown but disables them. The animation button's state always mirrors
    // the variable.
    const Case cases[] = {
        {"player's phase, animation on", 1, SLG::SidePlayer, 0, 1, false, false, true},
        {"player's phase, animation off", 0, SLG::SidePlayer, 0, 0, false, false, true},
        {"enemy phase", 1, SLG::SideEnemy, 0, 1, true, true, false},
        {"enemy phase, stunned defender", 0, SLG::SideEnemy, 1, 0, true, false, false},
        {"neutral phase", 0, 2, 0, 0, true, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Testing::BattleWorld battle;
        // Unit 4 becomes the target through VarTargetUnit, and the case's stun count is written
        // into that unit's status counters.
        battle.AddUnit(4, SLG::SidePlayer, 0).status.statusCounters.counters[StatusStun] = test.stun;
        battle.world->GetVariable(SLG::VarTargetUnit) = 4;
        battle.world->GetVariable(SLG::VarBattleAnimation) = test.animation;
        battle.world->GetVariable(SLG::VarSide) = test.side;
        ChoiceWindow choice(battle);
        // Pressing evade beforehand makes the test prove that Reset returns it to normal and
        // leaves the selection at -1.
        choice.window.SelectReaction(CForecastChoiceWindow::EvadeKey);   // left from an earlier opening
        choice.window.Reset(*battle.world);
        EXPECT_EQ(choice.Child(CForecastChoiceWindow::AnimationKey).GetState(), test.animationKey);
        EXPECT_EQ(choice.Child(CForecastChoiceWindow::CancelKey).IsActive(), test.cancelActive);
        // All three reaction buttons must agree on visibility, activity and a normal drawn state.
        for (int key : {CForecastChoiceWindow::CounterKey, CForecastChoiceWindow::EvadeKey,
                        CForecastChoiceWindow::DefendKey}) {
            EXPECT_EQ(choice.Child(key).IsVisible(), test.reactionsShown) << "button " << key;
            EXPECT_EQ(choice.Child(key).IsActive(), test.reactionsEnabled) << "button " << key;
            EXPECT_EQ(choice.Child(key).GetState(), CButton::StateNormal) << "button " << key;
        }
        EXPECT_EQ(choice.window.GetSelectedReaction(), -1);
    }
}

// Sends each click code through Update and checks the mode state, the animation variable and
// button, and the selected reaction.
TEST(ForecastWindows, ChoiceWindowClicksSetTheModeState)
{
    struct Case {
        const char* name;
        int click;
        int modeState;       // -1: left as it was
        int animation;       // the battle-animation variable afterwards
        int selected;        // the selected reaction button afterwards
    };
    // The mode is set to this value after Reset, so a case expecting Untouched proves the click
    // left the mode state alone.
    constexpr int Untouched = -1;
    const Case cases[] = {
        {"cancel", CForecastChoiceWindow::ClickCancel, ForecastCancel, 1, -1},
        {"confirm", CForecastChoiceWindow::ClickConfirm, ForecastConfirm, 1, -1},
        {"animation off", CForecastChoiceWindow::ClickAnimationOff, Untouched, 0, -1},
        {"animation on", CForecastChoiceWindow::ClickAnimationOn, Untouched, 1, -1},
        {"counter", CForecastChoiceWindow::ClickCounter, ForecastChooseCounter, 1, -1},
        {"evade", CForecastChoiceWindow::ClickEvade, ForecastEvade, 1, CForecastChoiceWindow::EvadeKey},
        {"defend", CForecastChoiceWindow::ClickDefend, ForecastDefend, 1, CForecastChoiceWindow::DefendKey},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Testing::BattleWorld battle;
        battle.world->GetVariable(SLG::VarSide) = SLG::SideEnemy;
        // The variable starts at 0 only for the animation-on click and at 1 otherwise, so both
        // animation clicks change it. Off ends at 0 and on ends at 1.
        battle.world->GetVariable(SLG::VarBattleAnimation) = test.click == CForecastChoiceWindow::ClickAnimationOn ? 0 : 1;
        ChoiceWindow choice(battle);
        choice.window.Reset(*battle.world);
        choice.mode.SetState(Untouched);
        // SetState only stores the click; Update consumes it and acts on it.
        choice.window.SetState(test.click);
        choice.window.Update(*battle.world);
        EXPECT_EQ(choice.mode.GetState(), test.modeState);
        EXPECT_EQ(battle.world->GetVariable(SLG::VarBattleAnimation), test.animation);
        EXPECT_EQ(choice.Child(CForecastChoiceWindow::AnimationKey).GetState(), test.animation);
        // Evade and defend stay selected after their clicks. Counter sets its mode state but
        // leaves the selection at -1.
        EXPECT_EQ(choice.window.GetSelectedReaction(), test.selected);
        EXPECT_EQ(choice.window.GetState(), CForecastChoiceWindow::NoClick) << "the click is used once";
    }
}

TEST(ForecastWindows, ChoiceWindowSelectingAReactionReleasesThePreviousOne)
{
    Testing::BattleWorld battle;
    battle.world->GetVariable(SLG::VarSide) = SLG::SideEnemy;
    ChoiceWindow choice(battle);
    choice.window.Reset(*battle.world);
    CNode& evade = choice.Child(CForecastChoiceWindow::EvadeKey);
    CNode& counter = choice.Child(CForecastChoiceWindow::CounterKey);

    // The chosen reaction is drawn pressed and made inactive, so it cannot be clicked again while
    // chosen.
    choice.window.SelectReaction(CForecastChoiceWindow::EvadeKey);
    EXPECT_EQ(evade.GetState(), CButton::StatePressed);
    EXPECT_FALSE(evade.IsActive());

    // Choosing counter releases evade back to normal and active. Counter itself becomes inactive
    // but is still drawn normal.
    choice.window.SelectReaction(CForecastChoiceWindow::CounterKey);
    EXPECT_EQ(evade.GetState(), CButton::StateNormal);
    EXPECT_TRUE(evade.IsActive());
    EXPECT_EQ(counter.GetState(), CButton::StateNormal) << "the counter button is never drawn pressed";
    EXPECT_FALSE(counter.IsActive());
}

// Support windows over a battle: a defender (id 0) and candidates that the
// test adds, each with one FIGHT weapon of range 1.
struct SupportBattle {
    // Adds the defender as an enemy unit and records its id in the defender entry. Both windows
    // are then attached to the mode, initialised, given the shared entries and given the same
    // reach.
    SupportBattle()
    {
        battle.AddUnit(Defender, SLG::SideEnemy, 0);
        entries[CBattleExchange::Defender].unitId = Defender;
        // Both windows are cast to the base type so the initializer list has one element type.
        for (CSupportWindow* window : {static_cast<CSupportWindow*>(&attack), static_cast<CSupportWindow*>(&defence)}) {
            window->SetParent(CSmartPointer<CNode>::Link(&mode));
            window->OnInit(*battle.world);
            // Both windows point at this one ParticipantEntries. The attack window fills the
            // SupportAttacker slot and the defence window the SupportDefender slot, as the tests
            // below read them.
            window->SetEntries(&entries);
            window->SetReach(1, 0);
        }
    }
    // Places a player unit at the given cell and gives it a single weapon whose id equals the unit
    // id, with range exactly 1. Candidate 6, for example, gets weapon 6 named "槍6". The window
    // receives candidates in call order, and that order becomes slot order.
    SLG::CUnit& AddCandidate(int id, int cell, int attack, CSupportWindow& window)
    {
        SLG::CUnit& unit = battle.AddUnit(id, SLG::SidePlayer, cell);
        CWeaponAction& weapon = battle.AddWeapon(id);
        weapon.weapon.attack = attack;
        weapon.weapon.minRange = weapon.weapon.maxRange = 1;
        weapon.weapon.name = Sjis("槍" + std::to_string(id));
        unit.status.weaponIds = {id};
        window.AddCandidate(id);
        return unit;
    }
    // The active side is set before Reset, because Reset lays the window out and makes its pick
    // from it.
    void Open(CSupportWindow& window, bool active)
    {
        window.SetActiveSide(active);
        window.Reset(*battle.world);
    }

    // Declaration order puts battle and entries before the windows, so both outlive the windows
    // that point at them.
    static constexpr int Defender = 0;
    Testing::BattleWorld battle;
    ParticipantEntries entries;
    CBattleForecastMode mode;
    CSupportAttackWindow attack;
    CSupportDefenceWindow defence;
};

// One candidate in the defence window shows different counts, position and state depending on the
// phase and whether the window is the active side.
TEST(ForecastWindows, CandidateButtonShowsTheCountsOfItsWindowsKind)
{
    struct Case {
        const char* name;
        int side;         // side in turn
        bool active;
        int shownCount;
        int shownLevel;
        int x;
        int state;
        bool clickable;
    };
    // The candidate has 2 support attacks left of level 3 and 1 support defence of level 4.
    const Case cases[] = {
        {"player's phase, active", SLG::SidePlayer, true, 2, 3, 35, CButton::StateNormal, true},
        {"player's phase, passive", SLG::SidePlayer, false, 1, 4, 240, CButton::StatePressed, false},
        {"enemy phase, active", SLG::SideEnemy, true, 1, 4, 35, CButton::StateNormal, true},
        {"enemy phase, passive", SLG::SideEnemy, false, 2, 3, 240, CButton::StatePressed, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SupportBattle support;
        support.battle.world->GetVariable(SLG::VarSide) = test.side;
        // The candidate goes only into the defence window, so it fills slot 0 there.
        SLG::CUnit& unit = support.AddCandidate(5, 1, 1000, support.defence);
        unit.status.supportAttacks = 2;
        unit.status.supportDefences = 1;
        unit.status.SetTalentLevel(Ability::BACKUPATTACK, 3);
        unit.status.SetTalentLevel(Ability::BACKUPDEFENCE, 4);
        support.Open(support.defence, test.active);
        CSupportCandidateButton& button = support.defence.GetButton(0);
        // Tracing the cases, the player's phase shows the attack counts (2 of 3) when active and
        // the defence counts (1 of 4) when passive. The enemy phase shows the reverse.
        EXPECT_EQ(button.GetCountPanel().GetValueSwitch().GetValue(), test.shownCount);
        EXPECT_EQ(button.GetCountPanel().GetMaximum().GetValue(), test.shownLevel);
        EXPECT_EQ(button.GetX(), test.x);
        // An active window sits at X 321 with its buttons at 35; a passive one sits at X 30 with
        // buttons at 240.
        EXPECT_EQ(support.defence.GetX(), test.active ? 321 : 30);
        EXPECT_EQ(button.IsActive(), test.clickable);
        EXPECT_TRUE(button.IsVisible());
        // On the active side the picked button is drawn selected and stays clickable. On the
        // passive side it is drawn pressed and inactive.
        EXPECT_EQ(button.GetState(), test.active ? CToggleButton::StateSelected : test.state)
            << "the automatic pick is drawn selected on the active side";
        EXPECT_EQ(support.defence.GetSelectedSlot(), 0) << "the pick holds on either side";
        // With one candidate, every slot after slot 0 must stay hidden.
        for (int slot = 1; slot < CSupportWindow::SlotCount; ++slot)
            EXPECT_FALSE(support.defence.GetButton(slot).IsVisible()) << "empty slot " << slot;
    }
}

// Two candidates tie in each window, and the automatic pick must land on the later slot.
TEST(ForecastWindows, BestPickTakesTheLaterSlotOnATie)
{
    SupportBattle support;
    support.AddCandidate(5, 1, 1200, support.attack);
    support.AddCandidate(6, 2, 1200, support.attack);
    // Candidate 7 has lower attack, so the tie is only between the first two slots.
    support.AddCandidate(7, 3, 900, support.attack).status.consumption.hp = -500;
    support.AddCandidate(8, 4, 1000, support.defence);
    support.AddCandidate(9, 5, 1000, support.defence);
    support.Open(support.attack, true);
    EXPECT_EQ(support.attack.GetSelectedSlot(), 1) << "equal attack: the later slot";
    EXPECT_EQ(support.entries[CBattleExchange::SupportAttacker].unitId, 6);
    // The weapon entry holds weapon id 6, which AddCandidate gave to unit 6, and the weapon label
    // shows its name.
    EXPECT_EQ(support.entries[CBattleExchange::SupportAttacker].weaponOrReaction, 6);
    EXPECT_EQ(Text(BuiltChild<CTextLabel>(support.attack, CSupportAttackWindow::WeaponNameKey)), "槍6");
    // The defence window is opened on the passive side and still makes its own pick.
    support.Open(support.defence, false);
    EXPECT_EQ(support.defence.GetSelectedSlot(), 1) << "equal HP: the later slot";
    EXPECT_EQ(support.entries[CBattleExchange::SupportDefender].unitId, 9);
    // VarListSlot holds the picked unit's id (9), not its slot index (1).
    EXPECT_EQ(support.battle.world->GetVariable(SLG::VarListSlot), 9);
}

TEST(ForecastWindows, CandidateClicksSwitchSupportOnAndOff)
{
    SupportBattle support;
    support.AddCandidate(5, 1, 1000, support.attack);
    support.AddCandidate(6, 2, 800, support.attack);
    support.Open(support.attack, true);
    // The remaining checks depend on this start: attack 1000 beats 800, so unit 5 in slot 0 is
    // picked. ASSERT stops the test otherwise.
    ASSERT_EQ(support.entries[CBattleExchange::SupportAttacker].unitId, 5);
    CTextLabel& title = BuiltChild<CTextLabel>(support.attack, CSupportWindow::TitleKey);
    const std::string pickedName = Text(title);
    // While a unit is picked, the title shows a name instead of the dashed placeholder.
    EXPECT_NE(pickedName, "--------");

    // The selected one clicked: support off.
    support.battle.world->GetVariable(SLG::VarListSlot) = -1;
    // With VarListSlot at -1, DropPick clears the entry, restores the placeholder, hides the rate
    // and unselects the button.
    support.attack.SetState(CSupportWindow::DropPick);
    support.attack.Update(*support.battle.world);
    EXPECT_EQ(support.entries[CBattleExchange::SupportAttacker].unitId, -1);
    EXPECT_EQ(Text(title), "--------");
    EXPECT_FALSE(BuiltChild<CNode>(support.attack, CSupportAttackWindow::RateKey).IsVisible());
    EXPECT_EQ(support.attack.GetSelectedSlot(), -1);
    EXPECT_NE(support.attack.GetButton(0).GetState(), CToggleButton::StateSelected);

    // Another one clicked: it supports.
    support.battle.world->GetVariable(SLG::VarListSlot) = 6;
    // VarListSlot carries unit id 6, which the window maps to slot 1.
    support.attack.SetState(CSupportWindow::PickUnit);
    support.attack.Update(*support.battle.world);
    EXPECT_EQ(support.entries[CBattleExchange::SupportAttacker].unitId, 6);
    EXPECT_EQ(support.attack.GetSelectedSlot(), 1);
    EXPECT_EQ(support.attack.GetButton(1).GetState(), CToggleButton::StateSelected);
    EXPECT_TRUE(BuiltChild<CNode>(support.attack, CSupportAttackWindow::RateKey).IsVisible());
    // After Update the window's state returns to NoPick, so the pick is handled once.
    EXPECT_EQ(support.attack.GetState(), CSupportWindow::NoPick);

    // The weapon button asks the mode for the weapon list.
    support.attack.SetState(CSupportAttackWindow::ChooseWeapon);
    // Update hands the weapon request to the mode by setting its state.
    support.attack.Update(*support.battle.world);
    EXPECT_EQ(support.mode.GetState(), ForecastChooseSupportWeapon);
}

// The weapon button shows with its label only where it can be pressed: in
// the enemy's phase the window is passive, its candidates standing where
// the plate would, and without a candidate there is no weapon to choose.
TEST(ForecastWindows, TheSupportWeaponButtonShowsOnlyOnTheActiveSideWithACandidate)
{
    struct Case {
        const char* what;
        bool active;
        bool candidate;
        bool shown;
    };
    const Case cases[] = {
        {"the player's side with a candidate", true, true, true},
        {"the player's side without a candidate", true, false, false},
        {"the enemy's phase with a candidate", false, true, false},
    };
    // Each case builds a fresh battle, so no candidate or pick carries over between cases.
    for (const Case& c : cases) {
        SupportBattle support;
        if (c.candidate) support.AddCandidate(5, 1, 1000, support.attack);
        support.Open(support.attack, c.active);
        // The button's visibility, its label's visibility and its activity must all match the one
        // expected value.
        const CNode& button = BuiltChild<CNode>(support.attack, CSupportAttackWindow::WeaponButtonKey);
        EXPECT_EQ(button.IsVisible(), c.shown) << c.what;
        EXPECT_EQ(BuiltChild<CNode>(support.attack, CSupportAttackWindow::ChooseLabelKey).IsVisible(), c.shown) << c.what;
        EXPECT_EQ(button.IsActive(), c.shown) << c.what;
    }
}

// Opening both windows with no candidates hides or disables every slot and resets both support
// entries to -1.
TEST(ForecastWindows, SupportWindowsWithoutCandidatesStayOff)
{
    SupportBattle support;
    // A stale attacker entry is planted first, so the test proves Open clears it rather than
    // keeping it.
    support.entries[CBattleExchange::SupportAttacker] = {4, 4, 50, 0};   // left from an earlier opening
    support.Open(support.attack, true);
    support.Open(support.defence, false);
    // Attack buttons must be hidden and defence buttons inactive in every slot.
    for (int slot = 0; slot < CSupportWindow::SlotCount; ++slot) {
        EXPECT_FALSE(support.attack.GetButton(slot).IsVisible());
        EXPECT_FALSE(support.defence.GetButton(slot).IsActive());
    }
    EXPECT_FALSE(BuiltChild<CNode>(support.attack, CSupportAttackWindow::WeaponButtonKey).IsActive());
    EXPECT_FALSE(BuiltChild<CNode>(support.attack, CSupportAttackWindow::ChooseLabelKey).IsVisible());
    EXPECT_EQ(support.entries[CBattleExchange::SupportAttacker].unitId, -1);
    // The defence entry is checked too, though nothing set it, so both windows reset their own
    // slot.
    EXPECT_EQ(support.entries[CBattleExchange::SupportDefender].unitId, -1);
    EXPECT_EQ(Text(BuiltChild<CTextLabel>(support.defence, CSupportWindow::TitleKey)), "--------");
    EXPECT_FALSE(BuiltChild<CNode>(support.defence, CSupportDefenceWindow::HpKey).IsVisible());
}

// Checks the shown support-attack rate: hit modifier plus hit rate, with the hit rate halved when
// the defender evades, whether or not the afterimage flag is set.
TEST(ForecastWindows, SupportAttackRateIgnoresTheAfterimageAndHalvesAgainstEvasion)
{
    struct Case {
        const char* name;
        int reaction;
        bool afterimage;
    };
    const Case cases[] = {
        {"counter", CParticipantEntry::CannotCounter, false},
        {"evade", CParticipantEntry::Evade, false},
        {"defender with the afterimage", CParticipantEntry::Defend, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SupportBattle support;
        SLG::CUnit& defender = *support.battle.world->GetUnit(SupportBattle::Defender);
        // Only the third case raises spirit flag 2 on the defender; the other two leave it false.
        constexpr int Afterimage = 2;
        defender.status.spiritFlags.flags[Afterimage] = test.afterimage;
        // The defender's reaction code is set before Open, because the rate is computed when the
        // window picks.
        support.entries[CBattleExchange::Defender].weaponOrReaction = test.reaction;
        support.AddCandidate(5, 1, 1000, support.attack);
        support.Open(support.attack, true);
        const CParticipantEntry& entry = support.entries[CBattleExchange::SupportAttacker];
        // A zero hit rate would make the halving check pass trivially, so it must be positive.
        EXPECT_GT(entry.hitRate, 0);
        // Integer halving applies only to Evade. With a hit modifier of 10 and a hit rate of 75,
        // the shown rate is 10 + 37 = 47 against evasion and 85 otherwise.
        const int rate = test.reaction == CParticipantEntry::Evade ? entry.hitRate / 2 : entry.hitRate;
        EXPECT_EQ(BuiltChild<CNumberNode>(support.attack, CSupportAttackWindow::RateKey).GetValue(),
                  entry.hitModifier + rate);
    }
}

} // namespace
} // namespace QLN::Battle
