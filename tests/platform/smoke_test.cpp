/*
 * A one-line known-answer check: seed 5489 gives 3499211612 first.
 */
#include <gtest/gtest.h>
#include "platform/random_generator.h"
TEST(RandomGenerator, KnownAnswer) { QLN::CRandomGenerator r; r.SetSeed(5489); EXPECT_EQ(r.Get(), 3499211612u); }
