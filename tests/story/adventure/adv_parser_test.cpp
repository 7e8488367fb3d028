// The adventure script grammar: what each statement compiles into, the
// defaults of left-out attributes, comments and blanks, the file's order of
// functions and main body, damaged scripts, and Shift-JIS text with CR LF.
#include <gtest/gtest.h>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/script/command_list.h"
#include "platform/text_codec.h"
#include "story/adventure/adv_parser.h"
#include "story/adventure/adv_program.h"
#include "tests/story/adventure/adv_world.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

using AdvTest::AdvBlockText;
using AdvTest::AdvWorld;

// The declaration, <adv> and a backdef naming the config id ADV_BACK take the file's first three
// lines, each ended by CR LF; the line numbers in the error test count from here.
constexpr const char* Head = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<adv>\r\n<backdef src=\"ADV_BACK\"/>\r\n";

// Functions go before <main>, since what follows </main> is never compiled.
std::string Script(const std::string& functions, const std::string& main)
{
    return Head + functions + "<main>\r\n" + main + "</main>\r\n</adv>\r\n";
}

class AdvParser : public testing::Test {
protected:
    void SetUp() override
    {
        // The config maps ADV_BACK to the back list, where ROOM is entry 0 and TOWN entry 1, which
        // is why a back of TOWN pushes 1.
        folder_.Put("data1/config.xml", "<?xml version=\"1.0\"?>\r\n<config>\r\n"
                                        "<confinfo id=\"ADV_BACK\" src=\"data1/backlist.xml\"/>\r\n</config>\r\n");
        folder_.Put("data1/backlist.xml", "<?xml version=\"1.0\"?>\r\n<back><spritedef src=\"NONE\"/>\r\n"
                                          "<backinfo id=\"ROOM\" name=\"r\"><sprite name=\"R\"/></backinfo>\r\n"
                                          "<backinfo id=\"TOWN\" name=\"t\"><sprite name=\"T\"/></backinfo>\r\n"
                                          "</back>\r\n");
        CFileAccessor::SetBaseFolder(folder_.Path().string());
        // The global table is replaced before loading, so entries loaded by another test cannot
        // linger.
        ConfigTable = CConfigTable();
        LoadConfigFile(ConfigTable, ConfigXmlFileName);
        adventure_.AddNames();
    }

    void Load(const std::string& text) { Load(text, adventure_.context); }
    // Every load writes over step.xml, the name that the parser's messages carry.
    void Load(const std::string& text, CAdvContext& context)
    {
        folder_.Put("step.xml", text);
        LoadAdvFile(program_, "step.xml", context);
    }

    // The block of the id as text; "none" when the program has no block.
    std::string Dump(int id)
    {
        // An id the program has no function for still yields a runner, only without a block, so
        // both that and a missing runner print as none.
        CSmartPointer<CCompositeNode> state;
        program_.Create(state, id);
        auto* runner = dynamic_cast<CCommandList*>(state.get());
        if (!runner || !runner->GetBlock()) return "none";
        return AdvBlockText(*runner->GetBlock());
    }

    AdvWorld adventure_;
    CAdvProgram program_;
    Testing::CTestFolder folder_;
};

