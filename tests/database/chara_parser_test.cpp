// The character file read from byte-exact fixtures: every element of a full
// record, the defaults of absent optional elements, the order of learned
// abilities, unknown names and ids, repeated ids, and how far a faulty file
// is committed.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/file/file_accessor.h"
#include "tests/support/test_folder.h"

#include "database/chara_registry.h"
#include "test_names.h"

namespace {

using namespace QLN;
using namespace QLN::Test;

// Names are registered before the file is read, so that keys, weapons, characters and faces in the
// fixture resolve to their ids.
CCharaRegistry LoadCharas(const std::string& fileName)
{
    RegisterFixtureNames();
    CCharaRegistry registry;
    LoadCharaFile(registry, fileName);
    return registry;
}

// Collects the learn levels in stored order, so the sorting can be compared as one vector.
std::vector<int> LearnLevels(const CCharaGrowthRecord& growth)
{
    std::vector<int> levels;
    for (const CGrowthAbility& entry : growth.abilities) levels.push_back(entry.learnLevel);
    return levels;
}

TEST(CharaParser, FullRecordTakesEveryElement)
{
    const CCharaRegistry registry = LoadCharas("chara.xml");
    const CChara* hero = registry.Find(Hero);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->faceId, 0);
    EXPECT_EQ(hero->mapSymbolId, SymHero);
    EXPECT_EQ(hero->demoSymbolId, DemoHero);
    EXPECT_EQ(hero->demoMessageId, MsgHero);
    EXPECT_EQ(hero->bgmId, 1);
    EXPECT_EQ(hero->nature, 3) << "VERYSTRONG";
    EXPECT_EQ(hero->growthType, 0) << "FIGHT_STANDART";
    EXPECT_EQ(hero->penalty, -1) << "negative values are ints too";
    EXPECT_EQ(hero->fp, 30);
    EXPECT_EQ(hero->fund.strength, 140);
    EXPECT_EQ(hero->fund.sp, 80);
    EXPECT_EQ(hero->battle.hp, 3200) << "white space inside the quotes is skipped";
    EXPECT_EQ(hero->battle.jump, 2);
    EXPECT_EQ(hero->skillLevels, (std::array<int, 5>{9, 8, 4, 3, 7}));
    EXPECT_EQ(hero->talents, (std::vector<CIdValue>{{24, 2}, {44, 0}}));
    EXPECT_EQ(hero->weaponIds, (std::vector<int>{Sword, Bow}));
    EXPECT_EQ(hero->weaponCostRank, 1);
    EXPECT_EQ(hero->itemCount, 2);

    const auto& slots = hero->growth.spiritSlots;
    EXPECT_EQ(slots[0].learnLevel, 1);
    EXPECT_EQ(slots[0].spirit, CIdValue(6, 15)) << "HIT";
    EXPECT_EQ(slots[4].spirit, CIdValue(26, 70)) << "MIRACLE";
    // The slot's learn level equals INT_MAX, which is also the default learn level. The spirit
    // value is therefore what proves this slot was read.
    EXPECT_EQ(slots[5].learnLevel, INT_MAX);
    EXPECT_EQ(slots[5].spirit, CIdValue(32, 40)) << "PRAY, the last spirit keyword";
}

// The levels come out in ascending order. The two level-5 entries keep their order from the file,
// so the sort must be stable.
TEST(CharaParser, AbilityEntriesSortByLearnLevelKeepingFileOrderOnTies)
{
    const CCharaRegistry registry = LoadCharas("chara.xml");
    const CCharaGrowthRecord& growth = registry.Find(Hero)->growth;
    EXPECT_EQ(LearnLevels(growth), (std::vector<int>{1, 3, 5, 5, 6}));
    ASSERT_EQ(growth.abilities.size(), 5u);
    EXPECT_EQ(growth.abilities[2].ability, CIdValue(4, 2)) << "the first level-5 entry of the file";
    EXPECT_EQ(growth.abilities[3].ability, CIdValue(3, 1)) << "the second level-5 entry";
}

