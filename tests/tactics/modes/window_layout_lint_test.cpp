// The layout lint of the map and battle windows over the demo's pictures:
// each window is drawn once per element, that element alone over its frame
// hidden, on a screen cleared to a colour no picture uses. Every element's
// drawn box lies inside the frame's drawn box, and no two elements' boxes
// meet, except the pairs each case lists with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tactics/modes/dialogs/system_settings_mode.h"
#include "tactics/modes/menu_mode.h"
#include "tactics/modes/system_menu_mode.h"
#include "tactics/modes/unit_menu_mode.h"
#include "tactics/panels/unit_hover_panel.h"
#include "tests/support/drawn_box.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using QLN::Testing::BlankColour;
using QLN::Testing::Box;
using QLN::Testing::CoveredBox;
using Testing::FieldBattle;

constexpr int LastKey = 40;   // no window here keys a child above it
constexpr int Hero = 0;
constexpr int HeroCell = 78;
constexpr int Soldier = 1;
constexpr int SoldierCell = 80;

// What a window draws with only the child under `key` shown.
Box DrawnBox(FieldBattle& battle, CCompositeNode& window, const std::map<int, CNode*>& children, int key)
{
    std::map<int, bool> wasVisible;
    for (const auto& [childKey, child] : children) {
        wasVisible[childKey] = child->IsVisible();
        child->SetVisible(childKey == key && child->IsVisible());
    }
    CFastPlane& screen = battle.game.Screen();
    screen.Fill(BlankColour);
    battle.world->pass = false;
    window.Dispatch(*battle.world);
    for (const auto& [childKey, child] : children) child->SetVisible(wasVisible[childKey]);
    return CoveredBox(screen);
}

// Two elements a window stacks on purpose, or an element that stands out
// of its frame on purpose (`second` -1), with the reason.
struct Stacked {
    int first;
    int second;
    const char* reason;
};

struct WindowCase {
    const char* name;
    // Builds the window on the battle; the battle keeps it alive.
    std::function<CCompositeNode&(FieldBattle&)> build;
    int frameKey;
    std::vector<Stacked> stacked;
    // The keys of the frame's elements; empty: every other child.
    std::vector<int> elements = {};
};

bool Allowed(const WindowCase& c, int first, int second)
{
    return std::any_of(c.stacked.begin(), c.stacked.end(), [&](const Stacked& s) {
        return (s.first == first && s.second == second) || (s.first == second && s.second == first);
    });
}

void ExpectEveryElementInItsFrameAndApart(FieldBattle& battle, const WindowCase& c)
{
    SCOPED_TRACE(c.name);
    CCompositeNode& window = c.build(battle);
    std::map<int, CNode*> children;
    for (int key = 0; key <= LastKey; ++key)
        if (CNode* child = window.FindChild(key)) children[key] = child;
    ASSERT_TRUE(children.count(c.frameKey)) << "no frame under key " << c.frameKey;
    const Box frame = DrawnBox(battle, window, children, c.frameKey);
    ASSERT_FALSE(frame.Empty()) << "the frame draws nothing";
    std::map<int, Box> boxes;
    for (const auto& [key, child] : children) {
        const bool element = c.elements.empty() || std::count(c.elements.begin(), c.elements.end(), key) > 0;
        if (key == c.frameKey || !element) continue;
        const Box box = DrawnBox(battle, window, children, key);
        if (box.Empty()) continue;
        boxes[key] = box;
        if (!Allowed(c, key, -1))
            EXPECT_TRUE(box.Inside(frame)) << "key " << key << " draws " << Describe(box) << " outside its frame " << Describe(frame);
    }
    for (auto first = boxes.begin(); first != boxes.end(); ++first)
        for (auto second = std::next(first); second != boxes.end(); ++second)
            if (!Allowed(c, first->first, second->first))
                EXPECT_FALSE(first->second.Meets(second->second))
                    << "keys " << first->first << " " << Describe(first->second) << " and " << second->first << " "
                    << Describe(second->second) << " overlap";
}

