// Value tuples: the order pushed, emitted and taken comes from the struct's
// declaration alone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/script/value_tuple.h"
#include "tests/framework/script/block_text.h"

namespace QLN::test {
namespace {

struct Single {
    int only = 0;
    bool operator==(const Single&) const = default;
};

// As many members as the longest tuple of the game.
struct Six {
    int first = 0, second = 0, third = 0;
    int fourth = 0, fifth = 0, sixth = 0;
    bool operator==(const Six&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Six& six)
{
    return out << six.first << ' ' << six.second << ' ' << six.third << ' ' << six.fourth << ' ' << six.fifth
               << ' ' << six.sixth;
}

constexpr Six Numbered{.first = 11, .second = 12, .third = 13, .fourth = 14, .fifth = 15, .sixth = 16};

TEST(ValueTuple, PushAndEmitFollowTheDeclarationOrder)
{
    CSceneContext context;
    context.PushValue(StackBottom);
    PushValues(Numbered, context);
    EXPECT_EQ(DrainValues(context), (std::vector<int>{11, 12, 13, 14, 15, 16})) << "bottom first";

    context.PushValue(StackBottom);
    PushValues(Single{.only = 7}, context);
    EXPECT_EQ(DrainValues(context), std::vector<int>{7});

    CCommandBlock block;
    EmitValues(Numbered, block);
    EXPECT_EQ(BlockText(block), "PUSH 11, PUSH 12, PUSH 13, PUSH 14, PUSH 15, PUSH 16");
}

TEST(ValueTuple, TakeGetsEachMemberBackAndLeavesWhatLiesBelow)
{
    struct Case {
        const char* name;
        std::vector<int> stack;   // bottom first
        Six taken;
        int left;                 // the top afterwards
    };
    const Case cases[] = {
        {"the pushed order", {99, 11, 12, 13, 14, 15, 16}, Numbered, 99},
        {"the last pushed is the last member", {1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7}, 1},
        // A script that pushed too few: what is missing reads 0, as any pop.
        {"a short stack", {21, 22}, {0, 0, 0, 0, 21, 22}, 0},
    };
    for (const Case& test : cases) {
        CSceneContext context;
        for (int value : test.stack) context.PushValue(value);
        EXPECT_EQ(TakeValues<Six>(context), test.taken) << test.name;
        EXPECT_EQ(context.TopValue(), test.left) << test.name;
    }
}

} // namespace
} // namespace QLN::test
