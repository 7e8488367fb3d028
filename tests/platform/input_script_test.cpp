/*
 * Checks how input reaches a frame: CInputLatch gathers button, key and mouse events as they
 * arrive, and Latch() hands them out one frame's state at a time. CInputScript parses lines of
 * frame number, command and arguments, and on each Apply(frame, latch) feeds that frame's events
 * into a latch, reports a close and queues scripted answers for TakeAnswer.
 */
#include "platform/input_script.h"

#include <gtest/gtest.h>

namespace QLN {
namespace {

TEST(InputLatch, TapWithinOneFrameShowsHeldThenReleased)
{
    CInputLatch latch;
    latch.SetButton(false, true);
    latch.SetButton(false, false);
    latch.SetKey(KeyEscape, true);
    latch.SetKey(KeyEscape, false);
    InputState first = latch.Latch();
    EXPECT_TRUE(first.leftButton);
    EXPECT_TRUE(first.keys[KeyEscape]);
    InputState second = latch.Latch();
    EXPECT_FALSE(second.leftButton);
    EXPECT_FALSE(second.keys[KeyEscape]);
}

TEST(InputLatch, TwoQuickClicksStayTwoClicks)
{
    CInputLatch latch;
    std::string seen;
    // A tap in each of two frames back to back, then a release and a new
    // press within one frame while held.
    auto frame = [&](std::initializer_list<bool> events) {
        for (bool down : events) latch.SetButton(false, down);
        seen += latch.Latch().leftButton ? '1' : '0';
    };
    // Trace: the first tap shows 1, and its release is held back to the second frame (0), so the
    // second tap shows in the third and fourth frames; a release and re-press within one frame
    // likewise show as 0 and then 1.
    frame({true, false});
    frame({true, false});
    frame({});
    frame({});
    frame({true});
    frame({false, true});
    frame({});
    frame({false});
    EXPECT_EQ(seen, "10101010");
}

TEST(InputScript, AppliesEventsOnTheirFrames)
{
    CInputScript script;
    std::string error;
    // Lines need not be in frame order: the frame 3 answer follows the frame 4 release.
    ASSERT_TRUE(script.Parse("# a click\n2 mouse 100 200\n2 press left\n4 release left\n3 answer cancel\n5 close\n",
                             error))
        << error;
    CInputLatch latch;
    EXPECT_FALSE(script.Apply(1, latch));
    EXPECT_FALSE(latch.Latch().leftButton);
    script.Apply(2, latch);
    InputState second = latch.Latch();
    EXPECT_TRUE(second.leftButton);
    EXPECT_EQ(second.mouseX, 100);
    EXPECT_EQ(second.mouseY, 200);
    script.Apply(3, latch);
    EXPECT_TRUE(latch.Latch().leftButton);
    script.Apply(4, latch);
    EXPECT_FALSE(latch.Latch().leftButton);
    EXPECT_TRUE(script.Apply(5, latch));
    EXPECT_FALSE(script.TakeAnswer()) << "the scripted cancel";
    EXPECT_TRUE(script.TakeAnswer()) << "no answer left means OK";
}

TEST(InputScript, RefusesBadLines)
{
    for (const char* text : {"x press left\n", "0 press left\n", "3 press middle\n", "3 mouse 1\n",
                             "3 answer maybe\n", "3 jump\n"}) {
        CInputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(text, error)) << text;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

} // namespace
} // namespace QLN
