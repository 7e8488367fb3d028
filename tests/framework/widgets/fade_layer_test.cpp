// The fade layer's ramp, step by step, and what it puts on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "framework/widgets/fade_layer.h"
#include "platform/fast_draw.h"

namespace QLN {
namespace {

// Links a full-size plane as the context's screen, so that draw passes have a target the test can
// read back.
struct FadeFixture {
    FadeFixture()
    {
        screenLink = CSmartPointer<CFastPlane>::Link(&screen);
        context.screen = &screenLink;
    }

    // Alpha after each of `frames` update passes.
    std::vector<int> UpdateFrames(int frames)
    {
        std::vector<int> alphas;
        // A true pass is the update pass, which advances the fade by one step per Dispatch.
        context.pass = true;
        for (int frame = 0; frame < frames; ++frame) {
            layer.Dispatch(context);
            alphas.push_back(layer.GetAlpha());
        }
        return alphas;
    }

    void DrawOver(uint32_t background)
    {
        // The background is filled before drawing, so a test can tell whether the layer covered it
        // or blended with it.
        screen.Fill(background);
        // A false pass only draws; it does not advance the ramp.
        context.pass = false;
        layer.Dispatch(context);
    }

    CFadeLayer layer;
    CFastPlane screen{CFastDraw::Width, CFastDraw::Height};
    CSmartPointer<CFastPlane> screenLink;
    CSceneContext context;
};

// start + i * (end - start) / steps for i = 1..steps.
std::vector<int> Ramp(int start, int end, int steps)
{
    std::vector<int> ramp;
    // Integer division truncates toward zero. Ramp(0, 255, 30) starts 8, 17, 25, since 255/30 =
    // 8.5 becomes 8. Ramp(255, 0, 30) starts 255 + (-255)/30 = 255 - 8 = 247.
    for (int i = 1; i <= steps; ++i) ramp.push_back(start + i * (end - start) / steps);
    return ramp;
}

TEST(FadeLayer, StartsHiddenIdleAndOpaque)
{
    CFadeLayer layer;
    EXPECT_FALSE(layer.IsVisible());
    EXPECT_FALSE(layer.IsFading());
    // The alpha is 255 even while the layer is hidden, so visibility and alpha are separate.
    EXPECT_EQ(layer.GetAlpha(), 255);
}

TEST(FadeLayer, FadeOutCoversInThirtyStepsAndStaysOpaque)
{
    FadeFixture fixture;
    EXPECT_EQ(fixture.layer.FadeOut(30), 1);
    EXPECT_TRUE(fixture.layer.IsVisible());
    const std::vector<int> alphas = fixture.UpdateFrames(30);
    EXPECT_EQ(alphas, Ramp(0, 255, 30));
    EXPECT_EQ((std::vector<int>(alphas.begin(), alphas.begin() + 3)), (std::vector<int>{8, 17, 25}));
    EXPECT_FALSE(fixture.layer.IsFading()) << "ends on its 30th update";
    // Once the fade has ended, further updates hold the alpha at 255 and the layer stays visible.
    EXPECT_EQ(fixture.UpdateFrames(5), std::vector<int>(5, 255));
    EXPECT_TRUE(fixture.layer.IsVisible());
}

TEST(FadeLayer, FadeInClearsInThirtyStepsAndHides)
{
    FadeFixture fixture;
    fixture.layer.FadeOut(30);
    // The layer has to be fully faded out first, so that FadeIn starts from 255.
    fixture.UpdateFrames(30);
    fixture.layer.FadeIn(30);
    const std::vector<int> alphas = fixture.UpdateFrames(30);
    EXPECT_EQ(alphas, Ramp(255, 0, 30));
    EXPECT_FALSE(fixture.layer.IsFading());
    EXPECT_FALSE(fixture.layer.IsVisible());
}

TEST(FadeLayer, FadeAskedForWhileOneRunsIsIgnored)
{
    FadeFixture fixture;
    fixture.layer.FadeOut(30);
    fixture.UpdateFrames(10);
    // While a fade runs, a new FadeOut returns 0 and the FadeIn after it is ignored as well. The
    // next 20 updates are therefore entries 10 to 29 of the original 30-step ramp.
    EXPECT_EQ(fixture.layer.FadeOut(5), 0);
    fixture.layer.FadeIn(5);
    const std::vector<int> rest = fixture.UpdateFrames(20);
    const std::vector<int> ramp = Ramp(0, 255, 30);
    EXPECT_EQ(rest, std::vector<int>(ramp.begin() + 10, ramp.end())) << "the running fade continues";
}

TEST(FadeLayer, ZeroFrameFadesEndAtTheirFirstUpdate)
{
    struct Case {
        const char* name;
        bool fadeOut;
        int alpha;
        bool visible;
    };
    const Case cases[] = {{"Out", true, 255, true}, {"In", false, 0, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FadeFixture fixture;
        // A zero-frame fade does no division over steps. The first update jumps straight to the
        // end value: 255 and visible for out, 0 and hidden for in.
        if (test.fadeOut) fixture.layer.FadeOut(0);
        else fixture.layer.FadeIn(0);
        EXPECT_EQ(fixture.UpdateFrames(1), std::vector<int>{test.alpha});
        EXPECT_FALSE(fixture.layer.IsFading());
        EXPECT_EQ(fixture.layer.IsVisible(), test.visible);
    }
}

TEST(FadeLayer, DrawsItsColourOverTheWholeScreen)
{
    FadeFixture fixture;
    fixture.DrawOver(0xFFFFFFFF);
    // Nothing has been asked of the layer yet, so it is hidden and the white fill survives.
    EXPECT_EQ(fixture.screen.GetPixel(320, 240), 0xFFFFFFFFu) << "a hidden layer draws nothing";

    fixture.layer.FadeOut(0);
    fixture.UpdateFrames(1);
    fixture.DrawOver(0xFFFFFFFF);
    // Both corners are checked, so the default black must cover the whole screen and not only the
    // middle.
    EXPECT_EQ(fixture.screen.GetPixel(0, 0), 0xFF000000u);
    EXPECT_EQ(fixture.screen.GetPixel(639, 479), 0xFF000000u);

    // The colour is given without the alpha byte, yet the pixel read back is opaque white. It
    // takes effect at the next draw, with no update pass in between.
    fixture.layer.SetColor(0xFFFFFF);
    fixture.DrawOver(0xFF000000);
    EXPECT_EQ(fixture.screen.GetPixel(320, 240), 0xFFFFFFFFu) << "refilled white";
}

TEST(FadeLayer, HalfwayBlendsBetweenSceneAndColour)
{
    FadeFixture fixture;
    fixture.layer.FadeIn(2);
    fixture.UpdateFrames(1);
    // FadeIn(2) from 255 gives 255 + 1 * (0 - 255) / 2 = 255 - 127 = 128 after one update.
    ASSERT_EQ(fixture.layer.GetAlpha(), 128) << "255 - 255 / 2, truncated toward zero";
    fixture.DrawOver(0xFFFFFFFF);
    // With alpha 128, white blended with black should land near the middle. The 0x70 to 0x90
    // window leaves room for rounding in the blend.
    const uint32_t grey = fixture.screen.GetPixel(100, 100) & 0xFF;
    EXPECT_GT(grey, 0x70u);
    EXPECT_LT(grey, 0x90u);
}

} // namespace
} // namespace QLN
