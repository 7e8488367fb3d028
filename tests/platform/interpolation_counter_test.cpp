/*
 * Checks CInterpolationCounter, which goes from a start to an end in a set number of Inc calls and
 * reports reaching the end through IsEnd.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/interpolation_counter.h"

namespace QLN {
namespace {

struct RampCase {
    const char* name;
    int start, end, steps;
    // The value after each Inc, until the end is reached.
    std::vector<int> values;
};

TEST(InterpolationCounter, StepsTruncateTowardZeroAndEndOnTheLastStep)
{
    // Each value is start plus (end − start) × i / steps truncated toward zero: up in three gives
    // −10000 + 3333 = −6667, then −10000 + 6666 = −3334.
    const RampCase cases[] = {
        {"up in three", -10000, 0, 3, {-6667, -3334, 0}},
        {"down in three", 0, -10000, 3, {-3333, -6666, -10000}},
        {"zero steps end at once", -10000, 0, 0, {0}},
        {"negative steps end at once", 5, 9, -4, {9}},
        {"no distance", -10000, -10000, 30, {-10000}},
    };
    for (const RampCase& c : cases) {
        CInterpolationCounter counter;
        counter.Set(c.start, c.end, c.steps);
        EXPECT_EQ(counter.Get(), c.start) << c.name;
        for (size_t i = 0; i < c.values.size(); ++i) {
            counter.Inc();
            EXPECT_EQ(counter.Get(), c.values[i]) << c.name << ", step " << i + 1;
            EXPECT_EQ(counter.IsEnd(), i + 1 == c.values.size()) << c.name << ", step " << i + 1;
        }
    }
}

TEST(InterpolationCounter, LongRampOverWideRangeDoesNotOverflow)
{
    CInterpolationCounter counter;
    // The span of 4,000,000,000 exceeds int; one step of it is 4000.
    counter.Set(-2000000000, 2000000000, 1000000);
    counter.Inc();
    EXPECT_EQ(counter.Get(), -2000000000 + 4000);
}

} // namespace
} // namespace QLN
