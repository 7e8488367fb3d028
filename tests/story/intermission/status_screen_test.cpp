// The status screen: the selected member's sheet (five sections of a fixed
// number of rows) and its weapon page (listable weapons with the upgrade
// bonus, the effect window of the row pointed at), and the buttons between.
#include <gtest/gtest.h>

#include "framework/draw/number_node.h"
#include "framework/draw/text_label.h"
#include "framework/widgets/button.h"
#include "framework/widgets/id_name_text.h"
#include "framework/widgets/value_max_panel.h"
#include "framework/windows/weapon_effect_window.h"
#include "framework/windows/weapon_info_window.h"
#include "story/intermission/status_screen.h"
#include "tests/story/intermission/party_world.h"

namespace QLN {
namespace {

using IntermissionTest::PartyWorld;

// Id of the only member the fixture adds, builds and selects, and whose status each test edits.
constexpr int Hero = 3;

// Names the tests can read back; the program registers the game's own.
class NameTables {
public:
    // Registers the tables by pointer to this object's members, so they hold only while the object
    // lives.
    NameTables()
    {
        SetIdNameTable(IdNameAbility, &abilities_);
        SetIdNameTable(IdNameSpirit, &spirits_);
        SetIdNameTable(IdNameItem, &items_);
    }
    // Unregisters each kind by setting it to null, so nothing is left pointing at this object's
    // tables once it is destroyed.
    ~NameTables()
    {
        for (int kind : {IdNameAbility, IdNameSpirit, IdNameItem}) SetIdNameTable(kind, nullptr);
    }

private:
    // Ability 99 is not here, so a row for it shows an empty name. Talents are read from this
    // table too: talent 3 shows as "Fund".
    IdNameTable abilities_{{3, "Fund"}, {4, "Counter"}, {7, "Chain"}, {8, "Attacker"}, {9, "Revenge"},
                           {10, "Guard"}, {11, "Insight"}, {12, "HitAway"}};
    IdNameTable spirits_{{0, "Focus"}, {1, "Strike"}, {2, "Guts"}};
    // Item 55 has no entry, so it shows as an empty name.
    IdNameTable items_{{1, "Booster"}};
};

// The name comes from the attack: attack 1500 gives "W1500". With no ammunition given, it is 0.
CWeapon MakeWeapon(int kind, int attack, int upgradeClass, int ammunition = 0)
{
    CWeapon weapon;
    weapon.name = "W" + std::to_string(attack);
    weapon.kind = kind;
    weapon.attack = attack;
    weapon.upgradeClass = upgradeClass;
    weapon.ammunition = ammunition;
    return weapon;
}

// Members are built in declaration order and destroyed in reverse. So the name tables are
// registered before the screen exists and stay registered until it is gone.
struct ScreenFixture {
    NameTables names;
    PartyWorld world;
    CStatusScreen screen;

    // Adds the hero and builds the party, then gives the screen the context once with OnInit.
    // Select then writes the selection and resets, so each test starts on the hero's sheet.
    ScreenFixture()
    {
        world.AddCharacter(Hero);
        world.Build();
        screen.OnInit(world.party);
        Select(Hero);
    }
    CPartyStatus& Status() { return world.party.FindMember(Hero)->status; }
    void Select(int id)
    {
        // A reset reads the member from this context variable; an id not in the party, such as -1
        // or 99, selects no one.
        world.party.GetVariable(CIntermissionContext::VariableSelected) = id;
        screen.Reset(world.party);
    }
    // Re-reads the selected member without changing it; tests call it after editing Status, which
    // the screen does not see until a reset.
    void Refresh() { screen.Reset(world.party); }
    CNode& Content(int kind) { return screen.GetSheet().GetSection(kind).GetContent(); }
    // Casts the section content to a composite and finds the row by key, with no null check, so
    // the key must exist.
    CNode& Row(int kind, int key) { return *dynamic_cast<CCompositeNode&>(Content(kind)).FindChild(key); }
    std::string Text(int kind, int key)
    {
        CNode& row = Row(kind, key);
        // A hidden row reads as "(hidden)", so an expected list can tell a hidden row from a shown
        // row whose name is empty.
        return row.IsVisible() ? dynamic_cast<CTextLabel&>(row).GetFont().GetText() : "(hidden)";
    }
    std::vector<std::string> Texts(int kind, int rowCount)
    {
        std::vector<std::string> texts;
        for (int key = 0; key < rowCount; ++key) texts.push_back(Text(kind, key));
        return texts;
    }
    int Number(int kind, int key) { return dynamic_cast<CNumberNode&>(Row(kind, key)).GetValue(); }

