// The layout lint of the map and battle windows over the demo's pictures:
// each window is drawn once per element, that element alone over its frame
// hidden, on a screen cleared to a colour no picture uses. Every element's
// drawn box lies inside the frame's drawn box (clear of its rim where a case
// asks), no two elements' boxes meet, and the elements a case names draw
// nothing over the writing painted into the frame, except where each case
// says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/effect_side_panel.h"
#include "battle/forecast/forecast_weapon_panel.h"
#include "framework/windows/battle_status_window.h"
#include "tactics/lists/deployed_list.h"
#include "tactics/lists/unit_list_page.h"
#include "tactics/modes/dialogs/penalty_mode.h"
#include "tactics/modes/dialogs/system_settings_mode.h"
#include "tactics/modes/menu_mode.h"
#include "tactics/modes/system_menu_mode.h"
#include "tactics/modes/unit_menu_mode.h"
#include "tactics/modes/weapon_select_mode.h"
#include "tactics/panels/unit_card.h"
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

// A window's children by key.
std::map<int, CNode*> Children(CCompositeNode& window)
{
    std::map<int, CNode*> children;
    for (int key = 0; key <= LastKey; ++key)
        if (CNode* child = window.FindChild(key)) children[key] = child;
    return children;
}

// What a window draws with only the child under `key` shown, left on the
// battle's screen.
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

// The rim of a frame whose elements keep clear of it.
constexpr int Rim = 2;
// Rims, rounded corners and highlights are left out of the frame's body.
constexpr int BodyInset = 4;
// A painted caption against the frame's body colour.
constexpr int WritingDifference = 60;

int Lightness(uint32_t pixel) { return ((pixel >> 16 & 0xFF) * 3 + (pixel >> 8 & 0xFF) * 6 + (pixel & 0xFF)) / 10; }

// The pixels of the frame's body, drawn alone on `screen`, that are writing
// painted into it: far in lightness from the row's most frequent colour,
// which is the body's.
std::vector<std::pair<int, int>> FrameWriting(const CFastPlane& screen, const Box& frame)
{
    std::vector<std::pair<int, int>> writing;
    const Box body = frame.Grown(-BodyInset);
    for (int y = body.top; y < body.bottom; ++y) {
        std::map<uint32_t, int> counts;
        for (int x = body.left; x < body.right; ++x) ++counts[screen.GetPixel(x, y)];
        if (counts.empty()) continue;
        const uint32_t surface = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                     return a.second < b.second;
                                 })->first;
        for (int x = body.left; x < body.right; ++x)
            if (std::abs(Lightness(screen.GetPixel(x, y)) - Lightness(surface)) >= WritingDifference)
                writing.emplace_back(x, y);
    }
    return writing;
}

// How many of the frame's writing pixels an element, drawn alone on
// `screen`, draws over.
int WritingCovered(const CFastPlane& screen, const std::vector<std::pair<int, int>>& writing)
{
    int covered = 0;
    for (const auto& [x, y] : writing)
        if (screen.GetPixel(x, y) != BlankColour) ++covered;
    return covered;
}

// Two elements a window stacks on purpose, or an element that stands out
// of its frame on purpose (`second` StandsOut), or one that sits on the
// frame's top edge, a tab, while it keeps inside the frame's sides and
// bottom (`second` OnTopEdge), with the reason.
struct Stacked {
    int first;
    int second;
    const char* reason;
};
constexpr int StandsOut = -1;
constexpr int OnTopEdge = -2;

struct WindowCase {
    const char* name;
    // Builds the window on the battle; the battle keeps it alive.
    std::function<CCompositeNode&(FieldBattle&)> build;
    int frameKey;
    std::vector<Stacked> stacked;
    // The keys of the frame's elements; empty: every other child.
    std::vector<int> elements = {};
    // Room the elements keep from the frame's outer edge, its rim.
    int rim = 0;
    // Elements that must not draw over the writing painted into the frame.
    std::vector<int> clearOfWriting = {};
};