TEST_F(AdvParser, StatementsCompileIntoTheirCommands)
{
    struct Case {
        const char* what;
        const char* main;
        const char* commands;
    };
    // Each case gets a fresh context, so every msg's text index is 0 and the fifth push is the
    // mask flag, 0 when mask is left out. A flag left out of state counts as true, a fade without
    // color pushes 0, and blanks inside an attribute value are dropped before lookup.
    const Case cases[] = {
        {"msg without mask", "<msg side=\"RIGHT\" chara=\"MIRA\" face=\"SMILE\">hi</msg>",
         "PUSH 1, PUSH 3, PUSH 1, PUSH 0, PUSH 0, CALL 0, RETURN"},
        {"msg masked", "<msg side=\"LEFT\" chara=\"MIRA\" face=\"DEFAULT\" mask=\"true\">hi</msg>",
         "PUSH 0, PUSH 3, PUSH 0, PUSH 0, PUSH 1, CALL 0, RETURN"},
        {"msg of an unknown chara", "<msg side=\"LEFT\" chara=\"NOBODY\" face=\"SMILE\">hi</msg>",
         "PUSH 0, PUSH -1, PUSH -1, PUSH 0, PUSH 0, CALL 0, RETURN"},
        {"state VISIBLE without flag shows", "<state side=\"RIGHT\" ctrl=\"VISIBLE\"/>", "PUSH 1, WINDOW 2 on, RETURN"},
        {"state with flag false", "<state side=\"LEFT\" ctrl=\"VISIBLE\" flag=\"false\"/>", "PUSH 0, WINDOW 2 off, RETURN"},
        {"state INVALID", "<state side=\"LEFT\" ctrl=\"INVALID\"/>", "PUSH 0, WINDOW 1 on, RETURN"},
        {"waits", "<wait kind=\"INPUT\"/><wait kind=\"BGM\"/><wait kind=\"SE\"/><wait kind=\"FADE\"/>",
         "CALL 2, CALL 3, CALL 5, CALL 5, RETURN"},
        {"back, known and unknown", "<back id=\"TOWN\"/><back id=\"MOON\"/>", "PUSH 1, CALL 1, PUSH -1, CALL 1, RETURN"},
        {"bgm STOP alone", "<bgm ctrl=\"STOP\"/>", "BGM 0, RETURN"},
        {"bgm FADE_IN", "<bgm ctrl=\"FADE_IN\" id=\"EVENT\" fade=\"30\"/>", "PUSH 0, PUSH 30, BGM 5, RETURN"},
        {"bgm PLAY of an unknown tune", "<bgm ctrl=\"PLAY\" id=\"NONE\"/>", "PUSH -1, BGM 1, RETURN"},
        {"se PLAY then WAIT", "<se ctrl=\"PLAY\" id=\"CHIME\"/><se ctrl=\"WAIT\" id=\"CHIME\"/>",
         "PUSH 2, SE 1, PUSH 2, CALL 4, RETURN"},
        {"fade without color is black", "<fade ctrl=\"FADE_OUT\" frame=\"30\"/>", "PUSH 1, PUSH 30, PUSH 0, FADE, RETURN"},
        {"fade WHITE", "<fade ctrl=\"FADE_IN\" frame=\"0\" color=\"WHITE\"/>", "PUSH 0, PUSH 0, PUSH 1, FADE, RETURN"},
        {"next", "<next id=\"02_T\"/><next id=\"NOPE\"/>", "NEXT 1, NEXT -1, RETURN"},
        {"valid ADD", "<valid ctrl=\"ADD\"><chara id=\"ALLY_B\"/><chara id=\"NOBODY\"/><chara id=\"ALLY_A\"/></valid>",
         "PUSH -1, PUSH 6, PUSH 4, PARTY 0, RETURN"},
        {"valid ADD of nobody", "<valid ctrl=\"ADD\"></valid>", "PUSH -1, PARTY 0, RETURN"},
        {"valid CLEAR", "<valid ctrl=\"CLEAR\"></valid>", "PARTY 2, RETURN"},
        {"scenario", "<scenario/>", "CALL 7, RETURN"},
        {"comments and blanks between elements", "<!-- a -->\r\n  <scenario  />  <!-- b --><scenario/>",
         "CALL 7, CALL 7, RETURN"},
        {"blanks inside values", "<back id=\" TO WN \"/>", "PUSH 1, CALL 1, RETURN"},
        {"call of no function", "<call name=\"NARRATE\"/>", "RETURN"},
        {"a malformed element ends the body", "<scenario/><wait kind=\"INPUT\"><scenario/>", "CALL 7"},
        {"a bad keyword ends the body", "<scenario/><state side=\"UP\" ctrl=\"VALID\"/><scenario/>", "CALL 7"},
        {"missing </main>: the compiled prefix", "<scenario/></adv>", "CALL 7"},
        // Damage: what the game cannot use stops the body where it stands.
        {"misspelt end of a msg", "<scenario/><msg side=\"LEFT\" chara=\"MIRA\" face=\"SMILE\">hi</ms-><scenario/>",
         "CALL 7"},
        {"msg running into the next one", "<scenario/><msg side=\"LEFT\" chara=\"MIRA\" face=\"SMILE\">hi<scenario/></main>",
         "CALL 7"},
    };
    // A fresh program per case keeps functions from earlier cases out, so NARRATE is unknown here
    // and its call emits nothing; the context keeps the fixture's game but has its own empty text
    // table.
    for (const Case& c : cases) {
        program_ = CAdvProgram();
        CAdvContext context;   // its text table starts empty
        context.game = adventure_.context.game;
        Load(Script("", c.main), context);
        // Damaged bodies end without the RETURN that a complete body closes with: only the
        // commands compiled before the damage remain.
        EXPECT_EQ(Dump(CAdvProgram::MainId), c.commands) << c.what;
    }
}