    CStatusWeaponPage& Page() { return screen.GetWeaponPage(); }
    // Weapon rows are children of the page, keyed from KeyFirstRow: row 2 is KeyFirstRow + 2.
    CNode& WeaponRow(int index) { return *Page().FindChild(CStatusWeaponPage::KeyFirstRow + index); }
    int Attack(int index)
    {
        // Reads the attack from the number switch inside the row's weapon info window.
        return dynamic_cast<CNumberSwitch&>(*dynamic_cast<CWeaponInfoWindow&>(WeaponRow(index))
                                                 .FindChild(CWeaponInfoWindow::KeyAttack))
            .GetValue();
    }
    // Counts the visible rows. For each row it also checks that the row is active exactly when
    // visible, and that the effect window at the same index shares its visibility.
    int ShownRows()
    {
        int shown = 0;
        for (int index = 0; index < CStatusWeaponPage::RowCount; ++index) {
            const bool visible = WeaponRow(index).IsVisible();
            EXPECT_EQ(WeaponRow(index).IsActive(), visible) << index;
            EXPECT_EQ(Page().GetEffects().GetChild(index)->IsVisible(), visible) << index;
            shown += visible;
        }
        return shown;
    }
    // Replaces the member's weapon list. Database ids start at 100 in the given order, so two
    // weapons become 100 and 101, and the records at those ids are overwritten.
    void AddWeapons(const std::vector<CWeapon>& weapons)
    {
        Status().weaponIds.clear();
        int id = 100;
        for (const CWeapon& weapon : weapons) {
            world.Database().weapons.weapons[id] = weapon;
            Status().weaponIds.push_back(id++);
        }
    }
};

using Hidden = std::vector<std::string>;
const std::string H = "(hidden)";

TEST(StatusScreen, SectionsShowTheirListsUpToTheirRows)
{
    struct Case {
        const char* what;
        std::vector<CIdValue> abilities;
        std::vector<CIdValue> trained;
        std::vector<std::string> expected;
    };
    // Learned abilities come first, then trained ones, each with its level as a suffix unless it
    // is 0: {3, 2} shows "Fund2". Six rows cut seven entries after the sixth, so {4, 3} is
    // dropped. A duplicated id keeps the position where it is learned and takes the higher level.
    const Case cases[] = {
        {"three learned, two trained", {{3, 2}, {7, 0}, {8, 0}}, {{4, 1}, {9, 0}},
         {"Fund2", "Chain", "Attacker", "Counter1", "Revenge", H}},
        {"seven entries keep six rows", {{7, 0}, {8, 0}, {9, 0}, {10, 0}}, {{11, 0}, {12, 0}, {4, 3}},
         {"Chain", "Attacker", "Revenge", "Guard", "Insight", "HitAway"}},
        {"none", {}, {}, {H, H, H, H, H, H}},
        {"an unnamed ability", {{99, 0}}, {}, {"", H, H, H, H, H}},
        // One ability learned and trained is one row, at the level it has.
        {"learned, then trained higher", {{4, 1}, {7, 0}}, {{4, 2}, {9, 0}}, {"Counter2", "Chain", "Revenge", H, H, H}},
        {"trained, learned higher since", {{4, 3}}, {{4, 2}}, {"Counter3", H, H, H, H, H}},
    };
    // One fixture serves every case, so each refresh must hide again the rows an earlier case
    // filled.
    ScreenFixture fixture;
    for (const Case& test : cases) {
        fixture.Status().abilities = test.abilities;
        fixture.Status().trainedTalents = test.trained;
        fixture.Refresh();
        EXPECT_EQ(fixture.Texts(CStatusSection::KindAbilities, 6), test.expected) << test.what;
    }
}

TEST(StatusScreen, ItemsAndTalentsFillFourRowsAndAnUnnamedItemShowsEmpty)
{
    ScreenFixture fixture;
    // Items fill four rows, leaving two hidden. Talents give five entries for four rows, so the
    // fifth, ability 8, is dropped; {3, 4} shows "Fund4".
    fixture.Status().items = {{1, 0}, {55, 1}};
    fixture.Status().talents = {{10, 0}, {3, 4}, {11, 0}, {12, 0}, {8, 0}};
    fixture.Refresh();
    EXPECT_EQ(fixture.Texts(CStatusSection::KindItems, 4), (Hidden{"Booster", "", H, H}));
    EXPECT_EQ(fixture.Texts(CStatusSection::KindTalents, 4), (Hidden{"Guard", "Fund4", "Insight", "HitAway"}));
}

TEST(StatusScreen, SpiritRowsStopAtTheFirstEmptySlotWithTheirCosts)
{
    ScreenFixture fixture;
    auto& slots = fixture.Status().spiritSlots;
    // Slot 3 has id -1, so the rows stop there; the valid slots after it, {1, 99} and {0, 5}, are
    // never shown.
    slots = {CIdValue{0, 10}, {1, 25}, {2, 40}, {-1, 0}, {1, 99}, {0, 5}};
    fixture.Refresh();
    EXPECT_EQ(fixture.Texts(CStatusSection::KindSpirits, 6), (Hidden{"Focus", "Strike", "Guts", H, H, H}));
    // Keys 6 to 11 are the cost rows paired with name rows 0 to 5. Only the first three are
    // visible.
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(fixture.Row(CStatusSection::KindSpirits, 6 + row).IsVisible(), row < 3) << row;
    }
    // Row 0's cost is slot 0's value, 10; key 8 is row 2's cost, 40.
    EXPECT_EQ(fixture.Number(CStatusSection::KindSpirits, 6), 10);
    EXPECT_EQ(fixture.Number(CStatusSection::KindSpirits, 8), 40);
}

TEST(StatusScreen, FundValuesPutAvoidBeforeHitAndIncludeTraining)
{
    ScreenFixture fixture;
    CPartyStatus& status = fixture.Status();
    // Starts from default stats so only the six values set below feed the rows.
    status.fund = CFundStats{};
    status.fund.strength = 100;
    status.fund.magic = 110;
    status.fund.hit = 120;
    status.fund.avoid = 130;
    status.fund.defence = 140;
    status.fund.skill = 150;
    status.trainedGains.strength = 5;
    status.trainedGains.hit = 3;
    fixture.Refresh();
    // The key order is strength, magic, avoid, hit, defence, skill, with training added. Strength
    // is 100 + 5 = 105, and hit is 120 + 3 = 123, shown fourth after avoid's 130.
    const int expected[] = {105, 110, 130, 123, 140, 150};
    for (int key = 0; key < 6; ++key) EXPECT_EQ(fixture.Number(CStatusSection::KindFundValues, key), expected[key]) << key;
}

TEST(StatusScreen, NoSelectedMemberShowsNothing)
{
    ScreenFixture fixture;
    // Gives the member a listable weapon, so an empty weapon page can come only from having no
    // member selected.
    fixture.AddWeapons({MakeWeapon(WeaponKind::FIGHT, 1000, 0)});
    fixture.Refresh();
    for (int selected : {-1, 99}) {
        fixture.Select(selected);
        EXPECT_FALSE(fixture.screen.GetSheet().IsVisible()) << selected;
        EXPECT_EQ(fixture.ShownRows(), 0) << selected;
    }
}

TEST(StatusScreen, ButtonsSwitchPagesAndResetKeepsThePageShown)
{
    ScreenFixture fixture;
    // The page switch starts on the sheet. The context holds pointers to the screen's own sheet
    // and weapon page, which the two checks after this compare by address.
    CStateSwitch& pages = fixture.screen.GetPages();
    EXPECT_EQ(pages.GetState(), CStatusScreen::PageSheet);
    EXPECT_EQ(fixture.world.party.statusSheet.get(), &fixture.screen.GetSheet());
    EXPECT_EQ(fixture.world.party.weaponPage.get(), &fixture.screen.GetWeaponPage());
    struct Step {
        int code;
        int page;
    };
    // Asking for the weapons page twice in a row must leave it shown; the last step goes back to
    // the sheet.
    for (const Step& step : {Step{CStatusScreen::StateShowWeapons, CStatusScreen::PageWeapons},
                             Step{CStatusScreen::StateShowWeapons, CStatusScreen::PageWeapons},
                             Step{CStatusScreen::StateShowSheet, CStatusScreen::PageSheet}}) {
        fixture.screen.SetState(step.code);
        fixture.screen.Update(fixture.world.party);
        EXPECT_EQ(pages.GetState(), step.page) << step.code;
        // The tab of the page shown is drawn pressed, the other is not.
        for (const auto& [key, page] : {std::pair{CStatusScreen::KeySheetButton, CStatusScreen::PageSheet},
                                       std::pair{CStatusScreen::KeyWeaponButton, CStatusScreen::PageWeapons}})
            EXPECT_EQ(dynamic_cast<CTabButton&>(*fixture.screen.FindChild(key)).IsShown(), page == step.page) << step.code;
        // Update consumes the button code and returns the screen to idle, so the same page request
        // is not acted on again.
        EXPECT_EQ(fixture.screen.GetState(), CStatusScreen::StateIdle);
    }
    // A reset after switching must keep the weapons page shown, not go back to the sheet.
    fixture.screen.SetState(CStatusScreen::StateShowWeapons);
    fixture.screen.Update(fixture.world.party);
    fixture.Refresh();
    EXPECT_EQ(pages.GetState(), CStatusScreen::PageWeapons);
}

TEST(StatusScreen, ResetRefillsThePageNotShownAndTheSheetLinkRefills)
{
    ScreenFixture fixture;
    fixture.AddWeapons({MakeWeapon(WeaponKind::FIGHT, 1000, 0)});
    fixture.Status().abilities = {{7, 0}};
    fixture.Refresh();
    // The sheet is shown, yet the reset has also filled the weapon page with the one weapon.
    EXPECT_EQ(fixture.ShownRows(), 1);
    // The abilities change with no reset. Setting the sheet to StateRefresh and dispatching it
    // with the context's pass flag set makes it re-read them, and its state returns to 0.
    fixture.Status().abilities = {{8, 0}};
    fixture.screen.GetSheet().SetState(CStatusSheet::StateRefresh);
    fixture.world.party.pass = true;
    fixture.screen.GetSheet().Dispatch(fixture.world.party);
    EXPECT_EQ(fixture.Text(CStatusSection::KindAbilities, 0), "Attacker");
    EXPECT_EQ(fixture.screen.GetSheet().GetState(), 0);
}

TEST(StatusWeaponPage, ListableWeaponsFillContiguousRowsUpToFive)
{
    struct Case {
        const char* what;
        std::vector<int> kinds;
        std::vector<int> attacks;
    };
    using K = std::vector<int>;
    // MakeWeapon gives attack 1000 + 100 × index, and kinds 2 and 3 take no row. So {0, 2, 1}
    // shows 1000 and 1200, and {3, 0, 2} shows only index 1, 1100. Seven listable weapons keep the
    // first five.
    const Case cases[] = {
        {"a collaboration weapon between two", K{0, 2, 1}, K{1000, 1200}},
        {"both collaboration kinds", K{3, 0, 2}, K{1100}},
        {"seven listable", K{0, 0, 0, 0, 0, 0, 0}, K{1000, 1100, 1200, 1300, 1400}},
        {"none", K{}, K{}},
    };
    ScreenFixture fixture;
    for (const Case& test : cases) {
        std::vector<CWeapon> weapons;
        for (size_t i = 0; i < test.kinds.size(); ++i) {
            // Upgrade class F adds no bonus, so each row shows the base attack.
            weapons.push_back(MakeWeapon(test.kinds[i], 1000 + 100 * static_cast<int>(i), WeaponUpgradeClassF));
        }
        fixture.AddWeapons(weapons);
        fixture.Refresh();
        // ASSERT leaves the whole test on a wrong count, skipping the attack reads of rows that
        // are not there.
        ASSERT_EQ(fixture.ShownRows(), static_cast<int>(test.attacks.size())) << test.what;
        for (size_t i = 0; i < test.attacks.size(); ++i) {
            EXPECT_EQ(fixture.Attack(static_cast<int>(i)), test.attacks[i]) << test.what << " row " << i;
        }
    }
}

TEST(StatusWeaponPage, AnUnknownWeaponIdTakesNoRow)
{
    ScreenFixture fixture;
    fixture.AddWeapons({MakeWeapon(WeaponKind::FIGHT, 1500, 0)});
    // Id 7777 has no database record; it goes first in the list, yet the known weapon still takes
    // row 0.
    fixture.Status().weaponIds.insert(fixture.Status().weaponIds.begin(), 7777);
    fixture.Refresh();
    EXPECT_EQ(fixture.ShownRows(), 1);
    EXPECT_EQ(fixture.Attack(0), 1500);
}

TEST(StatusWeaponPage, EffectWindowShowsFullAmmunition)
{
    ScreenFixture fixture;
    // A weapon with six rounds shows 6 as both value and maximum in its effect window.
    fixture.AddWeapons({MakeWeapon(WeaponKind::FIGHT, 1500, 0, 6)});
    fixture.Refresh();
    auto& effect = dynamic_cast<CWeaponEffectWindow&>(*fixture.Page().GetEffects().GetChild(0));
    auto& ammunition = dynamic_cast<CValueMaxPanel&>(*effect.FindChild(CWeaponEffectWindow::KeyAmmunition));
    EXPECT_EQ(ammunition.GetValueSwitch().GetValue(), 6);
    EXPECT_EQ(ammunition.GetMaximum().GetValue(), 6);
}

TEST(StatusWeaponPage, PointingAtARowSelectsItsEffectWindowAndLeavesTheStack)
{
    ScreenFixture fixture;
    fixture.AddWeapons({MakeWeapon(WeaponKind::FIGHT, 1000, 0), MakeWeapon(WeaponKind::FIGHT, 1100, 0),
                        MakeWeapon(WeaponKind::FIGHT, 1200, 0)});
    fixture.Refresh();
    CIntermissionContext& context = fixture.world.party;
    // The 42 is pushed before dispatching, and the checks below expect it to remain the stack's
    // only value after each dispatch, so the page must pop whatever it pushes.
    context.PushValue(42);
    context.pass = true;
    // Row 2 first, then row 0: the effect switch takes the row's index, and the row's event goes
    // back to none once handled.
    for (int index : {2, 0}) {
        fixture.WeaponRow(index).SetState(CWeaponInfoWindow::EventHover);
        fixture.Page().Dispatch(context);
        EXPECT_EQ(fixture.Page().GetEffects().GetState(), index);
        EXPECT_EQ(fixture.WeaponRow(index).GetState(), CWeaponInfoWindow::EventNone);
        EXPECT_EQ(context.CountValues(), 1);
        EXPECT_EQ(context.TopValue(), 42);
    }
}

TEST(BuildWeaponAction, AddsTheUpgradeBonusOfTheStatusLevel)
{
    struct Case {
        int upgradeClass;
        int level;
        int attack;
    };
    ScreenFixture fixture;
    // Class 0 at level 3 adds 300, giving 1800; level 0 adds nothing. Class F and class 9 add
    // nothing. Level 12 gets the bonus of level 10.
    for (const Case& test : {Case{0, 3, 1800}, Case{0, 0, 1500}, Case{WeaponUpgradeClassF, 3, 1500},
                             Case{9, 3, 1500}, Case{0, 12, 1500 + WeaponUpgradeBonus(0, 10)}}) {
        fixture.world.Database().weapons.weapons[5] = MakeWeapon(WeaponKind::FIGHT, 1500, test.upgradeClass);
        fixture.Status().weaponUpgradeLevel = test.level;
        // Each case builds into a fresh map, so no action kept from an earlier case is reused.
        WeaponActionMap actions;
        const CWeaponAction* action = BuildWeaponAction(actions, 5, fixture.Status(), fixture.world.party);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->weapon.attack, test.attack) << test.upgradeClass << " level " << test.level;
        EXPECT_EQ(action->weaponId, 5);
    }
}

