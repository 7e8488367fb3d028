// Filling the weapon row and the weapon effect window from a weapon's facts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/widgets/value_max_panel.h"
#include "framework/windows/weapon_effect_window.h"
#include "framework/windows/weapon_info_window.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tests/framework/widgets/widget_world.h"

namespace QLN {
namespace {

using WidgetTest::WidgetWorld;

// Builds a status-kind weapon with the given seven support boosts and morale bonus; every other
// field keeps its default.
WeaponFacts StatusWeapon(std::array<int, WeaponFacts::BoostCount> boosts, int moraleBonus)
{
    WeaponFacts weapon;
    weapon.kind = WeaponFacts::KindStatus;
    weapon.supportBoosts = boosts;
    weapon.moraleBonus = moraleBonus;
    return weapon;
}

// OnInit builds the window's children before any test calls SetWeapon, which fills them.
struct EffectFixture {
    EffectFixture() { window.OnInit(world.context); }
    // The description label's text, in the encoding the window stores. Expected UTF-8 strings are
    // converted with Sjis before comparing.
    std::string Description() { return BuiltChild<CTextLabel>(window, CWeaponEffectWindow::KeyDescription).GetFont().GetText(); }

    WidgetWorld world;
    CWeaponEffectWindow window;
};

// One fresh window per case, so no text carries over from the previous case.
TEST(WeaponEffectWindow, DescriptionByKind)
{
    struct Case {
        const char* name;
        WeaponFacts weapon;
        const char* text;   // UTF-8
    };
    WeaponFacts cure;
    cure.kind = WeaponFacts::KindCure;
    WeaponFacts refill;
    refill.kind = WeaponFacts::KindRefill;
    WeaponFacts fight;
    // Kind is left at its default. Although this weapon carries a boost, its expected description
    // is empty.
    fight.supportBoosts = {3, 0, 0, 0, 0, 0, 0};
    // Boosts are written in array order, skipping zeros and negatives, and the morale bonus
    // follows when positive. The seventh boost never appears, even at 7. A status weapon with
    // nothing to list still yields the fixed opening and closing words.
    const Case cases[] = {
        {"StatusBonusesThenMorale", StatusWeapon({3, 0, 2, 0, 0, 0, 0}, 5), "味方の腕力+3 命中+2 気力+5 します"},
        {"StatusWithoutBonuses", StatusWeapon({}, 0), "味方のします"},
        {"EveryBonusButSp", StatusWeapon({1, 2, 3, 4, 5, 6, 7}, 0), "味方の腕力+1 魔力+2 命中+3 回避+4 防御+5 技量+6 します"},
        {"NegativeBonusesAreLeftOut", StatusWeapon({-3, 0, 0, 0, 0, 12, 0}, -5), "味方の技量+12 します"},
        {"Cure", cure, "味方のHPを回復します"},
        {"Refill", refill, "味方のENと弾薬を回復します"},
        {"AttackHasNone", fight, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EffectFixture fixture;
        // EN, morale and ammunition left are all 0 and checking is off, so only the kind and
        // bonuses matter here.
        fixture.window.SetWeapon(test.weapon, fixture.world.context, 0, 0, 0, false);
        EXPECT_EQ(fixture.Description(), Sjis(test.text));
    }
}

// Each case sets EN cost to 10 and morale needed to 100. The unit's current values are then
// compared against these to pick digit graphics and the ammunition face.
TEST(WeaponEffectWindow, CheckingShowsWhatTheUnitLacks)
{
    struct Case {
        const char* name;
        bool checking;
        int currentEn;
        int currentMorale;
        int ammunitionLeft;
        int ammunition;
        int enDigits;
        int moraleDigits;
        int ammunitionFace;
    };
    // Equal values count as enough: EN 10 against cost 10 keeps graphic 225, and EN 9 switches to
    // 231. Zero ammunition left warns only while checking and only when the weapon has ammunition
    // at all (5, not 0).
    const Case cases[] = {
        {"EnoughOfEverything", true, 20, 110, 3, 5, 225, 225, CValueMaxPanel::FaceNormal},
        {"ExactlyEnough", true, 10, 100, 1, 5, 225, 225, CValueMaxPanel::FaceNormal},
        {"ShortOfEverything", true, 9, 99, 0, 5, 231, 231, CValueMaxPanel::FaceWarning},
        {"NotCheckingShowsAllNormal", false, 9, 99, 0, 5, 225, 225, CValueMaxPanel::FaceNormal},
        {"WeaponWithoutAmmunition", true, 20, 110, 0, 0, 225, 225, CValueMaxPanel::FaceNormal},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EffectFixture fixture;
        WeaponFacts weapon;
        weapon.enCost = 10;
        weapon.moraleNeeded = 100;
        weapon.ammunition = test.ammunition;
        weapon.hitCorrection = 15;
        fixture.window.SetWeapon(weapon, fixture.world.context, test.currentEn, test.currentMorale,
                                 test.ammunitionLeft, test.checking);
        auto& en = BuiltChild<CNumberNode>(fixture.window, CWeaponEffectWindow::KeyCurrentEn);
        EXPECT_EQ(en.GetValue(), test.currentEn);
        EXPECT_EQ(WidgetWorld::GraphicOf(en.GetSprites()[0]), test.enDigits);
        // The EN number keeps its place (145, 36) whichever digit graphics it uses.
        EXPECT_EQ(en.GetX(), 145);
        EXPECT_EQ(en.GetY(), 36);
        auto& morale = BuiltChild<CNumberNode>(fixture.window, CWeaponEffectWindow::KeyCurrentMorale);
        EXPECT_EQ(WidgetWorld::GraphicOf(morale.GetSprites()[0]), test.moraleDigits);
        EXPECT_EQ(morale.GetY(), 53);
        auto& ammunition = BuiltChild<CValueMaxPanel>(fixture.window, CWeaponEffectWindow::KeyAmmunition);
        EXPECT_EQ(ammunition.GetValueSwitch().GetState(), test.ammunitionFace);
        EXPECT_EQ(ammunition.GetValueSwitch().GetValue(), test.ammunitionLeft);
        // The maximum always shows the weapon's ammunition, while the value shows what the unit
        // has left.
        EXPECT_EQ(ammunition.GetMaximum().GetValue(), test.ammunition);
        EXPECT_EQ(BuiltChild<CNumberNode>(fixture.window, CWeaponEffectWindow::KeyEnCost).GetValue(), 10);
        EXPECT_EQ(BuiltChild<CNumberNode>(fixture.window, CWeaponEffectWindow::KeyMoraleNeeded).GetValue(), 100);
        EXPECT_EQ(BuiltChild<CNumberNode>(fixture.window, CWeaponEffectWindow::KeyHitCorrection).GetValue(), 15);
    }
}

// A row as its owners use it: built, then filled.
struct RowFixture {
    // `compact` picks the row variant and `script` feeds the input node. The row is built here so
    // tests only call SetWeapon.
    explicit RowFixture(bool compact = false, const std::string& script = "") : world(script), row(compact)
    {
        row.OnInit(world.context);
    }
    // Fetches the number switch at `key`; BuiltChild fails the test if the child is missing or of
    // another type.
    CNumberSwitch& Numbers(int key) { return BuiltChild<CNumberSwitch>(row, key); }
    // The x of the face the switch shows.
    int ShownX(int key) { return Numbers(key).GetCurrentChild()->GetX(); }

    WidgetWorld world;
    CWeaponInfoWindow row;
};

// The attack 1200, height 3 and critical correction 10 set here are the values the row tests read
// back.
WeaponFacts RangedWeapon(int minRange, int maxRange)
{
    WeaponFacts weapon;
    weapon.name = Sjis("長弓");
    weapon.attack = 1200;
    weapon.minRange = minRange;
    weapon.maxRange = maxRange;
    weapon.height = 3;
    weapon.criticalCorrection = 10;
    return weapon;
}

// The minimum and the dash appear only when the range spans more than one value; the maximum is
// always shown.
TEST(WeaponInfoWindow, RangeColumns)
{
    struct Case {
        const char* name;
        int minRange;
        int maxRange;
        bool minimumShown;
        int maximumX;
    };
    // The maximum's face moves to x 450 only in the 1-to-12 case, which shows the minimum and has
    // a two-digit maximum. A lone 12 and the span 2 to 5 both stay at 444.
    const Case cases[] = {
        {"SingleRangeShowsOnlyTheMaximum", 1, 1, false, 444},
        {"WideSingleRangeStaysAt444", 12, 12, false, 444},
        {"OneToTwelve", 1, 12, true, 450},
        {"TwoToFive", 2, 5, true, 444},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RowFixture fixture;
        fixture.row.SetWeapon(RangedWeapon(test.minRange, test.maxRange), fixture.world.context, true);
        auto& minimum = fixture.Numbers(CWeaponInfoWindow::KeyMinRange);
        auto& dash = BuiltChild<CStateSwitch>(fixture.row, CWeaponInfoWindow::KeyRangeDash);
        EXPECT_EQ(minimum.IsVisible(), test.minimumShown);
        EXPECT_EQ(dash.IsVisible(), test.minimumShown);
        EXPECT_EQ(fixture.Numbers(CWeaponInfoWindow::KeyMaxRange).GetValue(), test.maxRange);
        EXPECT_EQ(fixture.ShownX(CWeaponInfoWindow::KeyMaxRange), test.maximumX);
        // Positions of the minimum and the dash are only checked when they are shown.
        if (!test.minimumShown) continue;
        EXPECT_EQ(minimum.GetValue(), test.minRange);
        EXPECT_EQ(fixture.ShownX(CWeaponInfoWindow::KeyMinRange), 418);
        EXPECT_EQ(dash.GetCurrentChild()->GetX(), 433);
    }
}

// Usable rows take face 1 and colour 0x36393F for the name. Unusable rows take face 0, colour
// 0x2525DA and a different kind icon.
TEST(WeaponInfoWindow, UsableAndUnusableRows)
{
    struct Case {
        const char* name;
        bool usable;
        int kind;
        int icon;
        COLORREF nameColour;
        int face;
    };
    // COLORREF values are 0x00BBGGRR. Kind 20 is outside the listed kinds, and the icon graphic
    // expected for it is 20, the kind's own value.
    const Case cases[] = {
        {"UsableFight", true, WeaponFacts::KindFight, 108, 0x36393F, 1},
        {"UnusableFightIsRed", false, WeaponFacts::KindFight, 113, 0x2525DA, 0},
        {"UnusableMagicMap", false, WeaponFacts::KindMagicMap, 114, 0x2525DA, 0},
        {"Condition", true, WeaponFacts::KindCondition, 110, 0x36393F, 1},
        {"Status", true, WeaponFacts::KindStatus, 111, 0x36393F, 1},
        {"UnusableRefill", false, WeaponFacts::KindRefill, 117, 0x2525DA, 0},
        {"UnknownKindShowsItsOwnNumber", true, 20, 20, 0x36393F, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RowFixture fixture;
        WeaponFacts weapon = RangedWeapon(1, 3);
        weapon.kind = test.kind;
        // With these two flags set, marks 0 and 2 are expected visible and mark 1 hidden.
        weapon.usableAfterMove = true;
        weapon.arrow = true;
        fixture.row.SetWeapon(weapon, fixture.world.context, test.usable);
        auto& icon = BuiltChild<CSpriteNode>(fixture.row, CWeaponInfoWindow::KeyKindIcon);
        EXPECT_EQ(WidgetWorld::GraphicOf(icon.GetSprite()), test.icon);
        EXPECT_EQ(icon.GetX(), 9);
        EXPECT_EQ(icon.GetY(), 2);
        auto& name = BuiltChild<CTextLabel>(fixture.row, CWeaponInfoWindow::KeyName);
        EXPECT_EQ(name.GetFont().GetText(), Sjis("長弓"));
        EXPECT_EQ(name.GetFont().GetColor(), test.nameColour);
        // A non-zero plane width shows the name was drawn into its text plane, not just stored.
        EXPECT_NE(name.GetTextPlane().GetPlane()->GetWidth(), 0) << "the name is rendered";
        const bool flags[] = {true, false, true};
        for (int mark = 0; mark < 3; ++mark) {
            auto& marks = BuiltChild<CStateSwitch>(fixture.row, CWeaponInfoWindow::KeyMarkP + mark);
            EXPECT_EQ(marks.IsVisible(), flags[mark]) << "mark " << mark;
            // Only visible marks are checked for the row's face.
            if (flags[mark]) {
                EXPECT_EQ(marks.GetState(), test.face) << "mark " << mark;
            }
        }
        // Every number in the row shares the row's face, the range numbers included.
        for (int key : {CWeaponInfoWindow::KeyAttack, CWeaponInfoWindow::KeyMinRange, CWeaponInfoWindow::KeyMaxRange,
                        CWeaponInfoWindow::KeyHeight, CWeaponInfoWindow::KeyCritical})
            EXPECT_EQ(fixture.Numbers(key).GetState(), test.face) << "key " << key;
        EXPECT_EQ(fixture.Numbers(CWeaponInfoWindow::KeyAttack).GetValue(), 1200);
        EXPECT_EQ(fixture.Numbers(CWeaponInfoWindow::KeyHeight).GetValue(), 3);
        EXPECT_EQ(fixture.Numbers(CWeaponInfoWindow::KeyCritical).GetValue(), 10);
    }
}

// The compact row has no row button. The child at the range-dash key is a number switch that
// repeats the attack with face 0, while the main attack keeps face 1.
TEST(WeaponInfoWindow, CompactRowShowsTheAttackTwice)
{
    RowFixture fixture(true);
    EXPECT_EQ(fixture.row.FindChild(CWeaponInfoWindow::KeyRowButton), nullptr) << "no row button";
    fixture.row.SetWeapon(RangedWeapon(1, 3), fixture.world.context, true);
    EXPECT_EQ(fixture.Numbers(CWeaponInfoWindow::KeyAttack).GetState(), 1);
    auto& upgraded = fixture.Numbers(CWeaponInfoWindow::KeyRangeDash);
    EXPECT_EQ(upgraded.GetValue(), 1200);
    EXPECT_EQ(upgraded.GetState(), 0);
}

// Records the row's events.
class CRecordingRow : public CWeaponInfoWindow {
public:
    // Event names in the order the row reported them.
    std::vector<std::string> events;

protected:
    void OnClick(CSceneContext&) override { Record("click"); }
    void OnHover(CSceneContext&) override { Record("hover"); }

private:
    // Returns the row to EventNone after recording. Over five frames the test expects exactly one
    // hover and one click, even though the mouse stays over the button.
    void Record(const char* event)
    {
        events.push_back(event);
        SetState(EventNone);
    }
};

// Frame 1 moves the mouse to (200, 110), inside the row button; frame 2 presses and frame 3
// releases. Frames 4 and 5 must add nothing.
TEST(WeaponInfoWindow, RowButtonReportsHoverAndClick)
{
    // The row at (10, 100): its button at (-16, 104) covers x 0..523.
    WidgetWorld world("1 mouse 200 110\n2 press left\n3 release left");
    CNodeList page;
    auto owned = std::make_unique<CRecordingRow>();
    CRecordingRow& row = *owned;
    // The page owns the row from here; `row` stays a reference into it.
    page.AddChild(std::move(owned), 2);
    // The position is set before OnInit builds the children.
    row.SetPosition(10, 100);
    row.OnInit(world.context);
    for (int frame = 0; frame < 5; ++frame) world.RunFrame(page);
    EXPECT_EQ(row.events, (std::vector<std::string>{"hover", "click"}));
}

} // namespace
} // namespace QLN