// The rival's block omits bgm, fp, skill levels and talents, so each keeps its default. Weapon
// cost rank 5 is rank F.
TEST(CharaParser, AbsentOptionalElementsKeepDefaults)
{
    const CCharaRegistry registry = LoadCharas("chara.xml");
    const CChara* rival = registry.Find(Rival);
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(rival->bgmId, -1);
    EXPECT_EQ(rival->fp, 0);
    EXPECT_EQ(rival->skillLevels, (std::array<int, 5>{}));
    EXPECT_TRUE(rival->talents.empty());
    EXPECT_EQ(rival->nature, 0) << "WEAK";
    EXPECT_EQ(rival->growthType, 14) << "VERSATILITY_SLOW";
    EXPECT_EQ(rival->weaponCostRank, 5);
    EXPECT_TRUE(rival->growth.abilities.empty()) << "six spirit entries and no ability entry are valid";
}

// Each name a list lacks is said once with its line, and resolves to -1.
TEST(CharaParser, UnknownNamesAndKeysResolveToMinusOne)
{
    testing::internal::CaptureStderr();
    const CCharaRegistry registry = LoadCharas("chara.xml");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "qln: chara.xml: line 42 names an unknown configuration key: SYM_UNKNOWN\n"
              "qln: chara.xml: line 49 names an unknown weapon: AXE\n"
              "qln: chara.xml: line 62 names an unknown character: STRANGER\n"
              "qln: chara.xml: line 64 names an unknown face: FACE_NOBODY\n");
    const CChara* rival = registry.Find(Rival);
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(rival->mapSymbolId, -1) << "a key absent from the configuration table";
    EXPECT_EQ(rival->weaponIds, (std::vector<int>{-1})) << "a weapon name absent from the table";

    // An unknown character name resolves to -1, and its record is still stored under that key.
    const CChara* stranger = registry.Find(-1);
    ASSERT_NE(stranger, nullptr) << "a character name absent from the table is stored under -1";
    EXPECT_EQ(stranger->faceId, -1);
    EXPECT_EQ(stranger->penalty, 7);
}

TEST(CharaParser, RepeatedIdReplacesTheEarlierRecord)
{
    const CCharaRegistry registry = LoadCharas("chara.xml");
    const CChara* guard = registry.Find(Guard);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->penalty, 20);
    EXPECT_EQ(guard->weaponIds, (std::vector<int>{Staff})) << "nothing of the first record is left";
    // Four records: the replaced GUARD counts once, and the unknown name adds one.
    EXPECT_EQ(registry.charas.size(), 4u) << "HERO, RIVAL, GUARD and the unknown name";
}

// A parse fault keeps every character before it whole. The broken character keeps what it read
// before the fault, and nothing after it is read.
TEST(CharaParser, FaultyFilesKeepWhatWasCommitted)
{
    struct Case {
        const char* file;
        const char* fault;
        int rivalPenalty;
        bool rivalHasInit;
    };
    const Case cases[] = {
        {"chara_five_spirits.xml", "five spirit entries", 2, true},
        {"chara_missing_map.xml", "an init block without its map element", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const CCharaRegistry registry = LoadCharas(c.file);
        ASSERT_NE(registry.Find(Hero), nullptr) << "the character before the fault is complete";
        const CChara* rival = registry.Find(Rival);
        ASSERT_NE(rival, nullptr) << "the broken character exists from its start tag";
        EXPECT_EQ(rival->penalty, c.rivalPenalty);
        // Face 1 appears only when the init block was read. Otherwise the default 0 remains.
        EXPECT_EQ(rival->faceId, c.rivalHasInit ? 1 : 0);
        EXPECT_EQ(rival->growth.spiritSlots[0].learnLevel, INT_MAX) << "its growth record stays the default";
        EXPECT_TRUE(rival->growth.abilities.empty());
        EXPECT_EQ(registry.Find(Guard), nullptr) << "no character after the fault is read";
    }
}

TEST(CharaParser, MissingFileLoadsNothing)
{
    EXPECT_TRUE(LoadCharas("no_such_file.xml").charas.empty());
}

} // namespace

