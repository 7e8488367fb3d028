// Adventure scripts run in the adventure scene: the frame each command
// costs, and damaged scripts of every kind, each of which ends the scene
// with its step id (with Ctrl held, as a player skipping through).
#include <gtest/gtest.h>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "tests/story/adventure/adv_scene_harness.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

using StoryTest::StoryWorld;

// The id that maps to step.xml and that a run must return for Run to report a frame.
constexpr int StepId = 3;

// Puts the function definitions before MAIN; the backdef names the ADV_BACK keyword that SetUp's
// config maps to the background list.
std::string Script(const std::string& functions, const std::string& main)
{
    return "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<adv>\r\n<backdef src=\"ADV_BACK\"/>\r\n" + functions
        + "<main>\r\n" + main + "</main>\r\n</adv>\r\n";
}

// The story world with the demo's kind of names (MIRA with DEFAULT, the
// background ROOM), a caller scene, and the step file of the test.
class AdvScriptRun : public testing::Test {
protected:
    // By default Ctrl is pressed in frame 1 and held, so every wait for input is answered and
    // scripts run to their end.
    explicit AdvScriptRun(const char* input = "1 press ctrl\n") : world_(input) {}

    void SetUp() override
    {
        // The config maps the keywords ADV_BACK, BACKS and PLANES to files in data1.
        folder_.Put("data1/config.xml", "<?xml version=\"1.0\"?>\r\n<config>\r\n"
                                        "<confinfo id=\"ADV_BACK\" src=\"data1/backlist.xml\"/>\r\n"
                                        "<confinfo id=\"BACKS\" src=\"data1/backs.xml\"/>\r\n"
                                        "<confinfo id=\"PLANES\" src=\"data1/planes.txt\"/>\r\n</config>\r\n");
        // A single background, ROOM, captioned "inn" and drawn with sprite R.
        folder_.Put("data1/backlist.xml", "<?xml version=\"1.0\"?>\r\n<back><spritedef src=\"BACKS\"/>\r\n"
                                          "<backinfo id=\"ROOM\" name=\"inn\"><sprite name=\"R\"/></backinfo>\r\n"
                                          "</back>\r\n");
        // The picture's image is missing: the background shows an empty plane.
        folder_.Put("data1/backs.xml", "<?xml version=\"1.0\"?>\r\n<spritedef><planemap src=\"PLANES\"/>"
                                       "<planeloader src=\"PLANES\"/><sprite name=\"R\"><plane name=\"p\"/>"
                                       "<rect left=\"0\" top=\"0\" right=\"4\" bottom=\"4\"/></sprite></spritedef>\r\n");
        folder_.Put("data1/planes.txt", "p\r\n");
        CFileAccessor::SetBaseFolder(folder_.Path().string());
        // The global config table is reset and reloaded from this test's folder, so keywords from
        // earlier tests do not carry over.
        ConfigTable = CConfigTable();
        LoadConfigFile(ConfigTable, ConfigXmlFileName);
        // MIRA is face 0, and its one expression DEFAULT is number 0.
        FaceNames = CNameTable();
        FaceNames.Add("MIRA", 0);
        auto face = std::make_unique<CFace>();
        face->expressionNames.Add("DEFAULT", 0);
        world_.Database().faces.faces[0] = std::move(face);
        CScenario& scenario = world_.Database().scenarios.scenarios[0];
        scenario.stepFiles = {{StepId, "step.xml"}};
        world_.context.scenario = CSmartPointer<CScenario>::Link(&scenario);
    }

    // The frame in which the scene returned the step id, or -1.
    int Run(const std::string& script, int frames = 300)
    {
        // The step file is written anew on each call, so one fixture can run several scripts in
        // turn.
        folder_.Put("step.xml", script);
        // Returns the harness's result: the frame of the return, -2 for another value, or -1 when
        // the scene has not returned.
        return harness_.Run(StepId, frames);
    }

    StoryWorld world_;
    Testing::CTestFolder folder_;
    // Declared after world_ and folder_, so it is built after them; its constructor registers the
    // scenes and runs a frame before SetUp has loaded the config.
    StoryTest::CAdvSceneHarness harness_{world_};
};

class AdvScriptTiming : public AdvScriptRun {
protected:
    // With no input, no wait for input is ever answered.
    AdvScriptTiming() : AdvScriptRun("") {}
};

TEST_F(AdvScriptTiming, CalledStatesCostNoFrameAndTurnEndersOne)
{
    const std::string msg = "<msg side=\"LEFT\" chara=\"MIRA\" face=\"DEFAULT\">";
    folder_.Put("step.xml", Script("", msg + "one</msg><back id=\"ROOM\"/><wait kind=\"FADE\"/>"
                                   "<state side=\"LEFT\" ctrl=\"VISIBLE\"/>" + msg + "two</msg><wait kind=\"INPUT\"/>"));
    std::vector<std::string> frames;
    // After each of 4 frames, records the left window's text and visibility and the background
    // caption.
    harness_.Run(StepId, 4, [&frames](CAdvScene& adventure) {
        CAdvContext& context = adventure.GetAdvContext();
        CMessageWindow& left = *context.messageWindows[0];
        frames.push_back(left.GetBodyLabel().GetFont().GetText() + (left.IsVisible() ? " shown " : " hidden ")
                         + context.backWindow->GetCaption().GetFont().GetText());
    });
    // Frame 1 runs the message, the background and the satisfied wait, then
    // the window command, which ends the turn after it has acted.
    EXPECT_EQ(frames, (std::vector<std::string>{"one shown inn", "two shown inn", "two shown inn", "two shown inn"}));
    // Frame 2 runs the second message and reaches the wait for input, which holds through frames 3
    // and 4.
    EXPECT_FALSE(harness_.Returned()) << "the wait for input holds the scene";
}

