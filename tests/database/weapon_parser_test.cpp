// The weapon file read from byte-exact fixtures: every field of a full
// entry, defaults of absent elements, the three forms of aid, unknown names,
// repeated ids, and how far a faulty file is kept.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/file/file_accessor.h"
#include "tests/support/test_folder.h"

#include "database/weapon.h"
#include "platform/text_codec.h"
#include "test_names.h"

namespace {

using namespace QLN;
using namespace QLN::Test;

// Registers the fixture's names before reading, so the names in the file can be looked up as ids.
// Each call fills a fresh table, so tests share no parsed state.
CWeaponTable LoadWeapons(const std::string& fileName)
{
    RegisterFixtureNames();
    CWeaponTable table;
    LoadWeaponFile(table, fileName);
    return table;
}

TEST(WeaponParser, FullEntryTakesEveryElement)
{
    const CWeaponTable table = LoadWeapons("weapon.xml");
    const CWeapon* sword = table.Find(Sword);
    ASSERT_NE(sword, nullptr);
    // The stored name is turned into UTF-8 so it can be compared with the literal.
    EXPECT_EQ(ToUtf8(sword->name), "ブレード");
    EXPECT_EQ(sword->demoSymbolId, DemoHero);
    EXPECT_EQ(sword->demoMessageId, MsgHero);
    // The streamed word names the fixture value the expected number comes from; the same holds for
    // the upgrade class below.
    EXPECT_EQ(sword->bgmId, 1) << "BOSS";
    EXPECT_EQ(sword->kind, WeaponKind::FIGHT_COLLAB);
    EXPECT_TRUE(sword->usableAfterMove);
    EXPECT_FALSE(sword->magic);
    EXPECT_TRUE(sword->arrow);
    EXPECT_EQ(sword->attack, 3000);
    EXPECT_EQ(sword->minRange, 1);
    EXPECT_EQ(sword->maxRange, 2);
    EXPECT_EQ(sword->height, 3);
    EXPECT_EQ(sword->hitCorrection, 20);
    EXPECT_EQ(sword->criticalCorrection, -10);
    EXPECT_EQ(sword->enCost, 10);
    EXPECT_EQ(sword->ammunition, 2);
    EXPECT_EQ(sword->moraleNeeded, 110);
    EXPECT_EQ(sword->upgradeClass, 1) << "B";
    // Named characters fill the participants from the front, and the slots left over stay -1.
    EXPECT_EQ(sword->participants, (std::array<int, 5>{Hero, Rival, -1, -1, -1}));
    EXPECT_EQ(sword->conditionKind, -1);
}

TEST(WeaponParser, AbsentElementsKeepDefaults)
{
    const CWeaponTable table = LoadWeapons("weapon.xml");
    const CWeapon* bow = table.Find(Bow);
    ASSERT_NE(bow, nullptr);
    // Bow's entry leaves these elements out, so each field must still hold the value a default
    // CWeapon starts with.
    EXPECT_EQ(bow->bgmId, -1) << "no bgm element";
    EXPECT_EQ(bow->enCost, 0) << "no need element";
    EXPECT_EQ(bow->ammunition, 0);
    EXPECT_EQ(bow->moraleNeeded, 0);
    EXPECT_EQ(bow->participants, (std::array<int, 5>{-1, -1, -1, -1, -1})) << "no aid element";
    EXPECT_EQ(bow->supportBoosts, CFundStats());
    EXPECT_EQ(bow->moraleBonus, 0);
    EXPECT_EQ(bow->conditionKind, -1);
    // The class letters count up from B as 1, so D is 3 and E, further down, is 4.
    EXPECT_EQ(bow->upgradeClass, 3) << "D";
    EXPECT_EQ(bow->minRange, 2);
}

TEST(WeaponParser, TheThreeFormsOfAid)
{
    const CWeaponTable table = LoadWeapons("weapon.xml");
    struct Case {
        int weaponId;
        const char* what;
        std::array<int, 5> participants;
        int conditionKind;
        int conditionValue;
        CFundStats boosts;
        int moraleBonus;
    };
    CFundStats cheerBoosts;
    // The comma operator runs the four assignments in order; strength, hit, defence and sp are
    // set, and every other boost stays zero.
    cheerBoosts.strength = 10, cheerBoosts.hit = 5, cheerBoosts.defence = 5, cheerBoosts.sp = 7;
    const std::array<int, 5> none = {-1, -1, -1, -1, -1};
    // A cond gives a kind and a value and no boosts; fund and mental give boosts and a morale
    // bonus with the condition left at -1. The Chorus aid lists five characters, and the unknown
    // fifth becomes -1 in its slot.
    const Case cases[] = {
        {Staff, "cond DEFENCE 3", none, 2, 3, {}, 0},
        {Cheer, "fund and mental", none, -1, -1, cheerBoosts, 5},
        {Howl, "mental alone", none, -1, -1, {}, 10},
        {Kit, "an empty aid", none, -1, -1, {}, 0},
        {Chorus, "five characters, one unknown", {Hero, Rival, Guard, Hero, -1}, -1, -1, {}, 0},
    };
    for (const Case& c : cases) {
        // The trace adds the case's words to any failure in the loop, so the failing weapon can be
        // told apart.
        SCOPED_TRACE(c.what);
        const CWeapon* weapon = table.Find(c.weaponId);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->participants, c.participants);
        EXPECT_EQ(weapon->conditionKind, c.conditionKind);
        EXPECT_EQ(weapon->conditionValue, c.conditionValue);
        EXPECT_EQ(weapon->supportBoosts, c.boosts);
        EXPECT_EQ(weapon->moraleBonus, c.moraleBonus);
    }
}

