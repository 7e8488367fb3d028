// The context's stores: the value stack, the variables and the texts.
#include <gtest/gtest.h>

#include "framework/scene_context.h"

namespace QLN {
namespace {

TEST(SceneContext, ValueStackIsLastInFirstOut)
{
    CSceneContext context;
    context.PushValue(1);
    context.PushValue(2);
    EXPECT_EQ(context.TopValue(), 2);
    context.PopValue();
    EXPECT_EQ(context.TopValue(), 1);
    context.PopValue();
    context.PopValue();   // nothing left: no effect
    EXPECT_EQ(context.TopValue(), 0) << "an empty stack answers 0";
    context.PushValue(3);
    EXPECT_EQ(context.TopValue(), 3) << "popping an empty stack left something behind";
}

TEST(SceneContext, VariablesReadZeroUntilSetAndAreWrittenInPlace)
{
    CSceneContext context;
    EXPECT_EQ(context.GetVariable(-8), 0);
    // GetVariable hands back a reference, so assigning through it stores the value. A negative
    // index such as -8 is accepted like any other.
    context.GetVariable(-8) = 5;
    // An unset variable starts at 0, so this increment leaves index 4 at 1.
    ++context.GetVariable(4);
    EXPECT_EQ(context.GetVariable(-8), 5);
    EXPECT_EQ(context.GetVariable(4), 1);
}

TEST(SceneContext, TextsTakeTheNextFreeIndex)
{
    CSceneContext context;
    EXPECT_EQ(context.AddText("first"), 0);
    EXPECT_EQ(context.AddText("second"), 1);
    EXPECT_EQ(context.GetText(1), "second");
    // Index 2 is one past the two texts added, and -1 is below them. Both read back as the empty
    // string.
    EXPECT_EQ(context.GetText(2), "");
    EXPECT_EQ(context.GetText(-1), "");
}

} // namespace
} // namespace QLN