TEST(BuildWeaponAction, ReusesTheMapsActionAndRefusesUnlistableWeapons)
{
    ScreenFixture fixture;
    auto& weapons = fixture.world.Database().weapons.weapons;
    // Weapon 1 is listable with four rounds. Weapons 2 and 3 are collaboration kinds, and 4 has no
    // record.
    weapons[1] = MakeWeapon(WeaponKind::FIGHT, 900, 0, 4);
    weapons[2] = MakeWeapon(WeaponKind::FIGHT_COLLAB, 900, 0);
    weapons[3] = MakeWeapon(WeaponKind::MAGIC_COLLAB, 900, 0);
    WeaponActionMap actions;
    CWeaponAction* first = BuildWeaponAction(actions, 1, fixture.Status(), fixture.world.party);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ammunitionLeft, 4);
    // Building again returns the same action and refills it to the weapon's 4 rounds, dropping the
    // 1 written here.
    first->ammunitionLeft = 1;
    EXPECT_EQ(BuildWeaponAction(actions, 1, fixture.Status(), fixture.world.party), first);
    EXPECT_EQ(first->ammunitionLeft, 4);
    for (int id : {2, 3, 4, -1}) {
        EXPECT_EQ(BuildWeaponAction(actions, id, fixture.Status(), fixture.world.party), nullptr) << id;
    }
    // Refused builds add nothing to the map; only weapon 1's action is kept.
    EXPECT_EQ(actions.size(), 1u);
}

// The page clears its actions after each reset: a later build makes a new
// action, where a kept one would carry what was left in it.
TEST(BuildWeaponAction, ClearWeaponActionsLeavesNothingForTheNextBuild)
{
    ScreenFixture fixture;
    fixture.world.Database().weapons.weapons[1] = MakeWeapon(WeaponKind::FIGHT, 900, 0);
    WeaponActionMap actions;
    // This weapon has no rounds, so a second build leaves the 7 in place.
    BuildWeaponAction(actions, 1, fixture.Status(), fixture.world.party)->ammunitionLeft = 7;
    ASSERT_EQ(BuildWeaponAction(actions, 1, fixture.Status(), fixture.world.party)->ammunitionLeft, 7)
        << "a weapon without rounds keeps what its kept action held";
    // Only clearing the map makes the next build start a new action, here with 0 rounds.
    ClearWeaponActions(actions);
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(BuildWeaponAction(actions, 1, fixture.Status(), fixture.world.party)->ammunitionLeft, 0);
}

} // namespace
} // namespace QLN
