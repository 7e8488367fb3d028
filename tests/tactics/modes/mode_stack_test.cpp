// The stage as the mode stack's factory: registration, the numbers it cannot
// serve, stage functions, the owner-state command and the battle's main
// sequence on the test stage.
#include <gtest/gtest.h>

#include <vector>

#include "framework/script/call_command.h"
#include "framework/script/command_list.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_registry.h"
#include "tactics/stage/owner_state_command.h"
#include "tactics/world/mode_stack.h"
#include "tactics/world/world.h"
#include "tests/tactics/stage/test_stage.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::CTestStage;

// A world with a test stage as its mode stack's factory and an owner scene
// that learns the end of the battle.
struct StageBench {
    // world is a reference bound to *world_, so world_ must stay declared before world: members
    // initialise in declaration order, and swapping the two fields would bind the reference
    // through a still-empty pointer.
    StageBench() : world_(game.MakeWorld()), world(*world_)
    {
        // The stage is made on the heap and handed over through the plain CSmartPointer
        // constructor. The bench's own members (stack, owner) and the world's program are passed
        // with Link instead. The raw stage pointer is kept only so tests can reach the stage's
        // hooks and records.
        stage = new CTestStage;
        stack.SetFactory(CSmartPointer<CStateFactory>(stage));
        stage->SetProgram(CSmartPointer<CStageProgram>::Link(&world.GetStageProgram()));
        world.SetModeStack(CSmartPointer<CModeStack>::Link(&stack));
        world.SetOwnerScene(CSmartPointer<CBattleOwner>::Link(&owner));
        world.pass = true;
    }
    // Registers the shared modes, then the stage's own, then sets the stage flags. Tests that only
    // need stage functions leave it out, and the main-sequence test adds its START function before
    // calling it.
    void Build()
    {
        stage->BuildCommonStates(world);
        stage->BuildStageStates(world);
        stage->InitStageFlags(world);
    }
    // Whatever the stage's Create decides: the same registered object on every call, or a fresh
    // command runner for numbers it has no mode for.
    CSmartPointer<CCompositeNode> Create(int number)
    {
        CSmartPointer<CCompositeNode> state;
        stage->Create(state, number);
        return state;
    }
    // A stage function whose body is the given commands.
    int AddFunction(const char* name, std::vector<std::unique_ptr<CCommand>> commands)
    {
        world.GetStageProgram().BeginStageFunction(name);
        // Each command is moved out of the vector into the block, leaving the vector's slots
        // empty.
        for (auto& command : commands) world.GetStageProgram().GetCurrentBlock()->AddCommand(std::move(command));
        return world.GetStageProgram().FindFunctionId(name);
    }

    Testing::BattleGame game;
    std::unique_ptr<CWorld> world_;
    CWorld& world;
    CModeStack stack;
    CBattleOwner owner;
    CTestStage* stage;   // owned by the stack
};

// Serves one caller mode under its own number and the rest through the stage.
class CCallerFactory : public CStateFactory {
public:
    // The stack is jumped to this number in place of a stage mode; every other number falls
    // through to the stage.
    static constexpr int CallerNumber = 1000;

    CCallerFactory(CCallerMode& caller, CStage& stage) : caller_(caller), stage_(stage) {}
    // Link wraps the caller owned by the test, so every request for CallerNumber yields that one
    // object, and the caller must outlive any stack using this factory.
    void Create(CSmartPointer<CCompositeNode>& state, int number) override
    {
        if (number == CallerNumber) {
            state = CSmartPointer<CCompositeNode>::Link(&caller_);
        } else {
            stage_.Create(state, number);
        }
    }

private:
    CCallerMode& caller_;
    CStage& stage_;
};