// A battle with a revealed hero and an unrevealed soldier of the demo cast.
void AddCast(FieldBattle& battle)
{
    battle.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer).position.revealed = true;
    battle.AddUnit(Soldier, "ENEMY_SOLDIER", SideEnemy, SoldierCell, AINormal);
}

std::function<CCompositeNode&(FieldBattle&)> HoverPanel(int side, int unit, bool revealed)
{
    return [side, unit, revealed](FieldBattle& battle) -> CCompositeNode& {
        AddCast(battle);
        battle.world->GetUnit(unit)->position.revealed = revealed;
        battle.world->GetVariable(VarTargetUnit) = unit;
        auto* panel = new CHoverSummaryPanel(side);
        battle.root.AddChild(std::unique_ptr<CNode>(panel), 9);
        panel->OnInit(*battle.world);
        panel->Reset(*battle.world);
        return *panel;
    };
}

template <typename Mode>
std::function<CCompositeNode&(FieldBattle&)> WindowMode()
{
    return [](FieldBattle& battle) -> CCompositeNode& {
        AddCast(battle);
        battle.world->SetActingUnit(Hero);
        auto* mode = new Mode;
        battle.root.AddChild(std::unique_ptr<CNode>(mode), 9);
        mode->Reset(*battle.world);
        mode->OnInit(*battle.world);
        return *mode;
    };
}

// Row `key` of a menu mode: its piece of the frame under key 0.
template <typename Mode>
std::function<CCompositeNode&(FieldBattle&)> MenuRow(int key)
{
    return [key](FieldBattle& battle) -> CCompositeNode& {
        CCompositeNode& menu = WindowMode<Mode>()(battle);
        return dynamic_cast<CCompositeNode&>(*menu.FindChild(key));
    };
}

const Stacked LabelOnButton{CMenuMode::RowButtonKey, 2, "a row's label is written on its button"};
// The unit panel's morale number ends at x 227, over the last pixels of the
// EN gauge that ends at 223 on the right-hand panel.
const Stacked MoraleOnGauge{CUnitPanel::EnKey, CHoverSummaryPanel::MoraleKey,
                            "the right-hand panel's morale number ends over the EN gauge's end"};
// An unknown unit's pips stand on its gauges where the numbers would.
const Stacked PipsOnHp{CUnitPanel::HpKey, CUnitPanel::PipsKey, "an unknown unit's pips stand on its HP gauge"};
const Stacked PipsOnEn{CUnitPanel::EnKey, CUnitPanel::PipsKey, "an unknown unit's pips stand on its EN gauge"};

const WindowCase WindowCases[] = {
    {"hover panel of another side, numbers shown", HoverPanel(0, Soldier, true), CUnitPanel::FrameKey, {}},
    {"hover panel of another side, pips shown", HoverPanel(0, Soldier, false), CUnitPanel::FrameKey, {PipsOnHp, PipsOnEn}},
    {"hover panel of the player's side", HoverPanel(1, Hero, true), CUnitPanel::FrameKey, {MoraleOnGauge}},
    {"settings window", WindowMode<CSystemSettingsMode>(), 0, {{1, -1, "the 設定 tab sits on the frame's top edge"}}},
    {"system menu's rows", WindowMode<CSystemMenuMode>(), 1, {{2, -1, "the コマンド tab sits on the frame's top edge"}},
     {2, 3, 4, 5, 6, 7, 8}},
    {"system menu's numbers", WindowMode<CSystemMenuMode>(), 9, {}, {10, 11, 12, 13}},
    {"system menu's first row", MenuRow<CSystemMenuMode>(3), 0, {LabelOnButton}},
    {"unit menu's first row", MenuRow<CUnitMenuMode>(CUnitMenuMode::FirstRowKey), 0, {LabelOnButton}},
};

TEST(WindowLayoutLint, EveryElementStandsInsideItsFrameAndApartFromTheOthers)
{
    for (const WindowCase& c : WindowCases) {
        FieldBattle battle("");
        ExpectEveryElementInItsFrameAndApart(battle, c);
    }
}

} // namespace
} // namespace QLN::SLG
