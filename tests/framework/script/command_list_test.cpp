// The runner's turns: as a state of a scene manager (call, return, a script
// that runs past its end) and as a keyframe's node (no manager to ask).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/script/command_list.h"
#include "tests/framework/script/block_text.h"
#include "tests/framework/trace_states.h"

namespace QLN::test {
namespace {

// Logs each turn as "run <pc before>-<pc after> top <top value>".
class CTraceRunner : public CCommandList {
public:
    // The log is held by reference, so it must outlive the runner, whose destructor still writes
    // to it.
    explicit CTraceRunner(TraceLog& log) : log_(log) {}
    // Logging destruction shows where the manager releases the runner relative to "empty".
    ~CTraceRunner() override { log_.push_back("destroy runner"); }

    void Update(CSceneContext& context) override
    {
        // Read before the base Update so each line shows how far one turn moved the counter, e.g.
        // "run 0-2" for PUSH 5 and CALL 76.
        const int before = GetProgramCounter();
        CCommandList::Update(context);
        // The top is read after the turn. With nothing pushed it is the marker StackBottom, which
        // prints as -2147483648.
        log_.push_back("run " + std::to_string(before) + "-" + std::to_string(GetProgramCounter()) + " top " +
                       std::to_string(context.TopValue()));
    }

private:
    TraceLog& log_;
};

// Type 0 is the runner over the block under test; other types are trace
// states that follow the request script.
class CScriptFactory : public CStateFactory {
public:
    // Every runner shares the one block. made_ counts only trace states, so the first called state
    // is #1 even though the runner was made before it.
    CScriptFactory(CSmartPointer<CCommandBlock> block, TraceLog& log, RequestScript& script)
        : block_(std::move(block)), log_(log), script_(script)
    {
    }

