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
#include "tactics/panels/label_row.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tests/battle/battle_world.h"
#include "tests/framework/widgets/widget_world.h"
#include "tests/tactics/panels/panel_dump.h"

namespace QLN::Battle {
namespace {

using WidgetTest::WidgetWorld;

std::string Text(CTextLabel& label) { return ToUtf8(label.GetFont().GetText()); }

// The panel dump that also names the candidate buttons with their parts.
class ForecastDump : public SLG::Testing::PanelDump {
protected:
    void Node(const std::string& name, CNode& node, int depth) override
    {
        auto* candidate = dynamic_cast<CSupportCandidateButton*>(&node);
        if (candidate == nullptr) return PanelDump::Node(name, node, depth);
        const RECT& hit = candidate->GetHitRect();
        std::ostringstream extra;
        extra << "hit (" << hit.left << ", " << hit.top << ", " << hit.right << ", " << hit.bottom << ")";
        Line(depth, name, "candidate-button", "-", node, extra.str());
        Node("counts", candidate->GetCountPanel(), depth + 1);
    }
};

TEST(ForecastWindows, BuiltWindowsMatchTheirGoldenDumps)
{
    struct Window {
        const char* golden;
        std::function<std::unique_ptr<CCompositeNode>()> make;
    };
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
    WidgetWorld widgets;
    for (const Window& window : windows) {
        SCOPED_TRACE(window.golden);
        std::unique_ptr<CCompositeNode> built = window.make();
        built->OnInit(widgets.context);
        const std::string dump = "window (" + std::to_string(built->GetX()) + ", " + std::to_string(built->GetY()) +
                                 ")\n" + WindowTest::WindowDump::Of<ForecastDump>(*built);
        EXPECT_EQ(dump, WindowTest::Golden(window.golden, dump));
    }
}

TEST(ForecastWindows, UnitPanelRoleLabelNamesTheRole)
{
    WidgetWorld widgets;
    CForecastUnitPanel panel(1);
    panel.OnInit(widgets.context);
    CTextLabel& role = BuiltChild<CTextLabel>(panel, CForecastUnitPanel::RoleKey);
    panel.SetRoleLabel(true);
    EXPECT_EQ(Text(role), "反撃");
    panel.SetRoleLabel(false);
    EXPECT_EQ(Text(role), "攻撃");
    EXPECT_GT(role.GetTextPlane().GetPlane()->GetWidth(), 0) << "the text was rendered";
}

TEST(ForecastWindows, WeaponPanelNamesTheWeaponOrTheReaction)
{
    struct Case {
        const char* name;
        int weaponOrReaction;
        const char* expected;
    };
    const Case cases[] = {
        {"a weapon object", 3, "試し斬り"},
        {"evade", CParticipantEntry::Evade, "回避"},
        {"defend", CParticipantEntry::Defend, "防御"},
        {"cannot counter", CParticipantEntry::CannotCounter, "反撃不能"},
        {"an unknown weapon object", 9, ""},
    };
    Testing::BattleWorld battle;
    battle.AddWeapon(3).weapon.name = Sjis("試し斬り");
    for (int side : {0, 1}) {
        CForecastWeaponPanel panel(side);
        panel.OnInit(*battle.world);
        CTextLabel& label = BuiltChild<CTextLabel>(panel, CForecastWeaponPanel::WeaponKey);
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.name) + " on side " + std::to_string(side));
            panel.SetWeapon(test.weaponOrReaction, *battle.world);
            EXPECT_EQ(Text(label), test.expected);
            int width = 0;
            int height = 0;
            label.GetFont().GetSize(width, height);
            EXPECT_EQ(side == 0 ? label.GetX() : label.GetX() + width, side == 0 ? 20 : 268)
                << "the left column's texts start at 20, the right column's end at 268";
        }
    }
}

