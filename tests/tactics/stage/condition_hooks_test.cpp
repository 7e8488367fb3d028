// The condition hooks: what the stage scripts read of units, sides, turns
// and names, what a missing unit or an unknown name counts as, the changes
// they make, and the event call of a battle mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/script/call_command.h"
#include "framework/script/command_list.h"
#include "tactics/stage/advance_phase.h"
#include "tactics/stage/condition_hooks.h"
#include "tactics/world/mode_stack.h"
#include "tests/tactics/stage/named_units.h"

namespace QLN::SLG {
namespace {

using Testing::AddNamedUnit;
using Testing::NamedUnit;

// HALF, NEAR and OVER have 500, 509 and 510 of 1000 HP; GHOST names an id
// without a unit; FALLEN is a defeated enemy, KEPT one defeated and
// withdrawn; HOLLOW has no base HP.
void FillHookWorld(CWorld& world)
{
    // HALF's 500 of 1000 is exactly 50 %; NEAR's 509 and OVER's 510 fall on either side of where
    // the 50 % test turns false, as integer division of hp*100 by 1000 would give 50 and 51.
    AddNamedUnit(world, {"HALF", 0, SidePlayer, UnitReady, 500, 1000});
    AddNamedUnit(world, {"NEAR", 1, SidePlayer, UnitMoved, 509, 1000});
    AddNamedUnit(world, {"OVER", 2, SidePlayer, UnitReady, 510, 1000});
    AddNamedUnit(world, {"FALLEN", 3, SideEnemy, UnitDefeated, 0, 100});
    AddNamedUnit(world, {"KEPT", 4, SideEnemy, UnitDefeatedWithdrawn, 0, 100});
    AddNamedUnit(world, {"HOLLOW", 5, SideEnemy, UnitReady, 0, 0});
    // GHOST has a registered id 9 but no unit, unlike NOBODY, which has no name entry at all.
    world.GetStageProgram().RegisterUnitName("GHOST", 9);
    // Turn 3 with the enemy side in turn is what the side and turn cases check against.
    world.GetVariable(VarTurn) = 3;
    world.GetVariable(VarSide) = SideEnemy;
}

TEST(ConditionHooks, TestsAnswerByTheUnitsStatesAndTheTurn)
{
    struct Case {
        const char* what;
        std::function<bool(CWorld&)> hook;
        bool expected;
    };
    // A name without a unit counts as in any state and as down, but never as low on HP; only
    // HOLLOW, with no base HP, passes the HP test at 0 %.
    const Case cases[] = {
        {"HP 500 of 1000 at 50 %", [](CWorld& w) { return IsUnitHpAtMost("HALF", 50, w); }, true},
        {"HP 509 of 1000 at 50 %", [](CWorld& w) { return IsUnitHpAtMost("NEAR", 50, w); }, true},
        {"HP 510 of 1000 at 50 %", [](CWorld& w) { return IsUnitHpAtMost("OVER", 50, w); }, false},
        {"HP of a name without a unit", [](CWorld& w) { return IsUnitHpAtMost("GHOST", 100, w); }, false},
        {"HP of an unknown name", [](CWorld& w) { return IsUnitHpAtMost("NOBODY", 100, w); }, false},
        {"HP of a unit without base HP", [](CWorld& w) { return IsUnitHpAtMost("HOLLOW", 0, w); }, true},
        {"state of a name without a unit", [](CWorld& w) { return IsUnitInState("GHOST", UnitMoved, w); }, true},
        {"state of an unknown name", [](CWorld& w) { return IsUnitInState("NOBODY", UnitDone, w); }, true},
        {"state asked right", [](CWorld& w) { return IsUnitInState("NEAR", UnitMoved, w); }, true},
        {"state asked wrong", [](CWorld& w) { return IsUnitInState("NEAR", UnitReady, w); }, false},
        {"down: no unit", [](CWorld& w) { return IsUnitDown("GHOST", w); }, true},
        {"down: defeated", [](CWorld& w) { return IsUnitDown("FALLEN", w); }, true},
        {"down: defeated and withdrawn is alive", [](CWorld& w) { return IsUnitDown("KEPT", w); }, false},
        {"down: ready", [](CWorld& w) { return IsUnitDown("HALF", w); }, false},
        {"unknown name while no unit acts", [](CWorld& w) { return IsNamedUnitInBattle("NOBODY", w); }, false},
        {"id -1 while no unit acts", [](CWorld& w) { return IsInCurrentBattle(-1, w); }, false},
        {"enemy side with a living unit", [](CWorld& w) { return IsSideWipedOut(SideEnemy, w); }, false},
        {"empty neutral side", [](CWorld& w) { return IsSideWipedOut(SideNeutral, w); }, true},
        {"enemy side with a defeated unit", [](CWorld& w) { return IsSideDown(SideEnemy, w); }, true},
        {"player side all standing", [](CWorld& w) { return IsSideDown(SidePlayer, w); }, false},
        {"side in turn", [](CWorld& w) { return IsSideTurn(SideEnemy, w); }, true},
        {"side not in turn", [](CWorld& w) { return IsSideTurn(SidePlayer, w); }, false},
        {"turn and side", [](CWorld& w) { return IsTurnOfSide(3, SideEnemy, w); }, true},
        {"side right, turn wrong", [](CWorld& w) { return IsTurnOfSide(2, SideEnemy, w); }, false},
    };
    // Each case gets a fresh world, so a hook that changes the world cannot affect the next case.
    for (const Case& c : cases) {
        CWorld world;
        FillHookWorld(world);
        EXPECT_EQ(c.hook(world), c.expected) << c.what;
    }
}

TEST(ConditionHooks, UnitsInBattleAreTheActingUnitAndTheTarget)
{
    CWorld world;
    FillHookWorld(world);
    // The acting unit is HALF's id 0 and the target is OVER's id 2, so NEAR is outside the battle.
    world.GetVariable(VarActingUnit) = 0;
    world.GetVariable(VarTargetUnit) = 2;
    EXPECT_TRUE(IsNamedUnitInBattle("HALF", world));
    EXPECT_TRUE(IsNamedUnitInBattle("OVER", world));
    EXPECT_FALSE(IsNamedUnitInBattle("NEAR", world));
    EXPECT_TRUE(AreNamedUnitsInBattle("OVER", "HALF", world));
    // A pair is in battle only when both names are the acting unit and the target, in either
    // order.
    EXPECT_FALSE(AreNamedUnitsInBattle("HALF", "NEAR", world));
    EXPECT_FALSE(AreNamedUnitsInBattle("HALF", "NOBODY", world));
}

TEST(ConditionHooks, ThePlayerSideIsDownAfterAFallEvenWhenTheUnitLeftItsList)
{
    CWorld world;
    AddNamedUnit(world, {"A", 0, SidePlayer});
    AddNamedUnit(world, {"B", 1, SidePlayer});
    // DeleteUnit removes the unit while its id stays on the player side's list.
    world.DeleteUnit(1);
    EXPECT_FALSE(IsSideDown(SidePlayer, world)) << "a listed id without a unit is not down";
    EXPECT_FALSE(IsSideWipedOut(SidePlayer, world));

    // Once id 1 is taken off the side and put into the fallen set, the player side counts as down.
    world.RemoveFromSide(1, SidePlayer);
    world.GetFallenSet().insert(1);
    EXPECT_TRUE(IsSideDown(SidePlayer, world));
    EXPECT_FALSE(IsSideDown(SideEnemy, world)) << "the fallen set is the player side's";
}

TEST(ConditionHooks, SideWipedOutCountsIdsWithoutAUnitAsGone)
{
    CWorld world;
    // A withdrawn A and a listed id without a unit both count as gone, so the side is wiped out
    // and down.
    AddNamedUnit(world, {"A", 0, SideEnemy, UnitWithdrawn});
    AddNamedUnit(world, {"B", 1, SideEnemy});
    world.DeleteUnit(1);
    EXPECT_TRUE(IsSideWipedOut(SideEnemy, world));
    EXPECT_TRUE(IsSideDown(SideEnemy, world));
}

TEST(ConditionHooks, WithdrawKeepsADefeatedUnitAliveUntilThePurge)
{
    struct Case {
        int state;
        int expected;
    };
    // A defeated unit becomes defeated-and-withdrawn, while every other state, including
    // defeated-and-withdrawn, becomes plain withdrawn.
    const Case cases[] = {{UnitDefeated, UnitDefeatedWithdrawn},
                          {UnitReady, UnitWithdrawn},
                          {UnitDone, UnitWithdrawn},
                          {UnitDefeatedWithdrawn, UnitWithdrawn}};
    for (const Case& c : cases) {
        CWorld world;
        CUnit& unit = AddNamedUnit(world, {"A", 0, SideEnemy, c.state});
        // WithdrawUnit returns the unit it changed.
        EXPECT_EQ(WithdrawUnit("A", world), &unit) << c.state;
        EXPECT_EQ(unit.GetState(), c.expected) << c.state;
    }
    CWorld world;
    FillHookWorld(world);
    // Both a name without a unit and an unknown name give nullptr.
    EXPECT_EQ(WithdrawUnit("GHOST", world), nullptr);
    EXPECT_EQ(WithdrawUnit("NOBODY", world), nullptr);
    WithdrawUnit("FALLEN", world);
    // FALLEN is now defeated-and-withdrawn, which IsUnitDown treats as alive, as with KEPT above.
    EXPECT_FALSE(IsUnitDown("FALLEN", world));
}

TEST(ConditionHooks, TheAdvanceFromTheNeutralSideRaisesTheTurn)
{
    CWorld world;
    world.GetVariable(VarSide) = SideNeutral;
    world.GetVariable(VarTurn) = 3;
    // Neutral is the last side here: the advance goes back to the player side and raises the turn
    // from 3 to 4.
    AdvancePhase(world);
    EXPECT_EQ(GetVariable(VarSide, world), SidePlayer);
    EXPECT_EQ(GetVariable(VarTurn, world), 4);
}

TEST(ConditionHooks, EventIdsComeFromTheNameTable)
{
    CWorld world;
    // Declared stage functions take ids in declaration order after the table's fixed names: FIRST
    // gets 76 and SECOND 77.
    world.GetStageProgram().DeclareStageFunction("FIRST");
    world.GetStageProgram().DeclareStageFunction("SECOND");
    EXPECT_EQ(FindEventId("VICTORY_VIEW", world), 35);
    EXPECT_EQ(FindEventId("ATTACK_DEL", world), 19);
    EXPECT_EQ(FindEventId("PENALTY", world), 60);
    EXPECT_EQ(FindEventId("FIRST", world), 76);
    EXPECT_EQ(FindEventId("SECOND", world), 77);
    // An unknown name gives -1, both as an event id and as a unit id.
    EXPECT_EQ(FindEventId("MISSING", world), -1);
    EXPECT_EQ(FindUnitId("MISSING", world), -1);
}

TEST(ConditionHooks, AVariableNeverWrittenReadsZeroAndIsKept)
{
    CWorld world;
    ASSERT_FALSE(world.GetVariables().contains(12));
    EXPECT_EQ(GetVariable(12, world), 0);
    // Reading an unwritten variable both answers 0 and inserts its key into the store.
    EXPECT_TRUE(world.GetVariables().contains(12)) << "the store keeps the key it was asked for";
    // SetVariable takes the value first and the key second.
    SetVariable(-1, VarBonusState, world);
    EXPECT_EQ(GetVariable(VarBonusState, world), -1);
}

// Calls the event once, recording what resumed it.
class CEventCaller : public CMode {
public:
    explicit CEventCaller(std::string name) : name_(std::move(name)) {}
    // Guarded by called_, so the event is called once however many frames the mode is updated.
    void Update(CSceneContext& context) override
    {
        if (called_) return;
        called_ = true;
        // CallEvent opens the named stage function over this mode; the stack later resumes this
        // mode with that function's id.
        CallEvent(name_, ToWorld(context));
    }
    // Each resume records the type it returned from; the return value is always 0.
    int OnResume(int returnedType, CSceneContext& context) override
    {
        resumedBy.push_back(returnedType);
        return 0;
    }