// CreateStage answers only while a TestStageRegistration is alive: null before it, non-null for
// types 0 through 9, and null again for -1, 10 and 255.
TEST(ModeStack, CreateStageServesTheRegisteredTypesOnly)
{
    EXPECT_EQ(CreateStage(0), nullptr) << "no class registered";
    Testing::TestStageRegistration registration;
    for (int type = 0; type < 10; ++type) EXPECT_NE(CreateStage(type), nullptr) << type;
    for (int type : {-1, 10, 255}) EXPECT_EQ(CreateStage(type), nullptr) << type;
}

// The state set through the first pointer is read back through the second, so the registered mode
// is cached rather than rebuilt per request.
TEST(ModeStack, ARegisteredModeIsTheSameObjectAtEveryRequest)
{
    StageBench bench;
    bench.Build();
    CSmartPointer<CCompositeNode> first = bench.Create(ModeAttack);
    ASSERT_TRUE(first);
    first->SetState(7);
    CSmartPointer<CCompositeNode> second = bench.Create(ModeAttack);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(second->GetState(), 7);
}

// Each unserved number yields a CCommandList with no block, and each request yields a new one.
TEST(ModeStack, NumbersWithoutAModeGetARunnerWithoutABlock)
{
    StageBench bench;
    bench.Build();
    const int function = bench.AddFunction("F", {});
    struct Case {
        int number;
        const char* what;
    };
    // function + 1 is one past the id just returned, so it names no function, and so it has no
    // block.
    const Case cases[] = {{72, "never registered"}, {-1, "no mode"}, {38, "never registered"},
                          {function + 1, "function without a block"}};
    for (const Case& c : cases) {
        CSmartPointer<CCompositeNode> first = bench.Create(c.number);
        auto* runner = dynamic_cast<CCommandList*>(first.get());
        ASSERT_NE(runner, nullptr) << c.what;
        EXPECT_FALSE(runner->GetBlock()) << c.what;
        // A second request gives a different object, which shows a miss leaves nothing stored for
        // that number.
        EXPECT_NE(bench.Create(c.number).get(), first.get()) << c.what << ": the map gained an entry";
    }
}

// Build is not called, so stage functions are served with no modes registered. Each request gets a
// separate runner, and both runners point at the one block FindFunctionBlock returns.
TEST(ModeStack, EachRequestForAFunctionGetsItsOwnRunnerOnTheSharedBlock)
{
    StageBench bench;
    const int function = bench.AddFunction("F", {});
    EXPECT_EQ(function, 76);
    CSmartPointer<CCompositeNode> first = bench.Create(function);
    CSmartPointer<CCompositeNode> second = bench.Create(function);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(dynamic_cast<CCommandList&>(*first).GetBlock().get(), bench.world.GetStageProgram().FindFunctionBlock(function));
    EXPECT_EQ(dynamic_cast<CCommandList&>(*second).GetBlock().get(), bench.world.GetStageProgram().FindFunctionBlock(function));
}

// A caller that asks for an unserved number gets it back as its resumedBy value within the single
// Update, and the stack is left on the caller.
TEST(ModeStack, ACallerOfAnUnservedNumberResumesInTheSameFrame)
{
    StageBench bench;
    bench.Build();
    const int emptyFunction = bench.AddFunction("F", {}) + 1;
    for (int number : {72, -1, emptyFunction}) {
        CCallerMode caller(number);
        // A stack separate from the bench's stack, whose factory puts the caller in front of the
        // bench's stage. The caller is declared before this stack in the loop body, so it is
        // destroyed after it.
        CModeStack stack(CSmartPointer<CStateFactory>(new CCallerFactory(caller, *bench.stage)));
        stack.Jump(CCallerFactory::CallerNumber);
        stack.Update(bench.world);
        EXPECT_EQ(caller.resumedBy, std::vector<int>{number}) << number;
        EXPECT_EQ(stack.GetCurrentType(), CCallerFactory::CallerNumber) << number;
    }
}