bool Allowed(const WindowCase& c, int first, int second)
{
    return std::any_of(c.stacked.begin(), c.stacked.end(), [&](const Stacked& s) {
        return (s.first == first && s.second == second) || (s.first == second && s.second == first);
    });
}

void ExpectInsideItsFrame(const WindowCase& c, int key, const Box& box, const Box& frame)
{
    if (Allowed(c, key, StandsOut)) return;
    const Box body = frame.Grown(-c.rim);
    if (Allowed(c, key, OnTopEdge)) {
        EXPECT_TRUE(box.left >= body.left && box.right <= body.right && box.bottom <= body.bottom)
            << "key " << key << " draws " << Describe(box) << " past the sides or the bottom of its frame " << Describe(frame);
        return;
    }
    EXPECT_TRUE(box.Inside(body)) << "key " << key << " draws " << Describe(box) << " outside its frame "
                                  << Describe(frame) << " or on its rim";
}

void ExpectEveryElementInItsFrameAndApart(FieldBattle& battle, const WindowCase& c)
{
    SCOPED_TRACE(c.name);
    CCompositeNode& window = c.build(battle);
    const std::map<int, CNode*> children = Children(window);
    ASSERT_TRUE(children.count(c.frameKey)) << "no frame under key " << c.frameKey;
    const Box frame = DrawnBox(battle, window, children, c.frameKey);
    ASSERT_FALSE(frame.Empty()) << "the frame draws nothing";
    const std::vector<std::pair<int, int>> writing =
        c.clearOfWriting.empty() ? std::vector<std::pair<int, int>>() : FrameWriting(battle.game.Screen(), frame);
    std::map<int, Box> boxes;
    for (const auto& [key, child] : children) {
        const bool element = c.elements.empty() || std::count(c.elements.begin(), c.elements.end(), key) > 0;
        if (key == c.frameKey || !element) continue;
        const Box box = DrawnBox(battle, window, children, key);
        if (box.Empty()) continue;
        boxes[key] = box;
        ExpectInsideItsFrame(c, key, box, frame);
        if (std::count(c.clearOfWriting.begin(), c.clearOfWriting.end(), key) > 0)
            EXPECT_EQ(WritingCovered(battle.game.Screen(), writing), 0) << "key " << key << " draws over writing painted into its frame";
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

// The unit card of `unit`, its portrait left out: the face stands above the
// card on purpose.
std::function<CCompositeNode&(FieldBattle&)> UnitCard(int unit, bool revealed)
{
    return [unit, revealed](FieldBattle& battle) -> CCompositeNode& {
        AddCast(battle);
        battle.world->GetUnit(unit)->position.revealed = revealed;
        battle.world->GetVariable(VarTargetUnit) = unit;
        auto* card = new CUnitCard;
        battle.root.AddChild(std::unique_ptr<CNode>(card), 9);
        card->OnInit(*battle.world);
        card->Reset(*battle.world);
        return *card;
    };
}
const std::vector<int> CardElements = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// A gauge's box reaches up over its numbers, which hang above its bar; the
// icon under the gauge before it stands left of those numbers.
const Stacked HpIconBesideEn{8, 11, "the HP icon stands under its bar, left of the EN numbers' box"};
const Stacked EnIconBesideSp{10, 13, "the EN icon stands under its bar, left of the SP numbers' box"};
// The cover puts a mark in each hidden number's place (the test below), so
// its box spans the card's number columns, over the captions and bars.
constexpr const char* MarksInPlace = "the cover's marks stand where the numbers would, beside the captions, over the bars";

// The weapon list opened for the hero, who carries three weapons.
std::function<CCompositeNode&(FieldBattle&)> WeaponList()
{
    return [](FieldBattle& battle) -> CCompositeNode& {
        for (int operand : {-1, -1, 0}) battle.world->PushValue(operand);
        return WindowMode<CWeaponSelectMode>()(battle);
    };
}

// The hero's first weapon row.
std::function<CCompositeNode&(FieldBattle&)> WeaponRow()
{
    return [](FieldBattle& battle) -> CCompositeNode& {
        return dynamic_cast<CCompositeNode&>(*WeaponList()(battle).FindChild(CWeaponSelectMode::FirstRowKey));
    };
}

// The widest number each of the box's values reaches: trained toughness and
// a penalty run to four digits, quickness to three, move and jump to two.
const std::pair<int, int> BattleStatusWidest[] = {{2, 999}, {3, 9999}, {4, 99}, {5, 99}, {7, 9999}, {8, 99}};

// The status sheet's battle-status box with the widest numbers it shows,
// where the character menu places it.
CCompositeNode& BattleStatusBox(FieldBattle& battle)
{
    auto* box = new CBattleStatusWindow;
    battle.root.AddChild(std::unique_ptr<CNode>(box), 9);
    box->SetPosition(363, 77);
    box->OnInit(*battle.world);
    for (const auto& [key, widest] : BattleStatusWidest) dynamic_cast<CNumberNode&>(*box->FindChild(key)).SetValue(widest);
    return *box;
}
const std::vector<int> BattleStatusNumbers = {2, 3, 4, 5, 7, 8};

// A forecast column for the hero with its first weapon.
std::function<CCompositeNode&(FieldBattle&)> ForecastColumn(int side)
{
    return [side](FieldBattle& battle) -> CCompositeNode& {
        AddCast(battle);
        CUnit& hero = *battle.world->GetUnit(Hero);
        auto* panel = new Battle::CForecastWeaponPanel(side);
        battle.root.AddChild(std::unique_ptr<CNode>(panel), 9);
        panel->OnInit(*battle.world);
        panel->SetUnit(hero, *battle.world);
        panel->SetWeapon(hero.status.weaponIds.front(), *battle.world);
        panel->SetRate(100);
        return *panel;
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

// An on-map effect's panel of `side` with its caption `caption`.
std::function<CCompositeNode&(FieldBattle&)> EffectPanel(int side, int caption)
{
    return [side, caption](FieldBattle& battle) -> CCompositeNode& {
        auto* panel = new Battle::CEffectSidePanel;
        battle.root.AddChild(std::unique_ptr<CNode>(panel), 9);
        panel->SetState(side);
        panel->SetPosition(side == Battle::CEffectSidePanel::SideLeft ? 149 : 321, 170);
        panel->OnInit(*battle.world);
        panel->SetCaption(static_cast<Battle::CEffectSidePanel::Caption>(caption));
        return *panel;
    };
}
const Stacked CaptionTab{Battle::CEffectSidePanel::CaptionKey, OnTopEdge, "the caption is a tab on the panel's top edge"};

const Stacked LabelOnButton{CMenuMode::RowButtonKey, 2, "a row's label is written on its button"};
// An unknown unit's pips stand on its gauges where the numbers would.
const Stacked PipsOnHp{CUnitPanel::HpKey, CUnitPanel::PipsKey, "an unknown unit's pips stand on its HP gauge"};
const Stacked PipsOnEn{CUnitPanel::EnKey, CUnitPanel::PipsKey, "an unknown unit's pips stand on its EN gauge"};

const WindowCase WindowCases[] = {
    {"hover panel of another side, numbers shown", HoverPanel(0, Soldier, true), CUnitPanel::FrameKey, {}},
    {"hover panel of another side, pips shown", HoverPanel(0, Soldier, false), CUnitPanel::FrameKey, {PipsOnHp, PipsOnEn}},
    {"hover panel of the player's side", HoverPanel(1, Hero, true), CUnitPanel::FrameKey, {}},
    {"settings window", WindowMode<CSystemSettingsMode>(), 0, {{1, OnTopEdge, "the 設定 tab sits on the frame's top edge"}}},
    {"system menu's rows", WindowMode<CSystemMenuMode>(), 1, {{2, OnTopEdge, "the コマンド tab sits on the frame's top edge"}},
     {2, 3, 4, 5, 6, 7, 8}},
    {"system menu's numbers", WindowMode<CSystemMenuMode>(), 9, {}, {10, 11, 12, 13}},
    {"system menu's first row", MenuRow<CSystemMenuMode>(3), 0, {LabelOnButton}},
    {"unit menu's first row", MenuRow<CUnitMenuMode>(CUnitMenuMode::FirstRowKey), 0, {LabelOnButton}},
    {"unit card, numbers shown", UnitCard(Hero, true), 0, {HpIconBesideEn, EnIconBesideSp}, CardElements},
    {"unit card, numbers hidden", UnitCard(Soldier, false), 0,
     {HpIconBesideEn, EnIconBesideSp, {2, CUnitCard::CoverKey, MarksInPlace}, {4, CUnitCard::CoverKey, MarksInPlace},
      {9, CUnitCard::CoverKey, MarksInPlace}, {11, CUnitCard::CoverKey, MarksInPlace},
      {13, CUnitCard::CoverKey, MarksInPlace}},
     CardElements, 0, {CUnitCard::CoverKey}},
    {"weapon list", WeaponList(), 0,
     {{1, 2, "the detail captions stand on the list's frame"},
      {1, 5, "a row stands on the list's frame"},
      {1, 6, "a row stands on the list's frame"},
      {1, 7, "a row stands on the list's frame"},
      {1, 8, "a row stands on the list's frame"},
      {1, 9, "a row stands on the list's frame"},
      {1, CWeaponSelectMode::DetailKey, "the details stand on the list's frame"},
      {2, CWeaponSelectMode::DetailKey, "each detail stands beside its caption"}}},
    {"weapon list's rows on its panel", WeaponList(), 1, {}, {5, 6, 7, 8, 9}, Rim},
    {"weapon row", WeaponRow(), 0, {}},
    {"status sheet's battle-status box", BattleStatusBox, 0, {}, {}, Rim, BattleStatusNumbers},
    {"forecast's left hit rate", ForecastColumn(0), Battle::CForecastWeaponPanel::FrameKey, {}, {1}},
    {"forecast's right hit rate", ForecastColumn(1), Battle::CForecastWeaponPanel::FrameKey, {}, {1}},
    {"forecast's left column", ForecastColumn(0), Battle::CForecastWeaponPanel::PlateKey, {}, {3, 4, 5, 6, 7}},
    {"forecast's right column", ForecastColumn(1), Battle::CForecastWeaponPanel::PlateKey, {}, {3, 4, 5, 6, 7}},
    {"penalty window", WindowMode<CPenaltyMode>(), 1,
     {{2, OnTopEdge, "the ペナルティ tab sits on the frame's top edge"},
      {3, 4, "the rule runs under the name column's heading"},
      {3, 5, "the rule runs under the value column's heading"}}},
    {"on-map effect's left panel, attacker", EffectPanel(0, 0), Battle::CEffectSidePanel::FrameKey, {CaptionTab}},
    {"on-map effect's left panel, defender", EffectPanel(0, 1), Battle::CEffectSidePanel::FrameKey, {CaptionTab}},
    {"on-map effect's left panel, support attacker", EffectPanel(0, 2), Battle::CEffectSidePanel::FrameKey, {CaptionTab}},
    {"on-map effect's left panel, support defender", EffectPanel(0, 3), Battle::CEffectSidePanel::FrameKey, {CaptionTab}},
    {"on-map effect's right panel, attacker", EffectPanel(1, 0), Battle::CEffectSidePanel::FrameKey, {CaptionTab}},
    {"on-map effect's right panel, defender", EffectPanel(1, 1), Battle::CEffectSidePanel::FrameKey, {CaptionTab}},
    {"on-map effect's right panel, support attacker", EffectPanel(1, 2), Battle::CEffectSidePanel::FrameKey, {CaptionTab}},
    {"on-map effect's right panel, support defender", EffectPanel(1, 3), Battle::CEffectSidePanel::FrameKey, {CaptionTab}},
    {"on-map effect's right panel, restore", EffectPanel(1, 4), Battle::CEffectSidePanel::FrameKey, {CaptionTab}},
    {"on-map effect's right panel, spirit", EffectPanel(1, 6), Battle::CEffectSidePanel::FrameKey, {CaptionTab}},
    {"on-map effect's right panel, item", EffectPanel(1, 7), Battle::CEffectSidePanel::FrameKey, {CaptionTab}},
};

TEST(WindowLayoutLint, EveryElementStandsInsideItsFrameAndApartFromTheOthers)
{
    for (const WindowCase& c : WindowCases) {
        FieldBattle battle("");
        ExpectEveryElementInItsFrameAndApart(battle, c);
    }
}

// Where the card writes its numbers, each right-aligned on its bottom line:
// level, experience, each gauge's value and maximum, the morale.
struct NumberPlace {
    const char* name;
    int right;
    int bottom;
};
const NumberPlace CardNumbers[] = {
    {"Lv", 245, 4},          {"Exp", 320, 4},         {"HP", 219, 45}, {"HP maximum", 276, 45}, {"EN", 219, 61},
    {"EN maximum", 252, 61}, {"SP", 219, 77},         {"SP maximum", 252, 77}, {"morale", 308, 81},
};
// The narrowest mark a hidden number may leave, and the numbers' height.
constexpr int MarkWidth = 8;
constexpr int DigitHeight = 10;

// An unrevealed unit's card hides its numbers; its cover puts a mark where
// each stood, so no slash or caption of a row is left without its values.
TEST(WindowLayoutLint, AnUnrevealedUnitsCardMarksEveryHiddenNumberInItsPlace)
{
    FieldBattle battle("");
    CCompositeNode& card = UnitCard(Soldier, false)(battle);
    card.SetPosition(19, 344);
    const std::map<int, CNode*> children = Children(card);
    DrawnBox(battle, card, children, CUnitCard::CoverKey);
    const CFastPlane& cover = battle.game.Screen();
    for (const NumberPlace& number : CardNumbers) {
        int marked = 0;
        for (int y = 344 + number.bottom - DigitHeight; y < 344 + number.bottom; ++y)
            for (int x = 19 + number.right - MarkWidth; x < 19 + number.right; ++x)
                if (cover.GetPixel(x, y) != BlankColour) ++marked;
        EXPECT_GT(marked, 0) << "nothing marks the hidden " << number.name;
    }
}

// The deployed list and the card of the unit pointed at in it: the card's
// portrait stands above the card, below the list's frame, and a rim's width
// clear of it.
TEST(WindowLayoutLint, TheDeployedListEndsAboveThePortraitOfTheCardUnderIt)
{
    FieldBattle battle("");
    auto& list = dynamic_cast<CDeployedListMode&>(WindowMode<CDeployedListMode>()(battle));
    battle.world->GetVariable(VarTargetUnit) = Hero;
    CUnitCard& card = list.GetCard();
    card.Reset(*battle.world);
    card.SetVisible(true);
    CDeployedListPage& page = list.GetPage();
    const Box frame = DrawnBox(battle, page, Children(page), CUnitListPage::FrameKey);
    const Box portrait = DrawnBox(battle, card, Children(card), CUnitCard::PortraitKey);
    ASSERT_FALSE(portrait.Empty());
    EXPECT_FALSE(portrait.Meets(frame.Grown(Rim))) << "the portrait " << Describe(portrait) << " covers the list's frame "
                                                   << Describe(frame);
}

} // namespace
} // namespace QLN::SLG