// A player clicking through: two clicks, the first released in frame 6.
class AdvScriptClicks : public AdvScriptRun {
protected:
    // The mouse moves to (10, 10) in frame 4; the left button is pressed in frames 5 and 9 and
    // released in frames 6 and 10.
    AdvScriptClicks() : AdvScriptRun("4 mouse 10 10\n5 press left\n6 release left\n9 press left\n10 release left\n") {}
};

TEST_F(AdvScriptClicks, WaitingForInputOnlyUntilTheWaitIsAnswered)
{
    const std::string msg = "<msg side=\"LEFT\" chara=\"MIRA\" face=\"DEFAULT\">";
    folder_.Put("step.xml", Script("", msg + "one</msg><wait kind=\"INPUT\"/>" + msg + "two</msg><wait kind=\"INPUT\"/>"));
    std::vector<std::string> frames;
    const int returned = harness_.Run(StepId, 12, [&frames](CAdvScene& adventure) {
        frames.push_back(adventure.GetAdvContext().messageWindows[0]->GetBodyLabel().GetFont().GetText() +
                         (adventure.IsWaitingForInput() ? " waits" : " answered"));
    });
    // The release's frame answers the wait, which returns in the next, where
    // the second wait stands unanswered; after the last one MAIN ends.
    EXPECT_EQ(frames, (std::vector<std::string>{"one waits", "one waits", "one waits", "one waits", "one waits",
                                                "one answered", "two waits", "two waits", "two waits",
                                                "two answered", "two answered"}));
    // afterFrame is skipped in the frame of the return, so eleven frames are recorded; the second
    // wait is answered in frame 10, and the scene returns in frame 12.
    EXPECT_EQ(returned, 12);
}

TEST_F(AdvScriptRun, DamagedScriptsEndTheSceneWithTheStepId)
{
    const std::string msg = "<msg side=\"LEFT\" chara=\"MIRA\" face=\"DEFAULT\">hi</msg><wait kind=\"INPUT\"/>";
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"a good script", Script("", msg)},
        {"no main body", Script("", msg).substr(0, Script("", msg).find("<main>"))},
        {"no file", ""},
        {"unterminated main", Script("", msg).substr(0, Script("", msg).find("</main>"))},
        {"unterminated function", Script("<fun name=\"F\">" + msg, "<call name=\"F\"/>")},
        {"unknown chara", Script("", "<msg side=\"LEFT\" chara=\"NOBODY\" face=\"DEFAULT\">x</msg><wait kind=\"INPUT\"/>")},
        {"unknown expression", Script("", "<msg side=\"RIGHT\" chara=\"MIRA\" face=\"CRY\">x</msg><wait kind=\"INPUT\"/>")},
        {"unknown names", Script("", "<back id=\"MOON\"/><bgm ctrl=\"PLAY\" id=\"NONE\"/><se ctrl=\"PLAY\" id=\"NONE\"/>"
                                     "<valid ctrl=\"ADD\"><chara id=\"NOBODY\"/></valid><next id=\"NONE\"/>"
                                     "<call name=\"NONE\"/>" + msg)},
        {"fade without colour", Script("", "<fade ctrl=\"FADE_IN\" frame=\"10\"/><wait kind=\"FADE\"/>")},
        {"se WAIT on an unknown sound", Script("", "<se ctrl=\"WAIT\" id=\"NONE\"/>")},
        {"bgm PAUSE then wait BGM", Script("", "<bgm ctrl=\"PAUSE\"/><wait kind=\"BGM\"/>")},
        {"a function calling itself", Script("<fun name=\"F\"><call name=\"F\"/></fun>", "<call name=\"F\"/>")},
    };
    // A frame above 0 means the scene returned the step id within 300 frames; both -1 and -2 fail
    // the case.
    for (const Case& c : cases) {
        const int frame = Run(c.script);
        EXPECT_GT(frame, 0) << c.what;
    }
}

TEST_F(AdvScriptRun, ScriptCutAtAnyByteEndsTheScene)
{
    const std::string script = Script("<fun name=\"F\"><msg side=\"RIGHT\" chara=\"MIRA\" face=\"DEFAULT\">a\\nb</msg></fun>",
                                      "<state side=\"LEFT\" ctrl=\"VISIBLE\"/><call name=\"F\"/><wait kind=\"INPUT\"/>"
                                      "<fade ctrl=\"FADE_OUT\" frame=\"2\" color=\"WHITE\"/><wait kind=\"FADE\"/>"
                                      "<valid ctrl=\"CLEAR\"></valid><scenario/>");
    // Every prefix from the empty file to the whole script is tried, so each tag is cut at each of
    // its bytes.
    for (std::size_t length = 0; length <= script.size(); ++length) {
        const int frame = Run(script.substr(0, length));
        // ASSERT stops at the first failing length, which keeps the output to one cut.
        ASSERT_GT(frame, 0) << "cut at byte " << length;
    }
}

} // namespace
} // namespace QLN