TEST_F(AdvParser, MessageTextDropsBlanksAndCommentsAndBreaksLines)
{
    // Blanks and the comment vanish and the escaped n becomes a line feed, giving abcd, a line
    // feed and efgh; an empty msg stores an empty text; and a tag inside the text is kept as text.
    Load(Script("", "<msg side=\"LEFT\" chara=\"MIRA\" face=\"SMILE\">ab cd\\nef<!-- x --> gh</msg>\r\n"
                    "<msg side=\"LEFT\" chara=\"MIRA\" face=\"SMILE\"></msg>\r\n"
                    "<msg side=\"LEFT\" chara=\"MIRA\" face=\"SMILE\">a<b>c</msg>"));
    EXPECT_EQ(adventure_.context.GetText(0), "abcd\nefgh");
    EXPECT_EQ(adventure_.context.GetText(1), "");
    EXPECT_EQ(adventure_.context.GetText(2), "a<b>c");
}

TEST_F(AdvParser, ShiftJisTextWithLineEndsKeepsItsCharacters)
{
    // 表 ends in the byte of a backslash: the "n" after it is text.
    const std::string text = Sjis("表通りの　港\\n表n");
    // The CR LF after the opening tag and before the closing one are dropped, while the escape in
    // the middle still becomes a line feed.
    Load(Script("", "<msg side=\"LEFT\" chara=\"MIRA\" face=\"SMILE\">\r\n" + text + "\r\n</msg>\r\n"));
    EXPECT_EQ(adventure_.context.GetText(0), Sjis("表通りの　港\n表n"));
}

TEST_F(AdvParser, FunctionsAreNumberedFromNineAndCalledOnlyOnceDefined)
{
    // TALK is 9 and LATER 10 in order of definition. While TALK compiles, LATER is still unknown,
    // so its call emits nothing and the block is just CALL 7; LATER calls an already defined TALK,
    // hence CALL 9. The second TALK takes no number, and a fun named MAIN leaves the real main
    // body alone.
    Load(Script("<fun name=\"TALK\"><call name=\"LATER\"/><scenario/></fun>\r\n"
                "<fun name=\"LATER\"><call name=\"TALK\"/></fun>\r\n"
                "<fun name=\"TALK\"><wait kind=\"INPUT\"/></fun>\r\n"
                "<fun name=\"MAIN\"><wait kind=\"BGM\"/></fun>\r\n",
                "<call name=\"TALK\"/><call name=\"LATER\"/>"));
    EXPECT_EQ(Dump(9), "CALL 7, RETURN") << "LATER was not defined yet";
    EXPECT_EQ(Dump(10), "CALL 9, RETURN");
    EXPECT_EQ(Dump(11), "none") << "a repeated name is not registered";
    EXPECT_EQ(Dump(CAdvProgram::MainId), "CALL 9, CALL 10, RETURN");
}

TEST_F(AdvParser, NothingAfterTheMainBodyIsCompiled)
{
    // Compiling ends at </main>: the function LATE after it gets no number, so id 9 has no block.
    Load(Head + std::string("<main><scenario/></main>\r\n<fun name=\"LATE\"><scenario/></fun>\r\n</adv>\r\n"));
    EXPECT_EQ(Dump(CAdvProgram::MainId), "CALL 7, RETURN");
    EXPECT_EQ(Dump(9), "none");
}

TEST_F(AdvParser, ScriptsWithoutAMainBodyHaveNoMain)
{
    struct Case {
        const char* what;
        std::string text;
    };
    // Without a backdef, with a function never closed, or without the XML declaration, no main
    // body is registered even when one is written.
    const Case cases[] = {
        {"no backdef", "<?xml?><adv><main><scenario/></main></adv>"},
        {"unterminated function", Script("<fun name=\"A\"><scenario/>", "<scenario/>")},
        {"no declaration", "<adv><backdef src=\"ADV_BACK\"/><main></main></adv>"},
    };
    for (const Case& c : cases) {
        program_ = CAdvProgram();
        Load(c.text);
        EXPECT_EQ(Dump(CAdvProgram::MainId), "none") << c.what;
    }
    program_ = CAdvProgram();
    // A file that does not exist leaves the program with no main as well.
    LoadAdvFile(program_, "missing.xml", adventure_.context);
    EXPECT_EQ(Dump(CAdvProgram::MainId), "none");
}

