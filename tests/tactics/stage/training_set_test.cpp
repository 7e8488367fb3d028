// Training sets read from `train` elements: the element order, the repeated
// skills and items, and the elements that stop without storing a set. The
// texts are as a stage file holds them: CP932, CR LF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/ability_effects.h"
#include "tactics/stage/train_grammar.h"

namespace QLN::SLG {
namespace {

// "兵士" in CP932.
#define SOLDIER_NAME "\x95\xBA\x8E\x6D"

// The first set parsed into an empty program gets index 0. Only lv and exp are given, so every
// other field must keep its default: zero kills, characterId -1, default-built gains and upgrade
// levels, weapon level 0, and no abilities or items.
TEST(TrainingSet, OnlyLevelAndExperienceKeepTheDefaults)
{
    CStageProgram program;
    // SOLDIER_NAME is joined in by string-literal concatenation, so the name attribute holds CP932
    // bytes. No check reads the name back; the element only has to parse with it.
    ParseTrainingSet(program, "<train name=\"" SOLDIER_NAME "\">\r\n  <lv value=\"7\"/>\r\n  <exp value=\"120\"/>\r\n</train>\r\n");
    const CCharaProgress* set = program.FindTrainingSet(0);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->level, 7);
    EXPECT_EQ(set->experience, 120);
    EXPECT_EQ(set->kills, 0);
    EXPECT_EQ(set->characterId, -1);
    EXPECT_EQ(set->trainedGains, CFundStats());
    EXPECT_EQ(set->upgradeLevels, CBattleStats());
    EXPECT_EQ(set->weaponUpgradeLevel, 0);
    EXPECT_TRUE(set->trainedAbilities.empty());
    EXPECT_TRUE(set->items.empty());
}

// Every child element appears once, in the order the parser accepts: lv, exp, kill, fund, battle,
// weapon, skills, items. A comment and CR LF line breaks sit between them, and the whole element
// must still match.
TEST(TrainingSet, EveryElementFillsItsField)
{
    CStageProgram program;
    const Parser::ParseStop stop = ParseTrainingSet(program,
        "<train>\r\n<lv value=\"12\"/><exp value=\"300\"/><kill value=\"4\"/>\r\n"
        "<!-- gains -->\r\n"
        "<fund strength=\"1\" magic=\"2\" hit=\"3\" avoid=\"4\" defence=\"5\" skill=\"6\" sp=\"7\"/>\r\n"
        "<battle hp=\"2\" en=\"3\" tough=\"4\" quick=\"5\"/>\r\n<weapon value=\"6\"/>\r\n"
        "<skill id=\"BACKUPATTACK\" attr=\"2\"/><skill id=\"BACKUPATTACK\" attr=\"2\"/><skill id=\"HP_RECOVER_S\" attr=\"1\"/>\r\n"
        "<item id=\"MEDI\" attr=\"1\"/><item id=\"MEDI\" attr=\"1\"/><item id=\"MEDI\" attr=\"1\"/>\r\n</train>\r\n");
    EXPECT_TRUE(stop.matched);
    const CCharaProgress* set = program.FindTrainingSet(0);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->level, 12);
    EXPECT_EQ(set->experience, 300);
    EXPECT_EQ(set->kills, 4);
    const CFundStats& gains = set->trainedGains;
    EXPECT_EQ((std::vector<int>{gains.strength, gains.magic, gains.hit, gains.avoid, gains.defence, gains.skill, gains.sp}),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // The battle element names only hp, en, tough and quick, so move and jump are expected to stay
    // 0.
    const CBattleStats& upgrades = set->upgradeLevels;
    EXPECT_EQ((std::vector<int>{upgrades.hp, upgrades.en, upgrades.tough, upgrades.quick, upgrades.move, upgrades.jump}),
              (std::vector<int>{2, 3, 4, 5, 0, 0}));
    EXPECT_EQ(set->weaponUpgradeLevel, 6);
    // Repeated skills are kept as separate entries in file order, not merged: BACKUPATTACK with
    // attr 2 twice, then HP_RECOVER_S with attr 1.
    const std::vector<CIdValue> abilities{{Ability::BACKUPATTACK, 2}, {Ability::BACKUPATTACK, 2}, {Ability::HP_RECOVER_S, 1}};
    EXPECT_EQ(set->trainedAbilities, abilities);
    // The three MEDI items likewise stay three entries, each expected as id 0 with value 1.
    const std::vector<CIdValue> items(3, CIdValue{0, 1});
    EXPECT_EQ(set->items, items);
}

// A level the game never reaches is set to the nearest one it does, with a
// line naming the file; levels in range pass in silence.
TEST(TrainingSet, LevelOutsideTheGamesRangeIsClampedAndNamed)
{
    // Each case gives the lv text, the level expected after clamping into 1..15, and whether a
    // report line is expected. The values cover the int extremes, 0, both in-range edges and 16.
    const struct {
        const char* value;
        int level;
        bool reported;
    } cases[] = {
        {"-2147483648", 1, true}, {"0", 1, true}, {"1", 1, false}, {"15", 15, false}, {"16", 15, true}, {"2147483647", 15, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CStageProgram program;
        // stderr is captured around each parse on its own, so each case's report is checked
        // without the others'.
        testing::internal::CaptureStderr();
        ParseTrainingSet(program, std::string("<train>\r\n<lv value=\"") + c.value + "\"/><exp value=\"0\"/>\r\n</train>\r\n",
                         "t02.xml");
        const std::string report = testing::internal::GetCapturedStderr();
        const CCharaProgress* set = program.FindTrainingSet(0);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->level, c.level);
        // A report starts with "qln: " and the file name passed as the third argument, and it
        // quotes the value as written. For example, "16" gives level 15 and a line containing
        // "16", while "15" gives level 15 and no such line.
        EXPECT_EQ(report.starts_with("qln: t02.xml: "), c.reported) << report;
        EXPECT_EQ(report.find(c.value) != std::string::npos, c.reported) << report;
    }
}

TEST(TrainingSet, SetsAreNumberedInFileOrder)
{
    CStageProgram program;
    // Two separate parses into one program: each stored set takes the next index, so the level 3
    // set is 0 and the level 9 set is 1.
    for (const char* level : {"3", "9"})
        ParseTrainingSet(program, std::string("<train><lv value=\"") + level + "\"/><exp value=\"0\"/></train>");
    // Asserting index 1 first stops the test before the dereference of index 1 below if that set
    // is missing.
    ASSERT_NE(program.FindTrainingSet(1), nullptr);
    EXPECT_EQ(program.FindTrainingSet(0)->level, 3);
    EXPECT_EQ(program.FindTrainingSet(1)->level, 9);
}

TEST(TrainingSet, AnElementThatStopsStoresNothing)
{
    struct Case {
        const char* title;
        const char* text;
    };
    // Each text fails for one reason: an unknown item or skill id, fund after battle, lv after
    // exp, attr before id, item before skill, or no closing tag.
    const Case cases[] = {
        {"unknown item keyword", "<train><lv value=\"1\"/><exp value=\"0\"/><item id=\"POTION\" attr=\"1\"/></train>"},
        {"unknown skill keyword", "<train><lv value=\"1\"/><exp value=\"0\"/><skill id=\"NOTHING\" attr=\"1\"/></train>"},
        {"battle before fund",
         "<train><lv value=\"1\"/><exp value=\"0\"/><battle hp=\"1\" en=\"1\" tough=\"1\" quick=\"1\"/>"
         "<fund strength=\"1\" magic=\"2\" hit=\"3\" avoid=\"4\" defence=\"5\" skill=\"6\" sp=\"7\"/></train>"},
        {"exp before lv", "<train><exp value=\"0\"/><lv value=\"1\"/></train>"},
        {"attributes out of order", "<train><lv value=\"1\"/><exp value=\"0\"/><skill attr=\"1\" id=\"COUNTER\"/></train>"},
        {"item before skill",
         "<train><lv value=\"1\"/><exp value=\"0\"/><item id=\"MEDI\" attr=\"1\"/><skill id=\"COUNTER\" attr=\"1\"/></train>"},
        {"cut short", "<train><lv value=\"1\"/><exp value=\"0\"/>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        CStageProgram program;
        // A rejected element must not leave a partly read set behind, so index 0 stays empty.
        EXPECT_FALSE(ParseTrainingSet(program, test.text).matched);
        EXPECT_EQ(program.FindTrainingSet(0), nullptr);
    }
}

} // namespace
} // namespace QLN::SLG
