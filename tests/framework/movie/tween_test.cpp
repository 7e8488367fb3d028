// The tween's steps and its easing: linear and eased runs frame by frame,
// rounding at the halves, values that come from data files at the int range,
// and the curve against its closed form.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "framework/movie/tween.h"

namespace QLN {
namespace {

struct StepCase {
    const char* name;
    int frames;
    int edging;
    int from;
    int to;
    std::vector<int> xs;          // x after each Step
    std::vector<bool> finished;   // what each Step returned
};

TEST(Tween, StepsFrameByFrame)
{
    const StepCase cases[] = {
        {"linear over 4", 4, 0, 0, 100, {25, 50, 75, 100, 100, 100}, {false, false, false, false, true, true}},
        {"edging 100 over 2", 2, 100, 0, 100, {82, 100, 100}, {false, false, true}},
        {"edging -100 over 2", 2, -100, 0, 100, {18, 100, 100}, {false, false, true}},
        {"one frame", 1, 0, 0, 100, {100, 100, 100}, {false, true, true}},
        {"no frames", 0, 0, 0, 100, {100, 100}, {true, true}},
        {"downwards", 3, 0, 0, -100, {-33, -67, -100}, {false, false, false}},
        {"a half up rounds up", 2, 0, 0, 1, {1, 1}, {false, false}},
        {"a half down rounds down", 2, 0, 0, -1, {-1, -1}, {false, false}},
        {"the whole int range", 2, 100, INT_MIN, INT_MAX, {1367080959, INT_MAX}, {false, false}},
        {"beyond the int range stops at its edge", 2, 10000, 0, 2000000000, {INT_MAX, 2000000000}, {false, false}},
    };
    for (const StepCase& test : cases) {
        SCOPED_TRACE(test.name);
        CTween tween;
        tween.start.x = test.from;
        tween.end.x = test.to;
        tween.frames = test.frames;
        tween.edging = test.edging;
        tween.Restart();
        std::vector<int> xs;
        std::vector<bool> finished;
        for (std::size_t step = 0; step < test.xs.size(); ++step) {
            finished.push_back(tween.Step());
            xs.push_back(tween.current.x);
        }
        EXPECT_EQ(xs, test.xs);
        EXPECT_EQ(finished, test.finished);
        EXPECT_TRUE(tween.IsAtEnd());
    }
}

TEST(Tween, EdgingOneHundredOverTwoFramesGoesFourFifthsInTheFirst)
{
    EXPECT_EQ(EasedFraction(1, 2, 100), 53628);
}

TEST(Tween, InterpolatesAllSixComponents)
{
    CTween tween;
    tween.start = {0, 0, 0, 0, 0, 0};
    tween.end = {100, -200, 255, 512, 128, 511};
    tween.frames = 4;
    tween.Restart();
    tween.Step();
    tween.Step();
    EXPECT_EQ(tween.current, (CTransform{50, -100, 128, 256, 64, 256}));
    EXPECT_FALSE(tween.IsAtEnd());

    CTween copy;
    copy = tween;
    EXPECT_EQ(copy.current, tween.current);
    EXPECT_EQ(copy.counter, 2);
    EXPECT_EQ(copy.frames, 4);
    copy.Restart();
    EXPECT_EQ(copy.current, tween.start);
    EXPECT_EQ(copy.counter, 0);
}

// With edging e the fraction is s + (e / 100) * sin(pi s) / pi for s the
// linear fraction; the table's 512 steps keep it within a few hundredths of
// a percent.
TEST(Tween, EasingFollowsTheSineBump)
{
    for (int edging : {-100, -40, 0, 60, 100}) {
        for (int frames : {3, 7, 30}) {
            for (int counter = 1; counter <= frames; ++counter) {
                const double s = static_cast<double>(counter) / frames;
                const double bump = std::sin(std::numbers::pi * s) / std::numbers::pi;
                const double expected = (s + edging / 100.0 * bump) * 65536;
                EXPECT_NEAR(static_cast<double>(EasedFraction(counter, frames, edging)), expected, 300)
                    << "edging " << edging << ", step " << counter << " of " << frames;
            }
        }
    }
}

} // namespace
} // namespace QLN
