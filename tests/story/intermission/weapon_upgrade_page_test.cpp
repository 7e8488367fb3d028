// The weapon upgrade page: listable weapons with their attack now and at the
// prepared level, prices by the member's price class, and a confirm that
// writes the level into the status and its progress record at once.
#include <gtest/gtest.h>

#include "database/weapon_facts.h"
#include "framework/draw/number_node.h"
#include "story/intermission/weapon_upgrade_page.h"
#include "tests/story/intermission/training_world.h"

namespace QLN {
namespace {

using IntermissionTest::TrainingWorld;

// Money 5000 and price class 0. The page gets OnInit only, so each test sets its data and resets.
struct UpgradeFixture {
    TrainingWorld world;
    CWeaponUpgradePage page;

    UpgradeFixture()
    {
        world.Money() = 5000;
        world.Status().weaponCost = 0;
        page.OnInit(world.party);
    }
    // Weapons of these kinds and upgrade classes, attack 1500.
    void SetWeapons(const std::vector<std::pair<int, int>>& kindsAndClasses)
    {
        world.Status().weaponIds.clear();
        // Weapon ids start at 200, and their database records are edited in place with attack
        // 1500.
        int id = 200;
        for (auto [kind, upgradeClass] : kindsAndClasses) {
            CWeapon& weapon = world.Database().weapons.weapons[id];
            weapon.kind = kind;
            weapon.attack = 1500;
            weapon.upgradeClass = upgradeClass;
            world.Status().weaponIds.push_back(id++);
        }
    }
    void Reset() { page.Reset(world.party); }
    void Press(int key, int times = 1)
    {
        for (int step = 0; step < times; ++step) world.Click(page, key);
    }
    int Number(int key) { return dynamic_cast<CNumberNode&>(*page.FindChild(key)).GetValue(); }
    // The row's attack at the prepared level; state 1 marks it raised above the attack now.
    CNumberSwitch& Upgraded(int row)
    {
        return dynamic_cast<CNumberSwitch&>(*page.GetRow(row).FindChild(CWeaponInfoWindow::KeyRangeDash));
    }
    // Money left after the price; it goes negative when money is short, as in the test with 1800.
    CNumberSwitch& Remaining() { return dynamic_cast<CNumberSwitch&>(*page.FindChild(CWeaponUpgradePage::KeyRemaining)); }
    int ShownRows()
    {
        int shown = 0;
        // Five rows at most, and each must be active exactly when visible.
        for (int row = 0; row < 5; ++row) shown += TrainingWorld::Shown(page, CWeaponUpgradePage::KeyFirstRow + row);
        return shown;
    }
};

TEST(WeaponUpgradePage, PricesTableReadsBackEntryByEntry)
{
    // Rows are price classes and columns are levels 1 to 10, read at index level; class 0's first
    // two, 800 + 1100, give the 1900 priced below.
    const int expected[6][10] = {
        {800, 1100, 1500, 2000, 2600, 3300, 4100, 5000, 6000, 7100},
        {1000, 1400, 1900, 2500, 3200, 4000, 4900, 5900, 7000, 8200},
        {1200, 1700, 2300, 3000, 3800, 4700, 5700, 6800, 8000, 9300},
        {2600, 2400, 3200, 4000, 4800, 5600, 6400, 7200, 8000, 8800},
        {2000, 3000, 4000, 5000, 5000, 5000, 7000, 8000, 9000, 12000},
        {0, 100, 100, 100, 200, 200, 200, 300, 300, 300},
    };
    for (int priceClass = 0; priceClass < 6; ++priceClass) {
        for (int level = 1; level <= 10; ++level) {
            EXPECT_EQ(WeaponLevelCostTable[priceClass][level], expected[priceClass][level - 1])
                << "class " << priceClass << " level " << level;
        }
    }
}

TEST(WeaponUpgradePage, PreparingTwoLevelsPricesThemAndHighlightsTheRaisedAttack)
{
    UpgradeFixture fixture;
    fixture.SetWeapons({{WeaponKind::FIGHT, 0}, {WeaponKind::MAGIC, WeaponUpgradeClassF}});
    fixture.Reset();
    // Two levels at class 0 cost 800 + 1100 = 1900, and 5000 - 1900 leaves 3100. The preview
    // number shows 20 for level 2. Row 0 rises from 1500 to 1700, while class F leaves row 1 at
    // 1500 and unmarked.
    fixture.Press(CWeaponUpgradePage::KeyPlus, 2);
    EXPECT_EQ(fixture.Number(CWeaponUpgradePage::KeyPrice), 1900);
    EXPECT_EQ(fixture.Number(CWeaponUpgradePage::KeyPreview), 20);
    EXPECT_EQ(fixture.Upgraded(0).GetValue(), 1700);
    EXPECT_EQ(fixture.Upgraded(0).GetState(), 1);
    EXPECT_EQ(fixture.Upgraded(1).GetValue(), 1500);
    EXPECT_EQ(fixture.Upgraded(1).GetState(), 0);
    EXPECT_EQ(fixture.Remaining().GetValue(), 3100);

    // Confirming charges the price and writes level 2 into both the status and the progress
    // record. The row is no longer marked, since the prepared level is now the bought one.
    fixture.Press(CWeaponUpgradePage::KeyConfirmButton);
    EXPECT_EQ(fixture.world.Money(), 3100);
    EXPECT_EQ(fixture.world.Status().weaponUpgradeLevel, 2);
    EXPECT_EQ(fixture.world.Progress().weaponUpgradeLevel, 2);
    EXPECT_EQ(fixture.Number(CWeaponUpgradePage::KeyLevel), 20);
    EXPECT_EQ(fixture.Upgraded(0).GetValue(), 1700) << "the row now shows the bought attack";
    EXPECT_EQ(fixture.Upgraded(0).GetState(), 0);
    fixture.Press(CWeaponUpgradePage::KeyMinus, 3);
    EXPECT_EQ(fixture.page.GetBar().preview, 2) << "minus stops at the bought level";
}

// A row keeps the upgrade class of the weapon record it shows; the window's
// own SetWeapon, given no class, shows the weapon and keeps the class.
TEST(WeaponUpgradePage, ARowKeepsItsWeaponsUpgradeClass)
{
    UpgradeFixture fixture;
    CWeaponTrainingRow& row = fixture.page.GetRow(0);
    CWeapon weapon;
    weapon.attack = 1500;
    weapon.upgradeClass = 4;   // levels 1 and 2 add 50 each
    row.SetWeapon(weapon, fixture.world.party, true);
    row.ShowUpgrade(0, 2);
    EXPECT_EQ(fixture.Upgraded(0).GetValue(), 1600);
    EXPECT_EQ(fixture.Upgraded(0).GetState(), 1);
    weapon.attack = 900;
    weapon.upgradeClass = 0;
    // ToWeaponFacts carries no class, so the row keeps class 4: 900 + 2 × 50 = 1000, where class 0
    // would give 1100.
    row.SetWeapon(ToWeaponFacts(weapon), fixture.world.party, true);
    row.ShowUpgrade(0, 2);
    EXPECT_EQ(fixture.Upgraded(0).GetValue(), 1000) << "the class of the record shown before";
}

TEST(WeaponUpgradePage, LevelsAndClassesOutOfRangeOfferNothingTheyCannotPrice)
{
    struct Case {
        int level;
        int priceClass;
        bool plusShown;
        int shownLevel;
    };
    // Level 10 offers no plus, and 12 is shown as 10. Level -1 is shown as 0 with plus offered.
    // Price classes 7 and -1 offer no plus. With nothing prepared, minus is always hidden and
    // confirm spends nothing.
    for (const Case& test : {Case{10, 0, false, 10}, Case{12, 0, false, 10}, Case{-1, 0, true, 0},
                             Case{0, 7, false, 0}, Case{0, -1, false, 0}}) {
        UpgradeFixture fixture;
        fixture.world.Status().weaponUpgradeLevel = test.level;
        fixture.world.Status().weaponCost = test.priceClass;
        fixture.Reset();
        EXPECT_FALSE(TrainingWorld::Shown(fixture.page, CWeaponUpgradePage::KeyMinus)) << test.level;
        EXPECT_EQ(TrainingWorld::Shown(fixture.page, CWeaponUpgradePage::KeyPlus), test.plusShown)
            << test.level << " class " << test.priceClass;
        EXPECT_EQ(fixture.page.GetBar().level, test.shownLevel) << test.level;
        fixture.Press(CWeaponUpgradePage::KeyConfirmButton);
        EXPECT_EQ(fixture.world.Money(), 5000) << test.level;
    }
}

TEST(WeaponUpgradePage, RowsSkipUnlistableWeaponsAndStopAtFive)
{
    struct Case {
        std::vector<std::pair<int, int>> weapons;
        int rows;
    };
    const int fight = WeaponKind::FIGHT;
    // A fight collaboration weapon and the magic collaboration one take no row, and seven fight
    // weapons keep five rows.
    for (const Case& test : {Case{{{fight, 0}, {WeaponKind::FIGHT_COLLAB, 0}, {fight, 1}}, 2},
                             Case{{{WeaponKind::MAGIC_COLLAB, 0}}, 0},
                             Case{std::vector<std::pair<int, int>>(7, {fight, 0}), 5}}) {
        UpgradeFixture fixture;
        fixture.SetWeapons(test.weapons);
        // An id with no record is added to every case and takes no row.
        fixture.world.Status().weaponIds.push_back(9999);
        fixture.Reset();
        EXPECT_EQ(fixture.ShownRows(), test.rows) << test.weapons.size();
    }
}

TEST(WeaponUpgradePage, TooLittleMoneyRefusesTheConfirm)
{
    UpgradeFixture fixture;
    fixture.world.Money() = 1800;
    fixture.Reset();
    // Two levels cost 1900, so 1800 leaves -100, marked by state 1; confirm then changes neither
    // money nor level.
    fixture.Press(CWeaponUpgradePage::KeyPlus, 2);
    EXPECT_EQ(fixture.Remaining().GetValue(), -100);
    EXPECT_EQ(fixture.Remaining().GetState(), 1);
    fixture.Press(CWeaponUpgradePage::KeyConfirmButton);
    EXPECT_EQ(fixture.world.Money(), 1800);
    EXPECT_EQ(fixture.world.Status().weaponUpgradeLevel, 0);
    EXPECT_EQ(fixture.world.Progress().weaponUpgradeLevel, 0);
}

TEST(WeaponUpgradePage, ButtonsReportTheirCodes)
{
    UpgradeFixture fixture;
    fixture.Reset();
    for (auto [key, code] : {std::pair{CWeaponUpgradePage::KeyMinus, CWeaponUpgradePage::StateMinus},
                             std::pair{CWeaponUpgradePage::KeyPlus, CWeaponUpgradePage::StatePlus},
                             std::pair{CWeaponUpgradePage::KeyConfirmButton, CWeaponUpgradePage::StateConfirm}}) {
        // State is cleared before each click, and the parent's Update is not called, so the
        // button's code stays on the page to be read.
        fixture.page.SetState(0);
        dynamic_cast<CResultButton&>(*fixture.page.FindChild(key)).OnClick(fixture.world.party);
        EXPECT_EQ(fixture.page.GetState(), code) << key;
    }
}

} // namespace
} // namespace QLN
