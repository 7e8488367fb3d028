/*
 * Seeding with 5489 must give 3499211612 first, as the standard mt19937 does.
 */
#include "platform/random_generator.h"

#include <gtest/gtest.h>

namespace QLN {
namespace {

TEST(RandomGenerator, IsTheStandardMersenneTwister)
{
    CRandomGenerator random;
    random.SetSeed(5489);
    EXPECT_EQ(random.Get(), 3499211612u);
}

} // namespace
} // namespace QLN
