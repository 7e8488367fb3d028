// The stage-script classes: which class each stage type makes, the flags
// each clears at a fresh start, the states each holds, first-inserted-wins
// and the named states that replace stage functions.
#include <gtest/gtest.h>

#include <typeinfo>

#include "framework/script/command_list.h"
#include "stages/boss_sequences.h"
#include "stages/stage_hooks.h"
#include "tactics/modes/mode_id.h"
#include "tactics/stage/stage_file.h"
#include "tests/stages/stage_bench.h"

namespace QLN::SLG {
namespace {

using Testing::StageBench;
using Testing::StageClassRegistration;

// Asks the stage for its state under a number the way the bench's factory does. The tests treat an
// empty pointer as "no state".
CSmartPointer<CCompositeNode> CreateState(CStage& stage, int number)
{
    CSmartPointer<CCompositeNode> state;
    stage.Create(state, number);
    return state;
}

TEST(StageClasses, EachTypeMakesItsClassAndOtherTypesNone)
{
    StageClassRegistration registration;
    // Indexed by stage type 0–9; types 4 and 8 (T05 and H05) both make CStage05.
    const std::type_info* classes[] = {&typeid(CStageC01), &typeid(CStageT02), &typeid(CStageT03), &typeid(CStageT04),
                                       &typeid(CStage05),  &typeid(CStageH02), &typeid(CStageH03), &typeid(CStageH04),
                                       &typeid(CStage05),  &typeid(CStageC06)};
    for (int type = 0; type < 10; ++type) {
        std::unique_ptr<CStage> stage = CreateStage(type);
        ASSERT_NE(stage, nullptr) << type;
        const CStage& made = *stage;
        // typeid of the dereferenced object gives its dynamic class, so even a subclass of the
        // expected class fails.
        EXPECT_EQ(typeid(made), *classes[type]) << type;
    }
    // Types outside 0–9 make no stage at all.
    for (int type : {-1, 10, 255}) EXPECT_EQ(CreateStage(type), nullptr) << type;
}

TEST(StageClasses, TypesFourAndEightShareOneDescription)
{
    StageClassRegistration registration;
    auto t05 = CreateStage(StageT05);
    auto h05 = CreateStage(StageH05);
    ASSERT_TRUE(t05 && h05);
    // Equal addresses show both stages refer to one description object, not to two equal copies.
    EXPECT_EQ(&dynamic_cast<CStageScript&>(*t05).GetDescription(), &dynamic_cast<CStageScript&>(*h05).GetDescription());
}

TEST(StageClasses, AFreshStartClearsFlagsUpToTheStagesHighest)
{
    Testing::BattleGame game;
    // The highest flag cleared, per type 0–9. For example, type 7 clears flags 0 to 5 and leaves
    // flag 6 at 7, while type 0 clears only flag 0.
    const int highestFlags[] = {0, 1, 3, 4, 4, 2, 3, 5, 4, 4};
    StageClassRegistration registration;
    for (int type = 0; type < 10; ++type) {
        StageBench bench(game);
        // Every flag starts at 7, so a cleared flag (0) and an untouched one differ.
        for (int flag = 0; flag <= 6; ++flag) bench.world.GetVariable(flag) = 7;
        ASSERT_TRUE(bench.Build(type));
        for (int flag = 0; flag <= 6; ++flag) {
            EXPECT_EQ(bench.world.ReadVariable(flag), flag <= highestFlags[type] ? 0 : 7)
                << "type " << type << " flag " << flag;
        }
    }
}

TEST(StageClasses, AResumedBattleKeepsItsFlags)
{
    Testing::BattleGame game;
    StageClassRegistration registration;
    StageBench bench(game);
    bench.world.GetVariable(0) = 1;
    bench.world.GetVariable(4) = 1;
    // With freshStart false, InitStageFlags is skipped. C06 would otherwise clear flags 0 to 4, so
    // both set flags show it was not called.
    ASSERT_TRUE(bench.Build(StageC06, false));
    EXPECT_EQ(bench.world.ReadVariable(0), 1);
    EXPECT_EQ(bench.world.ReadVariable(4), 1);
}

TEST(StageClasses, EachStageHoldsItsRulesInPlaceOfTheDefaultHooks)
{
    Testing::BattleGame game;
    StageClassRegistration registration;
    // Classes are compared exactly, so a subclass of CStageHook does not count as the default
    // hook.
    const std::type_info& hook = typeid(CStageHook);
    const std::type_info& phase = typeid(CPhaseChangeHook);
    const std::type_info& rules = typeid(CStageRuleEvent);
    struct Case {
        int type;
        // 67, 69, 70, 71
        const std::type_info* held[4];
    };
    // H04 alone holds rule events at all four ids, and T05 and H05 share the QUENNA sequence at
    // 71. C06 is the only type with its own event classes at 69 and 71.
    const Case cases[] = {
        {StageC01, {&phase, &hook, &hook, &hook}},
        {StageT02, {&phase, &hook, &hook, &rules}},
        {StageT03, {&rules, &hook, &rules, &rules}},
        {StageT04, {&rules, &hook, &rules, &rules}},
        {StageT05, {&rules, &hook, &rules, &typeid(CQuennaDefeatSequence)}},
        {StageH02, {&rules, &hook, &hook, &rules}},
        {StageH03, {&rules, &hook, &rules, &rules}},
        {StageH04, {&rules, &rules, &rules, &rules}},
        {StageH05, {&rules, &hook, &rules, &typeid(CQuennaDefeatSequence)}},
        {StageC06, {&rules, &typeid(CMerritDeathEvent), &hook, &typeid(CMerritMarkEvent)}},
    };
    const int ids[] = {ModePhaseChange, ModeAfterAction, ModeBeforeBattle, ModeAfterBattle};
    for (const Case& c : cases) {
        StageBench bench(game);
        ASSERT_TRUE(bench.Build(c.type));
        // These three must exist for every type, whatever their class.
        for (int id : {ModeObjective, ModeTurnEndCheck, ModeStageStart}) {
            ASSERT_TRUE(CreateState(*bench.stage, id)) << "type " << c.type << " id " << id;
        }
        // Stage end and phase end are the plain hook for every type.
        for (int id : {ModeStageEnd, ModePhaseEnd}) {
            CSmartPointer<CCompositeNode> state = CreateState(*bench.stage, id);
            ASSERT_TRUE(state) << "type " << c.type << " id " << id;
            const CCompositeNode& held = *state;
            EXPECT_EQ(typeid(held), hook) << "type " << c.type << " id " << id;
        }
        for (int index = 0; index < 4; ++index) {
            CSmartPointer<CCompositeNode> state = CreateState(*bench.stage, ids[index]);
            ASSERT_TRUE(state) << "type " << c.type << " id " << ids[index];
            const CCompositeNode& held = *state;
            EXPECT_EQ(typeid(held), *c.held[index]) << "type " << c.type << " id " << ids[index];
            // Asking twice gives the same object, so the stage holds one state per id instead of
            // making one per call.
            EXPECT_EQ(CreateState(*bench.stage, ids[index]).get(), state.get()) << "one object per id";
        }
    }
}

// A test description: 66 listed twice (a hook first, then a phase change),
// and two named states, one of whose functions the stage file lacks.
const StageDescription& TestDescription()
{
    // Built once on first use and kept, so every stage made from it in these tests shares one
    // description.
    static const StageDescription description = [] {
        using Kind = StageStateEntry::Kind;
        StageDescription made;
        // ModeStageEnd is listed first as a hook and then as a phase change; only the first entry
        // may take effect.
        made.states = {{ModeStageEnd, Kind::Hook}, {ModeStageEnd, Kind::PhaseChange}, {ModePhaseChange, Kind::PhaseChange}};
        // Both named states make a bare CStageHook. The named-state test declares a function for
        // DUEL, and no test declares one for TRAP.
        made.namedStates = {{"DUEL", [] { return std::make_unique<CStageHook>(); }},
                            {"TRAP", [] { return std::make_unique<CStageHook>(); }}};
        return made;
    }();
    return description;
}

TEST(StageClasses, AnIdListedTwiceKeepsTheStateFirstInserted)
{
    Testing::BattleGame game;
    StageBench bench(game);
    // The CStageScript is built straight from the test description, so no class registration is
    // needed.
    ASSERT_TRUE(bench.Build(std::make_unique<CStageScript>(TestDescription())));
    ASSERT_TRUE(bench.Open(ModeStageEnd));
    EXPECT_EQ(bench.world.ReadVariable(VarSide), SidePlayer) << "66 must be the hook, not the phase change";
    ASSERT_TRUE(bench.Open(ModePhaseChange));
    EXPECT_EQ(bench.world.ReadVariable(VarSide), SideEnemy) << "the stage's other states work";
}

TEST(StageClasses, ANamedStateAnswersItsFunctionsCallsAndOthersGetRunners)
{
    Testing::BattleGame game;
    StageBench bench(game);
    CStageProgram& program = bench.world.GetStageProgram();
    // DUEL is only declared and PLAIN is begun; both get function ids, and those ids are the
    // numbers passed to Create.
    program.DeclareStageFunction("DUEL");
    program.BeginStageFunction("PLAIN");
    const int duel = program.FindFunctionId("DUEL");
    const int plain = program.FindFunctionId("PLAIN");
    ASSERT_TRUE(bench.Build(std::make_unique<CStageScript>(TestDescription())));

    // DUEL's function id answers with the named state object, not a script runner.
    CSmartPointer<CCompositeNode> named = CreateState(*bench.stage, duel);
    ASSERT_TRUE(named);
    const CCompositeNode& held = *named;
    EXPECT_EQ(typeid(held), typeid(CStageHook));
    EXPECT_EQ(CreateState(*bench.stage, duel).get(), named.get()) << "the registered object at every call";

    // PLAIN has no named state, so it gets a CCommandList runner, made new at each call.
    CSmartPointer<CCompositeNode> runner = CreateState(*bench.stage, plain);
    ASSERT_NE(dynamic_cast<CCommandList*>(runner.get()), nullptr);
    EXPECT_NE(CreateState(*bench.stage, plain).get(), runner.get()) << "a new runner per call";

    // TRAP has no function: nothing under -1 answers for unknown names.
    EXPECT_NE(dynamic_cast<CCommandList*>(CreateState(*bench.stage, -1).get()), nullptr);
    // The stage still opens its stage-end state and returns to the opener after these requests.
    ASSERT_TRUE(bench.Open(ModeStageEnd));
}

TEST(StageClasses, TheDemoStageFilesDeclareEveryNamedStateOfTheirClass)
{
    Testing::BattleGame game;
    StageClassRegistration registration;
    for (const char* fileName : {"data1/stage/t02.xml", "data1/stage/c06.xml"}) {
        StageBench bench(game);
        // The stage type comes from the loaded file, so each file is checked against the class it
        // selects.
        LoadStageFile(fileName, bench.world);
        const int type = bench.world.GetStageProgram().GetStageType();
        ASSERT_TRUE(bench.Build(type)) << fileName;
        const auto& named = dynamic_cast<CStageScript&>(*bench.stage).GetDescription().namedStates;
        EXPECT_FALSE(named.empty()) << fileName;
        for (const NamedState& state : named) {
            const int id = bench.world.GetStageProgram().FindFunctionId(state.name);
            // A named state is only reachable under its function's id, so a missing declaration
            // fails here.
            ASSERT_GE(id, 0) << fileName << " " << state.name;
            CSmartPointer<CCompositeNode> registered = CreateState(*bench.stage, id);
            // Not being a CCommandList shows the registered object answered rather than a fresh
            // runner.
            EXPECT_EQ(dynamic_cast<CCommandList*>(registered.get()), nullptr) << fileName << " " << state.name;
            EXPECT_EQ(CreateState(*bench.stage, id).get(), registered.get()) << fileName << " " << state.name;
        }
    }
}

TEST(StageClasses, AnEventOfAnUnknownNameLetsItsCallerGoOn)
{
    Testing::BattleGame game;
    // A stage file without START: the start event returns without opening
    // anything, nothing pushed and no entry left.
    StageClassRegistration registration;
    StageBench bench(game);
    ASSERT_TRUE(bench.Build(StageC01));
    // Open must still return within its frame cap although the event has no script.
    ASSERT_TRUE(bench.Open(ModeStageStart));
    EXPECT_EQ(bench.world.CountValues(), 0);
    // The stack's current type is the opener's number again, so control came back to the caller.
    EXPECT_EQ(bench.stack->GetCurrentType(), Testing::CStageBenchFactory::OpenerNumber);
    // The start event flag is set to 1 even though no script ran.
    EXPECT_EQ(bench.world.ReadVariable(StartEventFlag), 1);
}

} // namespace
} // namespace QLN::SLG