// The numbers are registered as 33, 16, 20, 17, 19, yet resets are expected as 16, 17, 19, 20, 33:
// each Reset runs once, in ascending number order.
TEST(ModeStack, ResetRunsOnceInTheRegistrationOrder)
{
    std::vector<int> resets;
    class CResetTracer : public CCompositeNode {
    public:
        CResetTracer(std::vector<int>& resets, int number) : resets_(resets), number_(number) {}
        void Reset(CSceneContext& context) override { resets_.push_back(number_); }

    private:
        std::vector<int>& resets_;
        int number_;
    };
    // Numbers the layers above tactics fill.
    const std::vector<int> registered = {33, 16, 20, 17, 19};
    for (int number : registered) {
        // The maker captures resets by reference, so it must be removed before the vector goes out
        // of scope.
        RegisterModeMaker(number, [&resets, number] { return std::make_unique<CResetTracer>(resets, number); });
    }
    StageBench bench;
    bench.Build();
    // Cleared right after Build, so no later bench finds a maker still holding this test's vector.
    // The loop below shows that the modes Build already made stay in the stage after the clear.
    ClearModeMakers();
    EXPECT_EQ(resets, (std::vector<int>{16, 17, 19, 20, 33}));
    for (int number : registered) EXPECT_TRUE(dynamic_cast<CResetTracer*>(bench.Create(number).get())) << number;
}

// The command sets the holder's state to its value and stops the runner at the next command: the
// program counter stays at 1 and the push of 1 never runs, so TopValue reads 0.
TEST(ModeStack, TheOwnerStateCommandHandsItsValueToTheHolderAndEndsTheTurn)
{
    CWorld world;
    world.pass = true;
    auto block = std::make_shared<CCommandBlock>();
    block->AddCommand(std::make_unique<COwnerStateCommand>(7));
    block->AddCommand(std::make_unique<CPushCommand>(1));
    CNodeList holder;
    auto runner = std::make_unique<CCommandList>();
    runner->SetBlock(CSmartPointer<CCommandBlock>(block));
    // The raw pointer is taken before ownership moves into the holder, so the counter can be read
    // afterwards.
    CCommandList* running = runner.get();
    holder.AddChild(std::move(runner), 0);

    holder.Dispatch(world);
    EXPECT_EQ(holder.GetState(), 7);
    EXPECT_EQ(running->GetProgramCounter(), 1) << "the turn ended after the command";
    EXPECT_EQ(world.TopValue(), 0);
}

TEST(ModeStack, TheMainSequenceOpensItsModesAndEmptiesTheStackInOneFrame)
{
    StageBench bench;
    const int start = bench.AddFunction("START", {});
    // START's block is still current after AddFunction, so these commands append to START: it
    // pushes 9 and returns.
    bench.world.GetStageProgram().GetCurrentBlock()->AddCommand(std::make_unique<CPushCommand>(9));
    bench.world.GetStageProgram().GetCurrentBlock()->AddCommand(std::make_unique<CReturnCommand>());
    bench.Build();
    // The phases would wait for the player: a runner without a block stands in.
    bench.stage->AddMode(ModePhase, std::make_unique<CCommandList>(), bench.world);

    // A single Update runs the whole sequence down to an empty stack and sets the owner's leave
    // request. requested records, in order, the sequence, the stage start, START, the phase, the
    // stage end and the penalty.
    bench.stack.Jump(ModeBattleSequence);
    bench.stack.Update(bench.world);
    EXPECT_TRUE(bench.stack.IsEmpty());
    EXPECT_EQ(bench.owner.GetState(), CBattleOwner::StateLeaveRequest);
    EXPECT_EQ(bench.stage->requested,
              (std::vector<int>{ModeBattleSequence, ModeStageStart, start, ModePhase, ModeStageEnd, ModePenalty}));
    EXPECT_EQ(bench.world.TopValue(), 9) << "START ran";
    EXPECT_EQ(bench.stage->hookCalls[ModeStageEnd], 1);

    // Run again as a resumed battle runs it: the kept flag stops START.
    bench.world.PopValue();
    bench.stage->requested.clear();
    // Clears the leave request the first run set.
    bench.owner.SetState(0);
    bench.stack.Jump(ModeBattleSequence);
    bench.stack.Update(bench.world);
    EXPECT_TRUE(bench.stack.IsEmpty());
    EXPECT_EQ(bench.stage->requested,
              (std::vector<int>{ModeBattleSequence, ModeStageStart, ModePhase, ModeStageEnd, ModePenalty}));
    EXPECT_EQ(bench.world.TopValue(), 0);
}