// Each name a list lacks is said once with its line, and gives -1.
TEST(WeaponParser, UnknownNamesGiveMinusOne)
{
    // Stderr is captured before the load so the whole output can be compared exactly. The four
    // messages must come in file order, one for each unknown name.
    testing::internal::CaptureStderr();
    const CWeaponTable table = LoadWeapons("weapon.xml");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "qln: weapon.xml: line 83 names an unknown character: STRANGER\n"
              "qln: weapon.xml: line 86 names an unknown weapon: STRANGE_WEAPON\n"
              "qln: weapon.xml: line 87 names an unknown configuration key: NO_SUCH_KEY\n"
              "qln: weapon.xml: line 88 names an unknown tune: NO_SUCH_MUSIC\n");
    // Find refuses -1, yet the weapon with the unknown name is still kept in the map under that
    // key.
    EXPECT_EQ(table.Find(-1), nullptr) << "the record of an unknown weapon name is never found";
    const auto stray = table.weapons.find(-1);
    ASSERT_NE(stray, table.weapons.end()) << "yet it is stored under -1";
    EXPECT_EQ(stray->second.demoSymbolId, -1) << "an unknown configuration key";
    // Only the unknown names fall back to -1; the known message id in the same entry is still
    // resolved.
    EXPECT_EQ(stray->second.demoMessageId, MsgHero);
    EXPECT_EQ(stray->second.bgmId, -1) << "an unknown music name";
    EXPECT_EQ(stray->second.upgradeClass, 4) << "E";
}

TEST(WeaponParser, RepeatedIdReplacesTheEarlierRecord)
{
    const CWeaponTable table = LoadWeapons("weapon.xml");
    const CWeapon* lance = table.Find(Lance);
    ASSERT_NE(lance, nullptr);
    EXPECT_EQ(lance->attack, 1800);
    EXPECT_EQ(ToUtf8(lance->name), "ランス改");
    // Nine entries: the eight known weapons plus the one under -1. The second Lance entry replaced
    // the first instead of adding another, and its attack and name come from the later entry.
    EXPECT_EQ(table.weapons.size(), 9u) << "eight names and the unknown one";
}

TEST(WeaponParser, FaultyFilesKeepTheWeaponsBeforeTheFault)
{
    struct Case {
        const char* file;
        const char* fault;
    };
    // In each fixture Bow comes before the fault, Staff holds the fault, and Cheer follows it.
    const Case cases[] = {
        {"weapon_wrong_order.xml", "kind before demo"},
        {"weapon_one_chara.xml", "an aid with one chara"},
        {"weapon_six_chara.xml", "an aid with six chara"},
        {"weapon_unknown_keyword.xml", "an unknown weapon kind"},
        {"weapon_truncated.xml", "a file cut inside an attack element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const CWeaponTable table = LoadWeapons(c.file);
        const CWeapon* bow = table.Find(Bow);
        ASSERT_NE(bow, nullptr) << "the weapon before the fault";
        EXPECT_EQ(bow->attack, 1300);
        const CWeapon* staff = table.Find(Staff);
        // Staff is in the table with its name but with the values a default record starts with.
        // This means a record is stored when its start tag is read, before its elements are
        // parsed.
        ASSERT_NE(staff, nullptr) << "the faulty weapon exists from its start tag";
        EXPECT_EQ(ToUtf8(staff->name), "ヘクス");
        EXPECT_EQ(staff->attack, 0) << "with the defaults";
        EXPECT_EQ(staff->participants[0], -1);
        EXPECT_EQ(table.Find(Cheer), nullptr) << "nothing after the fault is read";
    }
}

TEST(WeaponParser, NothingIsReadWithoutTheDeclarationOrTheFile)
{
    // Without the XML declaration nothing is read, and a file that cannot be opened gives the same
    // empty table.
    EXPECT_TRUE(LoadWeapons("weapon_no_declaration.xml").weapons.empty());
    EXPECT_TRUE(LoadWeapons("no_such_file.xml").weapons.empty());
}

} // namespace