    std::vector<int> resumedBy;

private:
    std::string name_;
    bool called_ = false;
};

// Serves the caller under 1000 and stage functions by their blocks, and
// records every number asked for.
class CEventFactory : public CStateFactory {
public:
    static constexpr int CallerNumber = 1000;

    CEventFactory(CEventCaller& caller, CWorld& world) : caller_(caller), world_(world) {}
    // Every number asked for is recorded, so a test can check which modes were opened and in what
    // order.
    void Create(CSmartPointer<CCompositeNode>& state, int number) override
    {
        requested.push_back(number);
        if (number == CallerNumber) {
            // Hands out the test's own caller object, so the test can read resumedBy after the
            // run.
            state = CSmartPointer<CCompositeNode>::Link(&caller_);
            return;
        }
        // Any other number runs the stage function's block under that id through a fresh command
        // list.
        auto* runner = new CCommandList;
        runner->SetBlock(world_.GetStageProgram().ShareFunctionBlock(number));
        state = CSmartPointer<CCompositeNode>(runner);
    }

    std::vector<int> requested;

private:
    CEventCaller& caller_;
    CWorld& world_;
};

TEST(ConditionHooks, CallEventRunsTheNamedFunctionAndResumesTheCallerWithItsId)
{
    CWorld world;
    world.pass = true;
    // EVENT's body is a single return, so it ends in the frame after it opens.
    world.GetStageProgram().BeginStageFunction("EVENT");
    world.GetStageProgram().GetCurrentBlock()->AddCommand(std::make_unique<CReturnCommand>());
    CEventCaller caller("EVENT");
    auto* factory = new CEventFactory(caller, world);
    CModeStack stack{CSmartPointer<CStateFactory>(factory)};
    // The caller is opened first; its first update calls EVENT.
    stack.Jump(CEventFactory::CallerNumber);
    for (int frame = 0; frame < 3; ++frame) stack.Update(world);
    // EVENT is the first declared stage function, so it opens under id 76, right after the
    // caller's 1000.
    EXPECT_EQ(factory->requested, (std::vector<int>{CEventFactory::CallerNumber, 76}));
    // The caller is resumed once, with EVENT's id 76.
    EXPECT_EQ(caller.resumedBy, std::vector<int>{76});
    EXPECT_EQ(stack.GetCurrentType(), CEventFactory::CallerNumber);
}

TEST(ConditionHooks, CallEventOfAnUnknownNameResumesTheCallerInTheSameFrame)
{
    CWorld world;
    world.pass = true;
    CEventCaller caller("MISSING");
    auto* factory = new CEventFactory(caller, world);
    CModeStack stack{CSmartPointer<CStateFactory>(factory)};
    stack.Jump(CEventFactory::CallerNumber);
    // A single frame is enough: an unknown name opens nothing and resumes the caller at once.
    stack.Update(world);
    // The caller is resumed with -1, the id of an unknown name.
    EXPECT_EQ(caller.resumedBy, std::vector<int>{-1});
    EXPECT_EQ(factory->requested, std::vector<int>{CEventFactory::CallerNumber}) << "nothing opened under -1";
    EXPECT_EQ(stack.GetCurrentType(), CEventFactory::CallerNumber);
    EXPECT_EQ(world.CountValues(), 0) << "nothing pushed";
}

} // namespace
} // namespace QLN::SLG
