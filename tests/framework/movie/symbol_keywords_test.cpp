// The node-kind and gauge keyword tables of symbol files: each keyword gives
// its number, the node kinds the very kinds their elements store, and a
// keyword that is only the start of another is no keyword.
#include <gtest/gtest.h>

#include "framework/movie/symbol_keywords.h"
#include "tests/support/keyword_number.h"

namespace QLN {
namespace {

namespace classic = boost::spirit::classic;

using Testing::KeywordNumber;

TEST(SymbolKeywords, NodeKindsAndGaugesNumberTheirKeywords)
{
    const CNodeKindKeywords nodeKinds;
    const CGaugeKindKeywords gaugeKinds;
    struct Case {
        const classic::symbols<int>& table;
        const char* keyword;
        int number;
    };
    const Case cases[] = {
        {nodeKinds, "NO", NodeKindNone},          {nodeKinds, "SE", NodeKindSound},
        {nodeKinds, "BACK", NodeKindBackVelocity}, {nodeKinds, "MES", NodeKindMessage},
        {gaugeKinds, "HP", 0},                    {gaugeKinds, "EN", 1},
        {nodeKinds, "SEWAIT", -1},                {nodeKinds, "END", -1},
        {nodeKinds, "MSG", -1},                   {nodeKinds, "no", -1},
        {gaugeKinds, "HPX", -1},                  {gaugeKinds, "NO", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(KeywordNumber(c.table, c.keyword), c.number) << c.keyword;
    // The numbers the elements <no>, <se>, <back> and <msg> store.
    EXPECT_EQ(KeywordNumber(nodeKinds, "NO"), 0);
    EXPECT_EQ(KeywordNumber(nodeKinds, "SE"), 1);
    EXPECT_EQ(KeywordNumber(nodeKinds, "BACK"), 5);
    EXPECT_EQ(KeywordNumber(nodeKinds, "MES"), 7);
}

} // namespace
} // namespace QLN
