// The stage grammar: what each element compiles into, how names resolve,
// and what a file that stops part-way keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/name_table.h"
#include "framework/script/call_command.h"
#include "framework/script/fade_command.h"
#include "framework/script/sound_command.h"
#include "tactics/modes/dialogs/commit_results_command.h"
#include "tactics/stage/advance_phase.h"
#include "tactics/stage/stage_event_commands.h"
#include "tactics/stage/stage_file.h"
#include "tests/support/test_folder.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::FieldBattle;
using QLN::Testing::CTestFolder;

// Shared opening for the parsed texts: a factory and a map element, then an <id> list whose order
// gives unit A id 0 and unit B id 1. The root is left open so each test adds its own functions and
// the closing </slg>.
const std::string Head = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><slg><factory id=\"T_03\"/><map src=\"MAP_FIELD\"/>"
                         "<id><map slg=\"A\"/><map slg=\"B\"/></id>";

// "PUSH 7, CALL 56, RETURN" for the function's commands.
std::string Dump(CWorld& world, const char* function)
{
    // FindFunctionId gives -1 for a name never mentioned, and no block answers to -1, so an
    // unknown function prints "(none)" rather than failing.
    const CCommandBlock* block = world.GetStageProgram().FindFunctionBlock(world.GetStageProgram().FindFunctionId(function));
    if (block == nullptr) return "(none)";
    std::string out;
    for (int index = 0; index < block->GetCommandCount(); ++index) {
        const CCommand* command = block->GetCommand(index);
        // The first class in the chain that matches names the command. A class outside the list
        // prints as "?", so an unexpected command makes the expected string differ instead of
        // passing unnoticed.
        std::string name = dynamic_cast<const CPushCommand*>(command)            ? "PUSH"
                           : dynamic_cast<const CPopVariableCommand*>(command)   ? "POP"
                           : dynamic_cast<const CCallCommand*>(command)          ? "CALL"
                           : dynamic_cast<const CReturnCommand*>(command)        ? "RETURN"
                           : dynamic_cast<const CBgmCommand*>(command)           ? "BGM"
                           : dynamic_cast<const CSeCommand*>(command)            ? "SE"
                           : dynamic_cast<const CFadeCommand*>(command)          ? "FADE"
                           : dynamic_cast<const CMapMessageCommand*>(command)    ? "MSG"
                           : dynamic_cast<const CAdvancePhaseCommand*>(command)  ? "PHASE"
                           : dynamic_cast<const CCommitResultsCommand*>(command) ? "COMMIT"
                           : dynamic_cast<const CMessagePanelVisibleCommand*>(command) ? "PANEL"
                                                                                 : "?";
        // Every entry but RETURN carries its operand, so a sound wait prints as "CALL 56" and a
        // stop of the music as "BGM 0".
        if (name != "RETURN") name += " " + std::to_string(command->GetOperand());
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

TEST(StageFile, HeaderElementsSetTypeMapAndUnitNames)
{
    FieldBattle battle("");
    CWorld& world = *battle.world;
    const Parser::ParseStop stop = ParseStageText(Head + "</slg>", world);
    EXPECT_TRUE(stop.matched);
    CStageProgram& program = world.GetStageProgram();
    EXPECT_EQ(program.GetStageType(), 2);
    EXPECT_EQ(program.GetMapId(), ConfigTable.FindId("MAP_FIELD"));
    EXPECT_EQ(program.FindUnitId("A"), 0);
    EXPECT_EQ(program.FindUnitId("B"), 1);

    // A fresh battle so this parse starts from an empty program. The map name is in no list, so
    // the map id stays at -1; only that is checked here, not whether the text matched.
    FieldBattle other("");
    ParseStageText("<?xml version=\"1.0\"?><slg><factory id=\"C_01\"/><map src=\"NO_SUCH_MAP\"/><id></id></slg>",
                   *other.world);
    EXPECT_EQ(other.world->GetStageProgram().GetMapId(), -1);
}

TEST(StageFile, ElementsCompileIntoTheirCommands)
{
    const FieldBattle names("");   // the character names load with the demo database
    // ASSERT rather than EXPECT: with -1 here every expected string built from soldierText below
    // would be meaningless.
    const int soldier = CharaIdNames.Find("ENEMY_SOLDIER");
    ASSERT_GE(soldier, 0);
    const std::string soldierText = std::to_string(soldier);
    struct Case {
        const char* body;
        std::string expected;
    };
    // Traces against Head: slg="B" and no="1" compile alike because B is unit 1, and slg="A"
    // pushes 0. Names that resolve to nothing (the unit Z, the undeclared call, the unknown sound
    // and tune) compile with -1 in their place. The empty body shows that a RETURN closes every
    // function.
    const std::vector<Case> cases = {
        {"", "RETURN"},
        {"<se ctrl=\"WAIT\" id=\"NO_SUCH_SOUND\"/>", "PUSH -1, CALL 56, RETURN"},
        {"<bgm ctrl=\"FADE_IN\" id=\"NO_SUCH_MUSIC\" fade=\"30\"/>", "PUSH -1, PUSH 30, BGM 5, RETURN"},
        {"<bgm ctrl=\"STOP\"/>", "BGM 0, RETURN"},
        {"<wait kind=\"SE\"/><wait kind=\"INPUT\"/>", "CALL 55, CALL 54, RETURN"},
        {"<call name=\"UNDECLARED\"/>", "CALL -1, RETURN"},
        {"<addchara slg=\"B\" train=\"0\" chara=\"ENEMY_SOLDIER\" phase=\"ENEMY\" action=\"WAIT\" param=\"1\"/>",
         "PUSH 1, PUSH 0, PUSH " + soldierText + ", PUSH 1, PUSH 2, PUSH 1, CALL 49, RETURN"},
        {"<addchara no=\"1\" train=\"0\" chara=\"ENEMY_SOLDIER\" phase=\"ENEMY\" action=\"WAIT\" param=\"1\"/>",
         "PUSH 1, PUSH 0, PUSH " + soldierText + ", PUSH 1, PUSH 2, PUSH 1, CALL 49, RETURN"},
        {"<addmap slg=\"A\" index=\"12\" way=\"BOTTOM\" effect=\"NO\"/>",
         "PUSH 0, POP 0, PUSH 12, POP 1, PUSH 2, PUSH -1, CALL 51, RETURN"},
        {"<delmap no=\"4\" effect=\"REMOVE\"/><delchara slg=\"Z\"/><setweapon slg=\"B\"/>",
         "PUSH 4, POP 0, PUSH 1, CALL 52, PUSH -1, POP 0, CALL 50, PUSH 1, POP 0, CALL 53, RETURN"},
        {"<fantazm ctrl=\"END\"/><state visible=\"true\"/><phase_init/><data_ref/>",
         "PUSH 2, CALL 59, PANEL 1, PHASE 0, COMMIT 0, RETURN"},
        {"<fade ctrl=\"FADE_OUT\" frame=\"30\" color=\"WHITE\"/>", "PUSH 1, PUSH 30, PUSH 1, FADE 0, RETURN"},
        {"<msg side=\"RIGHT\" slg=\"B\" face=\"SMILE\" mask=\"true\">  a b  </msg>",
         "PUSH 1, PUSH 1, PUSH -1, PUSH -1, PUSH 0, PUSH 1, MSG 0, RETURN"},
    };
    // Each case gets its own battle, so texts and function ids from one body never shift the
    // numbers expected of the next.
    for (const Case& c : cases) {
        FieldBattle battle("");
        CWorld& world = *battle.world;
        // Each body becomes the whole of function F, between Head and the closing root, so a body
        // that breaks the grammar shows up as matched being false.
        const Parser::ParseStop stop = ParseStageText(Head + "<fun name=\"F\">" + c.body + "</fun></slg>", world);
        EXPECT_TRUE(stop.matched) << c.body;
        EXPECT_EQ(Dump(world, "F"), c.expected) << c.body;
    }
}

TEST(StageFile, MessageTextKeepsItsInnerBlanksAndBreaksLines)
{
    FieldBattle battle("");
    CWorld& world = *battle.world;
    ParseStageText(Head + "<fun name=\"F\"><msg side=\"LEFT\" chara=\"PLAYER_LIMERA\" face=\"DEFAULT\">  a  b\\nc </msg></fun></slg>",
                   world);
    // The blanks at both ends are dropped, the two inner blanks stay, and the two characters
    // backslash and n in the file become a real line break. A fresh battle holds no other text, so
    // this one is text 0.
    EXPECT_EQ(world.GetText(0), "a  b\nc");
    // Here the chara attribute resolves through the face list, not the character list. LEFT pushes
    // 0 where RIGHT pushed 1 in the case list above.
    EXPECT_EQ(Dump(world, "F"), "PUSH 0, PUSH -1, PUSH " + std::to_string(FaceNames.Find("PLAYER_LIMERA"))
                                    + ", PUSH 0, PUSH 0, PUSH 0, MSG 0, RETURN");
}

TEST(StageFile, DeclaredFunctionsCanBeCalledBeforeTheirBody)
{
    FieldBattle battle("");
    CWorld& world = *battle.world;
    // The <def> block gives LATER its id before START's body calls it. Without it, the call would
    // compile as CALL -1, as the UNDECLARED case shows.
    ParseStageText(Head + "<def><fun name=\"LATER\"/></def><fun name=\"START\"><call name=\"LATER\"/></fun>"
                          "<fun name=\"LATER\"></fun></slg>",
                   world);
    const int later = world.GetStageProgram().FindFunctionId("LATER");
    // The id is checked against FunctionIdBase only; its exact value comes from the order of first
    // mention.
    EXPECT_GE(later, CStageProgram::FunctionIdBase);
    EXPECT_EQ(Dump(world, "START"), "CALL " + std::to_string(later) + ", RETURN");
    EXPECT_EQ(Dump(world, "LATER"), "RETURN");
}

TEST(StageFile, ADamagedFileKeepsWhatWasReadBefore)
{
    const std::string train = "<train><lv value=\"3\"/><exp value=\"0\"/></train>";
    struct Case {
        const char* name;
        std::string text;
        int trainingSets;
        bool hasStart;
    };
    // Each text stops part-way. In "no id", the training set is read before the missing <id> list
    // stops the file at <fun>, so one set is kept and there is no START. In the cases that stop
    // inside START, START exists because its body had begun before the stop. The out-of-range
    // training set (-2147483648) stops the file even though the element is otherwise well formed.
    const std::vector<Case> cases = {
        {"no id", "<?xml version=\"1.0\"?><slg><factory id=\"C_01\"/><map src=\"MAP_FIELD\"/>" + train
                      + "<fun name=\"START\"></fun></slg>",
         1, false},
        {"def before train", "<?xml version=\"1.0\"?><slg><factory id=\"C_01\"/><map src=\"MAP_FIELD\"/><def></def>" + train
                                 + "<id></id></slg>",
         0, false},
        {"unknown keyword", Head + "<fun name=\"START\"><bgm ctrl=\"LOUD\"/></fun></slg>", 0, true},
        {"msg without its end", Head + "<fun name=\"START\"><msg side=\"LEFT\" no=\"0\" face=\"DEFAULT\">text", 0, true},
        {"training set below -1", Head + "<fun name=\"START\"><addchara slg=\"A\" train=\"-2147483648\" chara=\"PLAYER_LIMERA\" "
                                       "phase=\"PLAYER\" action=\"PLAYER\"/></fun></slg>",
         0, true},
        {"msg with a misspelt end", Head + "<fun name=\"START\"><msg side=\"LEFT\" no=\"0\" face=\"DEFAULT\">text</ms->"
                                      "<msg side=\"LEFT\" no=\"0\" face=\"DEFAULT\">more</msg></fun></slg>",
         0, true},
    };
    for (const Case& c : cases) {
        FieldBattle battle("");
        CWorld& world = *battle.world;
        EXPECT_FALSE(ParseStageText(c.text, world).matched) << c.name;
        // Both counts are read after the stop, so they show exactly what survived, not what a full
        // parse would have built.
        EXPECT_EQ(world.GetStageProgram().CountTrainingSets(), c.trainingSets) << c.name;
        EXPECT_EQ(world.GetStageProgram().FindFunctionBlock(world.GetStageProgram().FindFunctionId("START")) != nullptr,
                  c.hasStart)
            << c.name;
    }
}

// A number the battle cannot use stops the file at that element; the same
// element with a number at the edge of its range is read.
// A character, a face, a tune or a sound the lists lack, a unit the file's
// <id> list lacks and a function not declared before its call are said
// with their lines; the element compiles all the same, with -1 in its
// place. A tune left out (a stop) is no unknown name.
TEST(StageFile, NamesTheListsLackAreSaidWithTheirLines)
{
    FieldBattle battle("");
    // The data folder is saved so that it can be put back once this file has been loaded.
    const std::string dataFolder = CFileAccessor::GetBaseFolder();
    CTestFolder folder;
    folder.Put("s.xml", Head + "\r\n<fun name=\"F\">\r\n"
                            "<addchara slg=\"B\" train=\"0\" chara=\"ENEMY_NOBODY\" phase=\"ENEMY\" action=\"WAIT\"/>\r\n"
                            "<msg side=\"LEFT\" chara=\"FACE_NOBODY\" face=\"DEFAULT\">a</msg>\r\n"
                            "<msg side=\"LEFT\" chara=\"PLAYER_LIMERA\" face=\"DEFAULT\">b</msg>\r\n"
                            "<bgm ctrl=\"PLAY\" id=\"NO_SUCH_TUNE\"/><bgm ctrl=\"STOP\"/>\r\n"
                            "<se ctrl=\"PLAY\" id=\"NO_SUCH_SOUND\"/>\r\n"
                            "<setweapon slg=\"Z\"/><call name=\"UNDECLARED\"/><setweapon slg=\"A\"/>\r\n"
                            "</fun></slg>\r\n");
    CFileAccessor::SetBaseFolder(folder.Path().string());
    // Capture covers only the load, so the text compared below is exactly what reading this one
    // file printed.
    testing::internal::CaptureStderr();
    LoadStageFile("s.xml", *battle.world);
    const std::string said = testing::internal::GetCapturedStderr();
    // The base folder is put back before any check, so later tests read the real data whatever
    // happens here.
    CFileAccessor::SetBaseFolder(dataFolder);
    EXPECT_EQ(said, "qln: s.xml: line 3 names an unknown character: ENEMY_NOBODY\n"
                    "qln: s.xml: line 4 names an unknown face: FACE_NOBODY\n"
                    "qln: s.xml: line 6 names an unknown tune: NO_SUCH_TUNE\n"
                    "qln: s.xml: line 7 names an unknown sound: NO_SUCH_SOUND\n"
                    "qln: s.xml: line 8 names an unknown unit: Z\n"
                    "qln: s.xml: line 8 names an unknown function: UNDECLARED\n");
    // The reported names did not stop the file: F still has its block.
    EXPECT_NE(battle.world->GetStageProgram().FindFunctionBlock(battle.world->GetStageProgram().FindFunctionId("F")),
              nullptr);
}

TEST(StageFile, ANumberOutOfItsRangeStopsTheFile)
{
    struct Case {
        std::string element;   // with % where the number goes
        const char* usable;
        const char* unusable;
    };
    const std::string spawn = "<addchara no=\"%\" train=\"-1\" chara=\"PLAYER_LIMERA\" phase=\"PLAYER\" action=\"PLAYER\"/>";
    const std::vector<Case> cases = {
        {spawn, "-1", "-2"},
        {spawn, "999999", "2147483647"},
        {"<addchara slg=\"A\" train=\"-1\" chara=\"PLAYER_LIMERA\" phase=\"ENEMY\" action=\"NORMAL\" param=\"%\"/>", "99",
         "-2147483648"},
        {"<addmap slg=\"A\" index=\"%\" way=\"LEFT\" effect=\"NO\"/>", "0", "-1"},
        {"<addmap slg=\"A\" index=\"%\" way=\"LEFT\" effect=\"NO\"/>", "65535", "65536"},
        {"<delmap no=\"%\" effect=\"REMOVE\"/>", "1000", "-7"},
        {"<fade ctrl=\"FADE_IN\" frame=\"%\" color=\"BLACK\"/>", "36000", "-1"},
        {"<bgm ctrl=\"STOP\" fade=\"%\"/>", "0", "99999999"},
        {"<msg side=\"LEFT\" no=\"%\" face=\"DEFAULT\">text</msg>", "0", "-5"},
    };
    for (const Case& c : cases) {
        for (const char* number : {c.usable, c.unusable}) {
            std::string element = c.element;
            // Only the first % is replaced; each template holds exactly one.
            element.replace(element.find('%'), 1, number);
            SCOPED_TRACE(element);
            FieldBattle battle("");
            // number is one of the two pointers from the case, so comparing it with c.usable tells
            // which of the pair is being tried. The edge value must match and the other must stop
            // the file.
            EXPECT_EQ(ParseStageText(Head + "<fun name=\"START\">" + element + "</fun></slg>", *battle.world).matched,
                      number == c.usable);
        }
    }
}

// A small stage that uses most elements (also a seed of the stage-grammar
// fuzz target).
std::string SmallStage()
{
    // QLN_FIXTURES is the fixture root supplied at build time. Binary mode keeps the bytes, line
    // ends included, exactly as stored, since every byte offset is cut at below. A missing file
    // yields an empty string, which the size check in the caller catches.
    std::ifstream file(QLN_FIXTURES "/stage/small_stage.xml", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The commands compiled into every function, in function order.
std::vector<int> CommandCounts(CStageProgram& program)
{
    std::vector<int> counts;
    // Only the first 16 ids from FunctionIdBase are looked at, and an id without a block counts as
    // -1. So the vectors of any two cuts have the same length and can be compared entry by entry.
    for (int id = CStageProgram::FunctionIdBase; id < CStageProgram::FunctionIdBase + 16; ++id) {
        const CCommandBlock* block = program.FindFunctionBlock(id);
        counts.push_back(block != nullptr ? block->GetCommandCount() : -1);
    }
    return counts;
}

// Every cut of the file parses, and keeps the commands a shorter cut had.
// START runs on the map for every cut that compiled something new: cuts in
// between compile the same functions, so they would run alike.
TEST(StageFile, EveryPrefixKeepsWhatItReadAndItsStartEnds)
{
    const std::string text = SmallStage();
    ASSERT_GT(text.size(), 500U);
    Testing::BattleGame game;
    // The baseline is a world with nothing parsed, so the first cut that compiles anything counts
    // as a change.
    std::vector<int> counts = CommandCounts(game.MakeWorld()->GetStageProgram());
    int runs = 0;
    // The bound is inclusive so the whole file is one of the cuts. Size 0 parses an empty text.
    for (size_t size = 0; size <= text.size(); ++size) {
        const std::string_view prefix = std::string_view(text).substr(0, size);
        std::unique_ptr<CWorld> compiled = game.MakeWorld();
        ParseStageText(prefix, *compiled);
        const std::vector<int> now = CommandCounts(compiled->GetStageProgram());
        // A later cut may add commands to a function but never take any away from what an earlier
        // cut compiled.
        for (std::size_t function = 0; function < now.size(); ++function)
            EXPECT_GE(now[function], counts[function]) << "cut at " << size << ": function " << function << " lost commands";
        const bool changed = now != counts;
        counts = now;
        const int start = compiled->GetStageProgram().FindFunctionId("START");
        // A cut is run only when its counts differ from the previous cut's and START has a body. A
        // cut that changed nothing compiles the same functions as the last cut that did.
        if (!changed || compiled->GetStageProgram().FindFunctionBlock(start) == nullptr) continue;

        ++runs;
        // The program is compiled again into a battle built from the same game, since the world
        // parsed above is only used to count commands.
        FieldBattle battle(game);
        ParseStageText(prefix, *battle.world);
        auto driver = std::make_unique<Testing::CCallerMode>(start);
        const Testing::CCallerMode* caller = driver.get();
        battle.Start(std::move(driver));
        // START has ended once the caller has been resumed at least once. 300 is the frame cap
        // passed to RunUntil.
        EXPECT_TRUE(battle.RunUntil([caller] { return !caller->resumedBy.empty(); }, 300))
            << "cut at " << size << ": START did not end";
        // The first failing cut ends the loop, so a broken prefix does not repeat the same failure
        // for every longer cut.
        if (HasFailure()) break;
    }
    // This guards against a fixture too small, or too broken, to run START at many different cuts.
    EXPECT_GT(runs, 20);
}

} // namespace
} // namespace QLN::SLG
