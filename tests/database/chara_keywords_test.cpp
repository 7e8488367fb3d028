// The keyword tables number their keywords in list order: a keyword left out
// or misspelt shifts every number after it, so each table is checked at its
// ends and at the keywords around which others share a beginning.
#include <gtest/gtest.h>

#include "database/parser/chara_keywords.h"
#include "tests/support/keyword_number.h"

namespace {

namespace classic = boost::spirit::classic;

using QLN::Testing::KeywordNumber;

TEST(CharaKeywords, NumbersFollowTheListOrder)
{
    const QLN::Parser::CNatureKeywords natures;
    const QLN::Parser::CGrowthTypeKeywords growthTypes;
    const QLN::Parser::CSpiritKeywords spirits;
    const QLN::Parser::CAbilityKeywords abilities;
    const QLN::Parser::CRankKeywords ranks;
    struct Case {
        const classic::symbols<int>& table;
        const char* keyword;
        int number;
    };
    const Case cases[] = {
        {natures, "WEAK", 0},         {natures, "VERYSTRONG", 3},
        {growthTypes, "FIGHT_STANDART", 0}, {growthTypes, "MAGIC_STANDART", 5},
        {growthTypes, "VERSATILITY_SLOW", 14},
        {spirits, "FIREBALL", 0},     {spirits, "VERYGUTS", 13},  {spirits, "WEAK", 24},
        {spirits, "PRAY", 32},
        {abilities, "SPECTER", 0},    {abilities, "MAGICBARRIER_A", 22}, {abilities, "MAGICBARRIER_C", 24},
        {abilities, "SYNC", 36},      {abilities, "SPIRITBLADE", 42},    {abilities, "EN_RECOVER_L", 49},
        {ranks, "A", 0},              {ranks, "F", 5},
        {ranks, "G", -1},             {spirits, "SPIRITBLADE", -1},      {abilities, "MAGICBARRIER", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(KeywordNumber(c.table, c.keyword), c.number) << c.keyword;
}

} // namespace
