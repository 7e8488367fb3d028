// The stage program's function ids, blocks and unit names, filled by code as
// the stage-file reader fills them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tactics/stage/stage_program.h"

namespace QLN::SLG {
namespace {

// One step of filling a program: a declaration, a function body (its block
// marked by its command count) or a unit name.
struct Step {
    enum Kind { Declare, Define, UnitName } kind;
    std::string name;
    int value = 0;   // Define: the body's mark; UnitName: the unit id
};

struct Expected {
    std::string name;
    int id;
    int bodyMark;   // -1: no block under the id
};

struct Case {
    const char* title;
    std::vector<Step> steps;
    std::vector<Expected> functions;
};

// Define opens the function and adds step.value plain commands to the current block. That count
// later shows which body a name kept.
void Fill(CStageProgram& program, const Step& step)
{
    switch (step.kind) {
    case Step::Declare:
        program.DeclareStageFunction(step.name);
        break;
    case Step::Define:
        program.BeginStageFunction(step.name);
        for (int command = 0; command < step.value; ++command) program.GetCurrentBlock()->AddCommand(std::make_unique<CCommand>());
        break;
    case Step::UnitName:
        program.RegisterUnitName(step.name, step.value);
        break;
    }
}

TEST(StageProgram, FunctionIdsAndBlocksFollowTheFirstMention)
{
    // Traces: ids follow the first mention, so declaring A then B gives A 76 and B 77 even though
    // B's body comes first. A second body under F leaves the first one (mark 1) in place. Preset
    // names take their own fixed ids (35, 19, 60) and use none of the counter, so H still gets 76.
    const Case cases[] = {
        {"declared A, B then defined B, A",
         {{Step::Declare, "A"}, {Step::Declare, "B"}, {Step::Define, "B", 2}, {Step::Define, "A", 1}},
         {{"A", 76, 1}, {"B", 77, 2}}},
        {"no declarations", {{Step::Define, "START", 1}, {Step::Define, "F1", 2}, {Step::Define, "F2", 3}},
         {{"START", 76, 1}, {"F1", 77, 2}, {"F2", 78, 3}}},
        {"two bodies keep the first", {{Step::Define, "F", 1}, {Step::Define, "F", 4}}, {{"F", 76, 1}}},
        {"declared and never defined", {{Step::Declare, "G"}}, {{"G", 76, -1}}},
        {"a preset name lands under its mode",
         {{Step::Define, "VICTORY_VIEW", 1}, {Step::Define, "ATTACK_DEL", 2}, {Step::Define, "PENALTY", 3}, {Step::Define, "H", 1}},
         {{"VICTORY_VIEW", 35, 1}, {"ATTACK_DEL", 19, 2}, {"PENALTY", 60, 3}, {"H", 76, 1}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        CStageProgram program;
        for (const Step& step : test.steps) Fill(program, step);
        for (const Expected& function : test.functions) {
            EXPECT_EQ(program.FindFunctionId(function.name), function.id) << function.name;
            const CCommandBlock* block = program.FindFunctionBlock(function.id);
            // A declared name has an id but no block until its body begins.
            if (function.bodyMark < 0) {
                EXPECT_EQ(block, nullptr) << function.name;
            } else {
                ASSERT_NE(block, nullptr) << function.name;
                EXPECT_EQ(block->GetCommandCount(), function.bodyMark) << function.name;
            }
        }
    }
}

TEST(StageProgram, UnitNamesKeepTheirFirstId)
{
    CStageProgram program;
    // A second registration of A with id 2 leaves A at 0, and an unregistered name answers -1.
    for (const Step& step : std::vector<Step>{{Step::UnitName, "A", 0}, {Step::UnitName, "B", 1}, {Step::UnitName, "A", 2},
                                              {Step::UnitName, "C", 3}})
        Fill(program, step);
    EXPECT_EQ(program.FindUnitId("A"), 0);
    EXPECT_EQ(program.FindUnitId("B"), 1);
    EXPECT_EQ(program.FindUnitId("C"), 3);
    EXPECT_EQ(program.FindUnitId("D"), -1);
}

TEST(StageProgram, UnknownIdsAnswerNothing)
{
    CStageProgram program;
    EXPECT_EQ(program.GetMapId(), -1);
    EXPECT_EQ(program.GetStageType(), -1);
    EXPECT_EQ(program.FindFunctionId("START"), -1);
    EXPECT_EQ(program.FindFunctionBlock(-1), nullptr);
    // 35 is VICTORY_VIEW's preset id, yet an empty program has no block under it: a preset only
    // gives the id, not a body.
    EXPECT_EQ(program.FindFunctionBlock(35), nullptr);
    EXPECT_EQ(program.FindTrainingSet(0), nullptr);
    EXPECT_EQ(program.FindTrainingSet(-1), nullptr);
}

TEST(StageProgram, TrainingSetsAreNumberedInOrderAndClearStartsAgain)
{
    CStageProgram program;
    CCharaProgress first, second;
    first.level = 3;
    second.level = 7;
    EXPECT_EQ(program.AddTrainingSet(first), 0);
    EXPECT_EQ(program.AddTrainingSet(second), 1);
    ASSERT_NE(program.FindTrainingSet(1), nullptr);
    EXPECT_EQ(program.FindTrainingSet(1)->level, 7);

    // F takes 76 before the clear.
    program.BeginStageFunction("F");
    program.SetMapId(4);
    // Clear drops the training sets, the map id and the blocks, and restarts the counter, so G
    // then gets 76 again. PENALTY keeps its preset 60.
    program.Clear();
    EXPECT_EQ(program.FindTrainingSet(0), nullptr);
    EXPECT_EQ(program.GetMapId(), -1);
    EXPECT_EQ(program.FindFunctionBlock(76), nullptr);
    EXPECT_EQ(program.FindFunctionId("PENALTY"), 60);
    EXPECT_EQ(program.AddTrainingSet(first), 0);
    program.DeclareStageFunction("G");
    EXPECT_EQ(program.FindFunctionId("G"), 76);
}

} // namespace
} // namespace QLN::SLG