    void Create(CSmartPointer<CCompositeNode>& state, int type) override
    {
        if (type != 0) {
            state = CSmartPointer<CCompositeNode>(new CTraceState(type, ++made_, log_, script_));
            return;
        }
        auto* runner = new CTraceRunner(log_);
        runner->SetBlock(block_);
        state = CSmartPointer<CCompositeNode>(runner);
    }

private:
    CSmartPointer<CCommandBlock> block_;
    TraceLog& log_;
    RequestScript& script_;
    int made_ = 0;
};

TEST(CommandList, RunsAsAStateThatCallsAndReturns)
{
    struct Case {
        const char* name;
        const char* block;          // empty: the runner has no block
        RequestScript script;       // of the called states
        int frames;
        TraceLog expected;
        std::vector<int> values;    // left on the stack
    };
    // In the first case, frame 1 runs PUSH 5 and CALL 76 (counter 0 to 2). State 76 then inits,
    // updates with its empty first list and draws. In frame 2 it returns, and the runner resumes
    // at 2, running PUSH 1 and RETURN to reach 4 before it is destroyed. The second case runs off
    // its end in its first turn. The third, with no block, returns with the counter still at 0.
    const Case cases[] = {
        {"a call rests the runner until the called state returns", "PUSH 5, CALL 76, PUSH 1, RETURN",
            {{76, {{}, {{CStateManager::RequestReturn}}}}}, 2,
            {"run 0-2 top 5", "init 76#1 over 0", "update 76#1", "draw 76#1", "update 76#1", "destroy 76#1",
                "run 2-4 top 1", "destroy runner", "empty"},
            {5, 1}},
        {"a script without its final RETURN returns past its end", "PUSH 3", {}, 2,
            {"run 0-1 top 3", "destroy runner", "empty"}, {3}},
        {"a runner without a block returns at once", "", {}, 1, {"run 0-0 top -2147483648", "destroy runner", "empty"},
            {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ManagerFixture<CSceneManager> fixture;
        fixture.script = test.script;
        CSmartPointer<CCommandBlock> block = *test.block ? MakeBlock(test.block) : CSmartPointer<CCommandBlock>();
        fixture.manager.SetFactory(
            CSmartPointer<CStateFactory>(new CScriptFactory(block, fixture.log, fixture.script)));
        // The marker goes below everything the script pushes, so DrainValues returns exactly the
        // script's values.
        fixture.context.PushValue(StackBottom);
        fixture.manager.Jump(0);
        for (int frame = 0; frame < test.frames; ++frame) fixture.RunFrame();
        EXPECT_EQ(fixture.log, test.expected);
        EXPECT_EQ(DrainValues(fixture.context), test.values);
    }
}

TEST(CommandList, WithoutAManagerOnlyItsTurnsEnd)
{
    struct Case {
        const char* name;
        const char* block;
        std::vector<int> counters;   // the program counter after each update
        std::vector<int> values;
    };
    // BGM ends the turn at 3 yet leaves 1, 2 and 3 on the stack. CALL and RETURN also end the turn
    // but, with no manager, do nothing more, so PUSH 9 runs on the next update. Past the end the
    // counter stays put.
    const Case cases[] = {
        {"pushes run on until a command ends the turn", "PUSH 1, PUSH 2, BGM 6, PUSH 3", {3, 4, 4}, {1, 2, 3}},
        {"past its end a keyframe's runner does nothing", "PUSH 2", {1, 1, 1}, {2}},
        {"call has no manager to ask", "CALL 76, PUSH 9", {1, 2}, {9}},
        {"return has no manager to ask", "RETURN, PUSH 9", {1, 2}, {9}},
        {"no block", "", {0, 0}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CSceneContext context;
        context.pass = true;
        context.PushValue(StackBottom);
        CCommandList runner;
        // An empty text leaves the runner with no block at all, and its counter stays at 0.
        if (*test.block) runner.SetBlock(MakeBlock(test.block));
        std::vector<int> counters;
        for (std::size_t update = 0; update < test.counters.size(); ++update) {
            runner.Dispatch(context);
            counters.push_back(runner.GetProgramCounter());
        }
        EXPECT_EQ(counters, test.counters);
        EXPECT_EQ(DrainValues(context), test.values);
        // Checked after the runs, so every turn must put the owner back to its earlier null.
        EXPECT_EQ(context.owner, nullptr) << "the turn restores the context's owner";
    }
}

TEST(CommandList, ActsOnlyInTheUpdatePassAndRewindsOnReset)
{
    CSceneContext context;
    context.PushValue(StackBottom);
    CCommandList runner;
    runner.SetBlock(MakeBlock("PUSH 1, BGM 8, PUSH 2"));
    context.pass = false;
    // With pass false the dispatch is no update, so the counter does not move.
    runner.Dispatch(context);
    EXPECT_EQ(runner.GetProgramCounter(), 0);
    context.pass = true;
    // One update runs PUSH 1 and stops after BGM 8, before PUSH 2.
    runner.Dispatch(context);
    // Reset rewinds to 0, so the next update pushes 1 again and the stack ends as {1, 1}.
    runner.Reset(context);
    EXPECT_EQ(runner.GetProgramCounter(), 0);
    runner.Dispatch(context);
    EXPECT_EQ(DrainValues(context), (std::vector<int>{1, 1}));
}

// Ends every turn; logs "draw <operand>" when drawn.
class CDrawnCommand : public CCommand {
public:
    CDrawnCommand(int operand, TraceLog& log) : CCommand(operand), log_(log) {}
    // Ending every turn makes each update advance the counter by exactly one, so the test controls
    // which command ran last.
    void Update(CSceneContext& context) override { EndTurn(context); }
    void Draw(CSceneContext&) override { log_.push_back("draw " + std::to_string(GetOperand())); }

private:
    TraceLog& log_;
};

TEST(CommandList, DrawGoesToTheCommandRunLast)
{
    struct Case {
        const char* name;
        int commands;    // -1: no block
        int updates;     // before the draw
        bool visible;
        TraceLog expected;
    };
    // The drawn command is the one just before the counter, or the first one before any update.
    // Once the counter is past the end, the last command is still drawn. An empty block or a
    // missing block draws nothing.
    const Case cases[] = {
        {"before the first turn, the first command", 2, 0, true, {"draw 0"}},
        {"after one turn, the command it ran", 2, 1, true, {"draw 0"}},
        {"after two turns, the second", 2, 2, true, {"draw 1"}},
        {"run past the end, still the last one run", 2, 3, true, {"draw 1"}},
        {"an empty block: the index is past its end", 0, 1, true, {}},
        {"no block", -1, 1, true, {}},
        {"a hidden runner draws nothing", 2, 1, false, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TraceLog log;
        CCommandList runner;
        if (test.commands >= 0) {
            CSmartPointer<CCommandBlock> block(new CCommandBlock);
            for (int operand = 0; operand < test.commands; ++operand)
                block->AddCommand(std::make_unique<CDrawnCommand>(operand, log));
            runner.SetBlock(block);
        }
        // A hidden runner must stay silent even though a command exists to draw.
        runner.SetVisible(test.visible);
        CSceneContext context;
        context.pass = true;
        // Updates run with pass true, then the single dispatch with pass false is the draw the log
        // records.
        for (int update = 0; update < test.updates; ++update) runner.Dispatch(context);
        context.pass = false;
        runner.Dispatch(context);
        EXPECT_EQ(log, test.expected);
    }
}

TEST(CommandBlock, AddCommandNumbersTheCommandsAndParentsThem)
{
    const CSmartPointer<CCommandBlock> block = MakeBlock("PUSH 4, CALL 9, RETURN");
    ASSERT_EQ(block->GetCommandCount(), 3);
    for (int index = 0; index < 3; ++index) {
        // Keys follow the order of AddCommand, 0 to 2, and each command's parent is the block
        // itself.
        EXPECT_EQ(block->GetCommand(index)->GetKey(), index);
        EXPECT_EQ(block->GetCommand(index)->GetParent().get(), block.get());
    }
    EXPECT_EQ(BlockText(*block), "PUSH 4, CALL 9, RETURN");
    // Indices outside 0 to count-1 give nullptr rather than a command.
    EXPECT_EQ(block->GetCommand(3), nullptr);
    EXPECT_EQ(block->GetCommand(-1), nullptr);
}

} // namespace
} // namespace QLN::test