namespace {

// The fixture with its first `written` replaced by `edited`, loaded from a
// folder of its own; what the load said goes to `errors`.
CWeaponTable LoadEdited(std::string_view written, std::string_view edited, std::string& errors)
{
    RegisterFixtureNames();
    // The fixture is read in binary so that every byte except the replaced text stays as written.
    std::ifstream in(std::filesystem::path(DatabaseFixtures) / "weapon.xml", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t at = text.find(written);
    EXPECT_NE(at, std::string::npos) << written;
    // Only the first match is replaced. If nothing matches, the failure is recorded and the file
    // is loaded unchanged.
    if (at != std::string::npos) text.replace(at, written.size(), edited);
    Testing::CTestFolder folder;
    folder.Put("weapon.xml", text);
    // The base folder is shared by every load. It is set back to the fixture folder afterwards,
    // because later loads by bare file name depend on it.
    CFileAccessor::SetBaseFolder(folder.Path().string() + "/");
    CWeaponTable table;
    testing::internal::CaptureStderr();
    LoadWeaponFile(table, "weapon.xml");
    errors = testing::internal::GetCapturedStderr();
    CFileAccessor::SetBaseFolder(DatabaseFixtures);
    return table;
}

// A weapon shown without a battle demo names its demo symbol NONE: it is
// -1 like any name the table lacks, but nothing is said of it.
TEST(WeaponParser, ADemoSymbolOfNoneIsMinusOneWithoutAWord)
{
    std::string errors;
    // The first entry's unknown configuration key is changed to NONE, so the record under -1 is
    // the one to check.
    const CWeaponTable table = LoadEdited(R"(symbol="NO_SUCH_KEY")", R"(symbol="NONE")", errors);
    EXPECT_EQ(errors.find("NONE"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("configuration key"), std::string::npos) << errors;
    const auto stray = table.weapons.find(-1);
    ASSERT_NE(stray, table.weapons.end());
    EXPECT_EQ(stray->second.demoSymbolId, -1);
}

// A number no weapon can use stops the file at its line: the weapons before
// it stay, the broken one keeps its defaults from the failed element on.
TEST(WeaponParser, ANumberOutOfItsRangeStopsTheFileAtItsLine)
{
    struct Case {
        const char* written;
        const char* damaged;
        int line;
    };
    // Each case damages one number of an entry after Bow. The line is where that entry's damaged
    // element sits in the fixture; the first case uses the largest int value.
    const Case cases[] = {
        {R"(<attack attack="800")", R"(<attack attack="2147483647")", 31},
        {R"(<attack attack="800")", R"(<attack attack="-1")", 31},
        {R"(min="1" max="2" height="2")", R"(min="1" max="100" height="2")", 31},
        {R"(<corect hit="10" ct="0"/>)", R"(<corect hit="-1000" ct="0"/>)", 32},
        {R"(<need en="20")", R"(<need en="-5")", 33},
        {R"(<cond type="DEFENCE" value="3"/>)", R"(<cond type="DEFENCE" value="99999999"/>)", 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        std::string errors;
        const CWeaponTable table = LoadEdited(c.written, c.damaged, errors);
        EXPECT_NE(errors.find("qln: weapon.xml: parse stopped at byte"), std::string::npos) << errors;
        // The message must give the line of the failed element, not only its byte offset.
        EXPECT_NE(errors.find("(line " + std::to_string(c.line) + ")"), std::string::npos) << errors;
        ASSERT_NE(table.Find(Bow), nullptr);
        EXPECT_EQ(table.Find(Bow)->attack, 1300);
        // Cheer comes after the damage, so it is never read.
        EXPECT_EQ(table.Find(Cheer), nullptr);
    }
}

} // namespace
