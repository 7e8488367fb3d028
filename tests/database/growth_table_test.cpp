// Growth by level on one table: the cap of 400 on the six fund values, SP
// without a cap, the walk that stops at the first entry above the level, and
// the SP rule of a unit rebuilt from its progress.
#include <gtest/gtest.h>

#include "database/growth_table.h"

namespace {

using namespace QLN;

// Builds an entry that gains only strength and SP at one level, so a case can watch one capped
// fund value beside the uncapped SP.
CGrowthEntry Entry(int level, int strength, int sp)
{
    CGrowthEntry entry;
    entry.level = level;
    entry.gains.strength = strength;
    entry.gains.sp = sp;
    return entry;
}

// Sets only the level, strength and SP; every other part of the status keeps its default.
CUnitStatus StatusAt(int level, int strength, int sp)
{
    CUnitStatus status;
    status.level = level;
    status.fund.strength = strength;
    status.fund.sp = sp;
    return status;
}

TEST(GrowthTable, FundValuesStopAtFourHundredSpDoesNot)
{
    struct Case {
        int strength;
        int sp;
        int gain;
        int expectedStrength;
        int expectedSp;
        const char* what;
    };
    // Each case adds one level-2 entry. For example, 395 + 10 = 405: strength ends at 400 while SP
    // keeps 405. With a gain of 0, a value of 450 still drops to 400. In the last case SP must end
    // at INT_MAX instead of wrapping past it.
    const Case cases[] = {
        {395, 395, 10, 400, 405, "the cap holds for the sum"},
        {390, 0, 10, 400, 10, "reaching the cap exactly"},
        {450, 0, 0, 400, 0, "a value above the cap drops to it at the first entry"},
        {2147483600, 2147483600, 100, 400, 2147483647, "no overflow on the way"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGrowthTable table;
        table.entries = {Entry(2, c.gain, c.gain)};
        CUnitStatus status = StatusAt(2, c.strength, c.sp);
        // The status is at level 2 and the walk starts from level 0, so the single level-2 entry
        // is applied.
        table.Apply(status, 0);
        EXPECT_EQ(status.fund.strength, c.expectedStrength);
        EXPECT_EQ(status.fund.sp, c.expectedSp);
    }
}

TEST(GrowthTable, WalkStopsAtTheFirstEntryAboveTheLevel)
{
    CGrowthTable table;
    // The entries are out of level order on purpose. At level 3 the walk adds the level-2 gain of
    // 1, then meets level 4 and stops there.
    table.entries = {Entry(2, 1, 0), Entry(4, 10, 0), Entry(3, 100, 0)};
    CUnitStatus status = StatusAt(3, 0, 0);
    table.Apply(status, 0);
    EXPECT_EQ(status.fund.strength, 1) << "the level-3 entry after the level-4 one is never reached";

    status = StatusAt(4, 0, 0);
    // From level 2 the level-2 entry is skipped, and at level 4 both later entries count: 10 + 100
    // = 110.
    table.Apply(status, 2);
    EXPECT_EQ(status.fund.strength, 110) << "entries at or below the from level are skipped";
}

TEST(GrowthTable, FromZeroRaisesSpFromTheCurrentValue)
{
    CGrowthTable table;
    table.entries = {Entry(2, 0, 5), Entry(3, 0, 5)};
    CUnitStatus status = StatusAt(3, 0, 100);
    status.boost.sp = 20;
    // Each entry first takes the 20 SP used (boost.sp) off the current SP and then adds its gain,
    // so the two entries give 85 and then 70.
    table.ApplyFromZero(status, 0);
    EXPECT_EQ(status.fund.sp, 70) << "100 - 20 + 5, then 85 - 20 + 5";

    // With no SP used, the subtraction removes nothing and both rules give the same result.
    CUnitStatus unused = StatusAt(3, 0, 100);
    CUnitStatus applied = unused;
    table.ApplyFromZero(unused, 0);
    table.Apply(applied, 0);
    EXPECT_EQ(unused.fund.sp, applied.fund.sp) << "with no SP used both rules agree";
}

} // namespace
