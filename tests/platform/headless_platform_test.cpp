// The headless backend takes its input from any source: it asks it once per
// frame, numbering frames from 1, and passes on its quit answers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/input_source.h"
#include "platform/platform.h"

namespace QLN {
namespace {

// Presses the left button on even frames, asks to close on frame 3 and
// answers the quit question with Cancel; notes the frames it was asked for.
class CAlternatingSource : public IInputSource {
public:
    explicit CAlternatingSource(std::vector<int>& asked) : asked_(asked) {}

    bool Apply(int frame, CInputLatch& latch) override
    {
        asked_.push_back(frame);
        latch.SetMouse(frame, 2 * frame);
        latch.SetButton(false, frame % 2 == 0);
        return frame == 3;
    }
    bool TakeAnswer() override { return false; }

private:
    std::vector<int>& asked_;
};

TEST(HeadlessPlatform, PlaysWhatAnyInputSourceGives)
{
    std::vector<int> asked;
    std::unique_ptr<IPlatform> platform = CreateHeadlessPlatform(std::make_unique<CAlternatingSource>(asked));
    std::vector<bool> held;
    std::vector<bool> closing;
    for (int frame = 1; frame <= 4; ++frame) {
        platform->PumpEvents();
        const InputState input = platform->LatchInput();
        EXPECT_EQ(input.mouseX, frame);
        EXPECT_EQ(input.mouseY, 2 * frame);
        held.push_back(input.leftButton);
        closing.push_back(platform->TakeCloseRequest());
    }
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(held, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(closing, (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(platform->AskOkCancel("", ""));
}

TEST(HeadlessPlatform, WithoutSourceNothingHappensAndQuitIsConfirmed)
{
    std::unique_ptr<IPlatform> platform = CreateHeadlessPlatform(nullptr);
    platform->PumpEvents();
    EXPECT_FALSE(platform->LatchInput().leftButton);
    EXPECT_FALSE(platform->TakeCloseRequest());
    EXPECT_TRUE(platform->AskOkCancel("", ""));
}

} // namespace
} // namespace QLN
