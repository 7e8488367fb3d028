// The gauge's bar and warning face, and the value-over-maximum panel's face.
#include <gtest/gtest.h>

#include <memory>

#include "framework/widgets/gauge.h"
#include "framework/widgets/value_max_panel.h"

namespace QLN {
namespace {

// Installs a normal face and a warning face under the value switch, and gives the bar a sprite 100
// pixels wide. Without these, the switch state and bar position would have nothing to act on.
struct GaugeFixture {
    GaugeFixture()
    {
        gauge.GetValueSwitch().AddChild(std::make_unique<CNumberNode>(), CGauge::FaceNormal);
        gauge.GetValueSwitch().AddChild(std::make_unique<CNumberNode>(), CGauge::FaceWarning);
        gauge.GetBar().GetSprite().rect = {0, 0, 100, 6};
    }
    // As an owner fills it: the maximum, then the value, then an update.
    void Show(int value, int maximum)
    {
        gauge.GetMaximum().SetValue(maximum);
        gauge.SetValue(value);
        context.pass = true;
        gauge.Dispatch(context);
    }

    CGauge gauge;
    CSceneContext context;
};

TEST(Gauge, RatioScalesTheBarAndPicksTheFace)
{
    struct Case {
        const char* name;
        int value;
        int maximum;
        int scaleX;
        int face;
    };
    // The scale is value * 256 / maximum, truncated toward zero. For example, 19*256/200 = 24.32
    // gives 24, 20 gives 25.6 and so 25, and 21 gives 26.88 and so 26. The cases show the warning
    // face up to a scale of 25 and the normal face from 26. A value of -20 gives -25.6, truncated
    // to -25.
    const Case cases[] = {
        {"JustUnderATenth", 19, 200, 24, CGauge::FaceWarning},
        {"TwentyFiveIsStillWarning", 20, 200, 25, CGauge::FaceWarning},
        {"TwentySixIsNormal", 21, 200, 26, CGauge::FaceNormal},
        {"Full", 200, 200, 256, CGauge::FaceNormal},
        {"MaximumZeroIsEmptyAndWarning", 50, 0, 0, CGauge::FaceWarning},
        {"AboveTheMaximumStretches", 300, 200, 384, CGauge::FaceNormal},
        {"NegativeGivesANegativeScale", -20, 200, -25, CGauge::FaceWarning},
        // 10 000 000 x 256 does not fit in 32 bits.
        {"LargeValuesDoNotOverflow", 10000000, 20000000, 128, CGauge::FaceNormal},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GaugeFixture fixture;
        fixture.Show(test.value, test.maximum);
        EXPECT_EQ(fixture.gauge.GetBar().GetScaleX(), test.scaleX);
        EXPECT_EQ(fixture.gauge.GetValueSwitch().GetState(), test.face);
        EXPECT_EQ(fixture.gauge.GetValue(), test.value);
        // Showing a value never moves the gauge out of its idle state.
        EXPECT_EQ(fixture.gauge.GetState(), CGauge::StateIdle);
    }
}

TEST(Gauge, RightAnchoredBarKeepsItsRightEnd)
{
    struct Case {
        const char* name;
        int barWidth;
        int value;
        int maximum;
        int x;
    };
    // A right-anchored bar is moved left by the drawn width: x = width - width * scale / 256. For
    // half of 100 that is 100 - 50 = 50. In HalfPixelRoundsUp, value 1 of 2 gives scale 128, the
    // drawn width 1.5 rounds to 2, and x = 3 - 2 = 1.
    const Case cases[] = {
        {"HalfOfAHundred", 100, 50, 100, 50},
        {"Full", 100, 100, 100, 0},
        {"Empty", 100, 0, 100, 100},
        // 3 x 128 / 256 = 1.5, rounded away from zero to 2.
        {"HalfPixelRoundsUp", 3, 1, 2, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GaugeFixture fixture;
        // Anchoring and width are set before Show, because the bar's x is only worked out during
        // SetValue.
        fixture.gauge.SetLeftAnchored(false);
        fixture.gauge.GetBar().GetSprite().rect = {0, 0, test.barWidth, 6};
        fixture.Show(test.value, test.maximum);
        EXPECT_EQ(fixture.gauge.GetBar().GetX(), test.x);
    }
}

TEST(Gauge, StartsWithMaximumOneAndRecomputesOnlyAfterSetValue)
{
    GaugeFixture fixture;
    EXPECT_EQ(fixture.gauge.GetMaximum().GetValue(), 1);
    fixture.Show(1, 4);
    // 1 * 256 / 4 = 64.
    ASSERT_EQ(fixture.gauge.GetBar().GetScaleX(), 64);
    fixture.gauge.GetMaximum().SetValue(2);
    fixture.gauge.Dispatch(fixture.context);
    // The new maximum of 2 would give 128, but without a SetValue call the bar keeps 64.
    EXPECT_EQ(fixture.gauge.GetBar().GetScaleX(), 64) << "a new maximum alone changes nothing";
}

TEST(Gauge, PartsHangFromTheGauge)
{
    CGauge gauge;
    CNumberNode& face = gauge.GetValueSwitch().AddChild(std::make_unique<CNumberNode>(), CGauge::FaceNormal);
    // GetParent returns a pointer wrapper, so .get() is compared with the raw address.
    EXPECT_EQ(face.GetParent().get(), &gauge);
    EXPECT_EQ(gauge.GetBar().GetParent().get(), &gauge);
    EXPECT_EQ(gauge.GetSeparator().GetParent().get(), &gauge);
    EXPECT_EQ(gauge.GetMaximum().GetParent().get(), &gauge);
}

TEST(ValueMaxPanel, ZeroOrLessShowsTheWarningFace)
{
    const struct {
        int value;
        int face;
    } cases[] = {{0, CValueMaxPanel::FaceWarning}, {1, CValueMaxPanel::FaceNormal}, {-3, CValueMaxPanel::FaceWarning}};
    for (const auto& test : cases) {
        CValueMaxPanel panel;
        CNumberSwitch& value = panel.GetValueSwitch();
        value.AddChild(std::make_unique<CNumberNode>(), CValueMaxPanel::FaceNormal);
        value.AddChild(std::make_unique<CNumberNode>(), CValueMaxPanel::FaceWarning);
        // A value of 0 or less picks the warning face. Both faces receive the value whichever one
        // is shown.
        panel.SetValue(test.value);
        EXPECT_EQ(value.GetState(), test.face) << "value " << test.value;
        EXPECT_EQ(value.GetChild(CValueMaxPanel::FaceNormal)->GetValue(), test.value);
        EXPECT_EQ(value.GetChild(CValueMaxPanel::FaceWarning)->GetValue(), test.value);
    }
}

TEST(NumberSwitch, ValueOfAStateWithoutAFaceIsZero)
{
    CNumberSwitch faces;
    faces.AddChild(std::make_unique<CNumberNode>(), 0);
    faces.SetValue(12);
    EXPECT_EQ(faces.GetValue(), 12);
    faces.SetState(1);
    // GetValue reads the face of the current state. State 1 has no face, so it reports 0 even
    // though 12 was set.
    EXPECT_EQ(faces.GetValue(), 0);
}

} // namespace
} // namespace QLN