// A fade or a tune's fade longer than the game can wait for stops the script
// there, with a line, instead of holding the scene for a year: what came
// before it is kept, the statement itself is not.
TEST_F(AdvParser, AFrameCountOutOfItsRangeStopsTheScriptThere)
{
    struct Case {
        const char* statement;   // with % where the frame count goes
        const char* command;     // what it compiles into
        const char* usable;
        const char* unusable;
    };
    // The usable count must compile into its command with no message; the unusable one must leave
    // no such command and print that parsing stopped.
    const Case cases[] = {
        {"<bgm ctrl=\"FADE_OUT\" fade=\"%\"/>", "BGM", "36000", "-2147483648"},
        {"<bgm ctrl=\"FADE_IN\" id=\"EVENT\" fade=\"%\"/>", "BGM", "0", "2147483647"},
        {"<fade ctrl=\"FADE_IN\" frame=\"%\"/>", "FADE", "30", "-1"},
    };
    for (const Case& c : cases) {
        for (const char* frames : {c.usable, c.unusable}) {
            std::string statement = c.statement;
            // Only the first % is replaced, and each statement holds exactly one.
            statement.replace(statement.find('%'), 1, frames);
            program_ = CAdvProgram();
            // Stderr is captured around the load alone, so only the parser's messages are
            // compared.
            testing::internal::CaptureStderr();
            Load(Script("", statement + "\r\n"));
            const std::string said = testing::internal::GetCapturedStderr();
            // Compares pointers, not text: frames is one of the two pointers taken from this case,
            // so equal addresses mean the usable count.
            const bool usable = frames == c.usable;
            EXPECT_EQ(Dump(CAdvProgram::MainId).find(c.command) != std::string::npos, usable) << statement;
            EXPECT_EQ(said.find("step.xml: parse stopped") != std::string::npos, !usable) << statement << ": " << said;
        }
    }
}

// Every name the lists lack is said with its line, whether or not QLN_LOG is
// set: a face, an expression of a known face, a tune (a stop names none), a
// sound, a background, a function not defined before its call, a scenario
// and each character of a party change; and a function defined again. The
// statements compile all the same, with -1 in the names' places.
TEST_F(AdvParser, NamesTheListsLackAreSaidWithTheirLines)
{
    const std::string text = Script("<fun name=\"TALK\"><scenario/></fun>\r\n"
                                    "<fun name=\"TALK\"><scenario/></fun>\r\n",
                                    "<msg side=\"LEFT\" chara=\"NOBODY\" face=\"SMILE\">a</msg>\r\n"
                                    "<msg side=\"LEFT\" chara=\"MIRA\" face=\"CRY\">b</msg>\r\n"
                                    "<bgm ctrl=\"PLAY\" id=\"NO_TUNE\"/><bgm ctrl=\"STOP\"/>\r\n"
                                    "<se ctrl=\"PLAY\" id=\"NO_SOUND\"/>\r\n"
                                    "<back id=\"MOON\"/><call name=\"LATER\"/><next id=\"99_X\"/>\r\n"
                                    "<valid ctrl=\"ADD\">\r\n<chara id=\"ALLY_A\"/>\r\n<chara id=\"NOBODY\"/>\r\n</valid>\r\n");
    testing::internal::CaptureStderr();
    Load(text);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "qln: step.xml: line 7 names an unknown face: NOBODY\n"
                    "qln: step.xml: line 8 names an unknown expression: CRY\n"
                    "qln: step.xml: line 9 names an unknown tune: NO_TUNE\n"
                    "qln: step.xml: line 10 names an unknown sound: NO_SOUND\n"
                    "qln: step.xml: line 11 names an unknown background: MOON\n"
                    "qln: step.xml: line 11 names an unknown function: LATER\n"
                    "qln: step.xml: line 11 names an unknown scenario: 99_X\n"
                    "qln: step.xml: line 14 names an unknown character: NOBODY\n"
                    "qln: step.xml: line 5 defines the function TALK again: it is never called\n");
    // The unknown face makes both of the first msg's name pushes -1, while the known face with an
    // unknown expression keeps 3 and pushes -1; the call of LATER and the stopped tune add no
    // pushes. Text indices run 0 then 1.
    EXPECT_EQ(Dump(CAdvProgram::MainId),
              "PUSH 0, PUSH -1, PUSH -1, PUSH 0, PUSH 0, CALL 0, PUSH 0, PUSH 3, PUSH -1, PUSH 1, PUSH 0, CALL 0, "
              "PUSH -1, BGM 1, BGM 0, PUSH -1, SE 1, PUSH -1, CALL 1, NEXT -1, PUSH -1, PUSH 4, PARTY 0, RETURN");
}

TEST_F(AdvParser, BackdefFillsTheContextsTable)
{
    Load(Script("", ""));
    // The backdef in Head loads the back list through the config, so TOWN sits at entry 1 in the
    // context's table.
    EXPECT_EQ(adventure_.context.backs.FindEntry("TOWN"), 1);
}

} // namespace
} // namespace QLN