// A unit that only the side lists and the verdict read.
std::unique_ptr<CUnit> SideUnit(int side, int state)
{
    auto unit = std::make_unique<CUnit>();
    unit->side = side;
    unit->position.state = state;
    unit->SetAI(CreateUnitAI(side == SidePlayer ? AIPlayer : AINormal, 0));
    return unit;
}

TEST(ModeStack, TheTestStageTurnEndCheckPushesOneVerdict)
{
    struct Case {
        int playerState;
        int enemyState;
        int bonusState;
        int turn;
        int verdict;
        int bonusAfter;
    };
    // With turnLimit 3: a defeated player gives 1, and both ready on turn 1 gives -1. An enemy
    // defeated on turn 3 with bonus state 0 gives 2 and moves the bonus to -1. The same defeat on
    // turn 1 with bonus already -1 gives 0. A withdrawn enemy on turn 4 gives 0.
    const Case cases[] = {
        {UnitDefeated, UnitReady, 0, 1, 1, 0},    {UnitReady, UnitReady, 0, 1, -1, 0},
        {UnitReady, UnitDefeated, 0, 3, 2, -1},   {UnitReady, UnitWithdrawn, 0, 4, 0, 0},
        {UnitReady, UnitDefeated, -1, 1, 0, -1},
    };
    for (const Case& c : cases) {
        StageBench bench;
        bench.stage->turnLimit = 3;
        bench.Build();
        bench.world.AddUnit(1, SideUnit(SidePlayer, c.playerState));
        bench.world.AddUnit(2, SideUnit(SideEnemy, c.enemyState));
        bench.world.GetVariable(VarBonusState) = c.bonusState;
        bench.world.GetVariable(VarTurn) = c.turn;
        bench.stack.Jump(ModeTurnEndCheck);
        bench.stack.Update(bench.world);
        EXPECT_EQ(bench.world.TopValue(), c.verdict) << c.playerState << " " << c.enemyState << " " << c.turn;
        bench.world.PopValue();
        // After the verdict is popped the top reads 0, so only one value was pushed.
        EXPECT_EQ(bench.world.TopValue(), 0) << "exactly one verdict";
        EXPECT_EQ(bench.world.ReadVariable(VarBonusState), c.bonusAfter);
    }
}

TEST(ModeStack, TheTestStagePhaseChangeAdvancesTheSideAndTheTurn)
{
    StageBench bench;
    bench.Build();
    bench.world.AddUnit(1, SideUnit(SideEnemy, UnitDefeated));
    // Each jump moves the side one step through 1, 2, 0. The turn rises from 1 to 2 at the step
    // where the side wraps to 0.
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 1}, {0, 2}, {1, 2}};
    for (auto [side, turn] : expected) {
        bench.stack.Jump(ModePhaseChange);
        bench.stack.Update(bench.world);
        EXPECT_EQ(bench.world.ReadVariable(VarSide), side);
        EXPECT_EQ(bench.world.ReadVariable(VarTurn), turn);
    }
    // Each phase change purges the sides, and the unit added as defeated is gone by the end.
    EXPECT_EQ(bench.world.GetUnit(1), nullptr) << "the purge deleted the defeated enemy";
}

} // namespace
} // namespace QLN::SLG