TEST(ForecastWindows, WeaponPanelShowsTheUnit)
{
    Testing::BattleWorld battle;
    SLG::CUnit& unit = battle.AddUnit(0, SLG::SidePlayer, 0);
    unit.status.morale = 123;
    unit.status.spiritFlags.flags[2] = true;
    CForecastWeaponPanel panel(1);
    panel.OnInit(*battle.world);
    panel.SetUnit(unit, *battle.world);
    panel.SetRate(87);
    EXPECT_EQ(BuiltChild<CNumberNode>(panel, CForecastWeaponPanel::MoraleKey).GetValue(), 123);
    EXPECT_EQ(BuiltChild<CNumberNode>(panel, CForecastWeaponPanel::RateKey).GetValue(), 87);
    auto& effects = BuiltChild<SLG::CEffectIconBar>(panel, CForecastWeaponPanel::EffectsKey);
    for (int flag = 0; flag < effects.CountLabels(); ++flag)
        EXPECT_EQ(effects.GetLabel(flag).IsVisible(), flag == 2) << "flag " << flag;
}

// A choice window under a stand-in for the mode, whose state receives the
// sub-state the clicks choose.
struct ChoiceWindow {
    explicit ChoiceWindow(Testing::BattleWorld& battle)
    {
        window.SetParent(CSmartPointer<CNode>::Link(&mode));
        window.OnInit(*battle.world);
    }
    CNode& Child(int key) { return BuiltChild<CNode>(window, key); }

    CNode mode;
    CForecastChoiceWindow window;
};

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
        battle.AddUnit(4, SLG::SidePlayer, 0).status.statusCounters.counters[CStatusCounters::Stun] = test.stun;
        battle.world->GetVariable(SLG::VarTargetUnit) = 4;
        battle.world->GetVariable(SLG::VarBattleAnimation) = test.animation;
        battle.world->GetVariable(SLG::VarSide) = test.side;
        ChoiceWindow choice(battle);
        choice.window.SelectReaction(CForecastChoiceWindow::EvadeKey);   // left from an earlier opening
        choice.window.Reset(*battle.world);
        EXPECT_EQ(choice.Child(CForecastChoiceWindow::AnimationKey).GetState(), test.animationKey);
        EXPECT_EQ(choice.Child(CForecastChoiceWindow::CancelKey).IsActive(), test.cancelActive);
        for (int key : {CForecastChoiceWindow::CounterKey, CForecastChoiceWindow::EvadeKey,
                        CForecastChoiceWindow::DefendKey}) {
            EXPECT_EQ(choice.Child(key).IsVisible(), test.reactionsShown) << "button " << key;
            EXPECT_EQ(choice.Child(key).IsActive(), test.reactionsEnabled) << "button " << key;
            EXPECT_EQ(choice.Child(key).GetState(), CButton::StateNormal) << "button " << key;
        }
        EXPECT_EQ(choice.window.GetSelectedReaction(), -1);
    }
}

TEST(ForecastWindows, ChoiceWindowClicksSetTheModeState)
{
    struct Case {
        const char* name;
        int click;
        int modeState;       // -1: left as it was
        int animation;       // the battle-animation variable afterwards
        int selected;        // the selected reaction button afterwards
    };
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
        battle.world->GetVariable(SLG::VarBattleAnimation) = test.click == CForecastChoiceWindow::ClickAnimationOn ? 0 : 1;
        ChoiceWindow choice(battle);
        choice.window.Reset(*battle.world);
        choice.mode.SetState(Untouched);
        choice.window.SetState(test.click);
        choice.window.Update(*battle.world);
        EXPECT_EQ(choice.mode.GetState(), test.modeState);
        EXPECT_EQ(battle.world->GetVariable(SLG::VarBattleAnimation), test.animation);
        EXPECT_EQ(choice.Child(CForecastChoiceWindow::AnimationKey).GetState(), test.animation);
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

    choice.window.SelectReaction(CForecastChoiceWindow::EvadeKey);
    EXPECT_EQ(evade.GetState(), CButton::StatePressed);
    EXPECT_FALSE(evade.IsActive());

    choice.window.SelectReaction(CForecastChoiceWindow::CounterKey);
    EXPECT_EQ(evade.GetState(), CButton::StateNormal);
    EXPECT_TRUE(evade.IsActive());
    EXPECT_EQ(counter.GetState(), CButton::StateNormal) << "the counter button is never drawn pressed";
    EXPECT_FALSE(counter.IsActive());
}

} // namespace
} // namespace QLN::Battle
