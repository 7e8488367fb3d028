// The adventure program as its state stack's factory: the built-in states
// shared by id, a fresh runner per call of a function, and the function
// table that numbers the script's functions after MAIN.
#include <gtest/gtest.h>

#include "framework/script/command_list.h"
#include "story/adventure/adv_program.h"

namespace QLN {
namespace {

// Turns GetState's out-parameter into a return value so each lookup reads as one expression.
CSmartPointer<CCompositeNode> StateOf(CAdvProgram& program, int id)
{
    CSmartPointer<CCompositeNode> state;
    program.GetState(state, id);
    return state;
}

TEST(AdvProgram, GetStateSharesBuiltInStatesAndGivesEachCallAFreshRunner)
{
    CAdvProgram program;
    const CSmartPointer<CCompositeNode> message(new CCompositeNode);
    program.RegisterState(0, message);
    const CSmartPointer<CCommandBlock> main(new CCommandBlock);
    program.RegisterMain(main);
    const CSmartPointer<CCommandBlock> talk(new CCommandBlock);
    program.RegisterFunction("TALK", talk);

    EXPECT_EQ(StateOf(program, 0).get(), message.get()) << "the registered state itself";
    EXPECT_EQ(StateOf(program, 0).get(), message.get()) << "again on the next call";
    // Only ids given a state by RegisterState come back among the built-ins: -1, 6 and 7 were
    // never registered and give none.
    for (int unregistered : {-1, 6, 7}) EXPECT_FALSE(StateOf(program, unregistered)) << unregistered;

    struct Case {
        int id;
        const CCommandBlock* block;
    };
    // For the main id and function ids, each lookup builds a new runner, yet both runners of one
    // id hold the same registered block; id 10, with no function behind it, still gives a runner,
    // whose block is null.
    for (const Case& c : {Case{CAdvProgram::MainId, main.get()}, Case{9, talk.get()}, Case{10, nullptr}}) {
        SCOPED_TRACE(c.id);
        const CSmartPointer<CCompositeNode> first = StateOf(program, c.id);
        const CSmartPointer<CCompositeNode> second = StateOf(program, c.id);
        auto* runner = dynamic_cast<CCommandList*>(first.get());
        ASSERT_NE(runner, nullptr);
        EXPECT_NE(first.get(), second.get()) << "a function may call itself: every call runs apart";
        EXPECT_EQ(runner->GetBlock().get(), c.block) << "an id without a block gives a runner with none";
        EXPECT_EQ(dynamic_cast<CCommandList&>(*second).GetBlock().get(), c.block);
    }
    CSmartPointer<CCompositeNode> created;
    // Create on a built-in id hands back the very registered state, as GetState does.
    program.Create(created, 0);
    EXPECT_EQ(created.get(), message.get()) << "the factory's operation is GetState";
}

TEST(AdvProgram, TheFunctionTableStartsWithMainAndNumbersFunctionsAfterIt)
{
    // MAIN holds 8 even in an empty table, so the first function gets 9. A repeated TALK keeps its
    // first number and a function named MAIN takes no new one.
    const CAdvFunctionTable fresh;
    EXPECT_EQ(fresh.Find("MAIN"), 8);
    EXPECT_EQ(fresh.Find("TALK"), -1);

    CAdvProgram program;
    program.RegisterFunction("TALK", CSmartPointer<CCommandBlock>(new CCommandBlock));
    program.RegisterFunction("LATER", CSmartPointer<CCommandBlock>(new CCommandBlock));
    program.RegisterFunction("TALK", CSmartPointer<CCommandBlock>(new CCommandBlock));
    program.RegisterFunction("MAIN", CSmartPointer<CCommandBlock>(new CCommandBlock));
    const CAdvFunctionTable& names = program.GetFunctionNames();
    EXPECT_EQ(names.Find("MAIN"), 8);
    EXPECT_EQ(names.Find("TALK"), 9);
    EXPECT_EQ(names.Find("LATER"), 10);
    EXPECT_EQ(names.Find("NEVER"), -1);
    // Id 8, MAIN's number, gives a runner whose block stays null because RegisterMain is never
    // called on this program.
    EXPECT_FALSE(dynamic_cast<CCommandList&>(*StateOf(program, 8)).GetBlock())
        << "a function named MAIN is not registered over the main body";
}

} // namespace
} // namespace QLN