namespace {

// A number no character can use stops the file at its line: the character
// before it is kept whole, nothing after it is read.
TEST(CharaParser, ANumberOutOfItsRangeStopsTheFileAtItsLine)
{
    struct Case {
        const char* written;
        const char* damaged;
        int line;
    };
    const Case cases[] = {
        {R"(<penalty value="400"/>)", R"(<penalty value="-2"/>)", 46},
        {R"(strength="100" magic="30")", R"(strength="100" magic="-2147483648")", 47},
        {R"(<battle hp="1200")", R"(<battle hp="99999999")", 48},
        {R"(quick="40" move="4" jump="1")", R"(quick="40" move="4" jump="-1")", 48},
        {R"(<item num="1"/>
 </init>
 <growth>
  <spirit lv="2147483647" id="FAITH")", R"(<item num="1000"/>
 </init>
 <growth>
  <spirit lv="2147483647" id="FAITH")", 51},
        {R"(<spirit lv="2147483647" id="FAITH" attr="40"/>
  <spirit lv="2147483647" id="FAITH" attr="40"/>
  <spirit lv="2147483647" id="FAITH" attr="40"/>
  <spirit lv="2147483647" id="FAITH" attr="40"/>
  <spirit lv="2147483647" id="FAITH" attr="40"/>
  <spirit lv="2147483647" id="FAITH" attr="40"/>
 </growth>
</character>
<character id="STRANGER">)", R"(<spirit lv="-1" id="FAITH" attr="40"/>
  <spirit lv="2147483647" id="FAITH" attr="40"/>
  <spirit lv="2147483647" id="FAITH" attr="40"/>
  <spirit lv="2147483647" id="FAITH" attr="40"/>
  <spirit lv="2147483647" id="FAITH" attr="40"/>
  <spirit lv="2147483647" id="FAITH" attr="40"/>
 </growth>
</character>
<character id="STRANGER">)", 54},
    };
    // The fixture is read in binary mode so its CR LF line ends survive the text search below.
    RegisterFixtureNames();
    std::ifstream in(std::filesystem::path(DatabaseFixtures) / "chara.xml", std::ios::binary);
    std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        // The fixture ends its lines with CR LF; the cases are written with LF.
        std::string from = c.written;
        std::string to = c.damaged;
        // Inserts CR before each LF. The search resumes at at + 2, past both the inserted CR and
        // the LF, so "a\nb" becomes "a\r\nb" and the next search starts at index 3.
        for (std::string* text : {&from, &to})
            for (std::size_t at = text->find('\n'); at != std::string::npos; at = text->find('\n', at + 2))
                text->insert(at, "\r");
        // The unchanged text must be found, or the replacement would silently test the original
        // file.
        const std::size_t at = written.find(from);
        ASSERT_NE(at, std::string::npos);
        std::string damaged = written;
        damaged.replace(at, from.size(), to);
        // Each damaged file goes into its own temporary folder, and file access is pointed there.
        // The base folder is restored after the loop so that later tests read the fixtures again.
        Testing::CTestFolder folder;
        folder.Put("chara.xml", damaged);
        CFileAccessor::SetBaseFolder(folder.Path().string() + "/");
        CCharaRegistry registry;
        testing::internal::CaptureStderr();
        LoadCharaFile(registry, "chara.xml");
        const std::string errors = testing::internal::GetCapturedStderr();
        // The message has to name the byte where parsing stopped and the line that holds the bad
        // number.
        EXPECT_NE(errors.find("qln: chara.xml: parse stopped at byte"), std::string::npos) << errors;
        EXPECT_NE(errors.find("(line " + std::to_string(c.line) + ")"), std::string::npos) << errors;
        ASSERT_NE(registry.Find(Hero), nullptr);
        // Hero's penalty of -1 is accepted, while -2 stops the parse. Together the two values mark
        // the lower edge of the penalty range.
        EXPECT_EQ(registry.Find(Hero)->penalty, -1) << "the character before keeps a penalty of -1";
        EXPECT_EQ(registry.Find(Guard), nullptr);
    }
    CFileAccessor::SetBaseFolder(DatabaseFixtures);
}

} // namespace
