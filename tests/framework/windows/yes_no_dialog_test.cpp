// The yes/no dialog answered with scripted clicks, and drawn headless
// against its golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/draw/text_label.h"
#include "framework/windows/yes_no_dialog.h"
#include "platform/image_decoder.h"
#include "platform/platform.h"
#include "platform/text_codec.h"
#include "tests/framework/widgets/widget_world.h"

namespace QLN {
namespace {

using WidgetTest::WidgetWorld;

// Where the question modes place it.
constexpr int DialogX = 265;
// Tests offset their click points from this position; the comment above the case table gives the
// resulting screen areas.
constexpr int DialogY = 200;

// Records each answer in the order it arrives.
class CRecordingDialog : public CYesNoDialog {
public:
    std::vector<std::string> answers;

protected:
    void OnYes(CSceneContext&) override { answers.push_back("yes"); }
    void OnNo(CSceneContext&) override { answers.push_back("no"); }
};

// finalState stays -1 only if no run has filled it in.
struct DialogRun {
    std::vector<std::string> answers;
    int okPlays = 0;
    int finalState = -1;
};

// Runs six frames, more than any script's last line, so any late answer or repeat would be seen
// too.
DialogRun Answer(const std::string& script)
{
    WidgetWorld world(script);
    CRecordingDialog dialog;
    dialog.SetPosition(DialogX, DialogY);
    dialog.Build(world.context);
    for (int frame = 0; frame < 6; ++frame) world.RunFrame(dialog);
    // The final state must be AnswerNone for the dialog to take another question.
    return {dialog.answers, world.CountOkPlays(), dialog.GetState()};
}

// A left click on an answer plays the OK sound once; a right click means "no" anywhere, without
// sound. A press and release on different buttons gives no answer.
TEST(YesNoDialog, AnsweredByClicks)
{
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> answers;
        int okPlays;
    };
    // "Yes" covers x 280..379, y 250..272 on screen; "no" y 275..297.
    const Case cases[] = {
        {"LeftClickOnYes", "1 mouse 300 260\n2 press left\n3 release left", {"yes"}, 1},
        {"LeftClickOnNo", "1 mouse 300 285\n2 press left\n3 release left", {"no"}, 1},
        {"RightClickAnywhereIsNo", "1 mouse 5 5\n2 press right\n3 release right", {"no"}, 0},
        {"RightClickOverYesIsNo", "1 mouse 300 260\n2 press right\n3 release right", {"no"}, 0},
        {"LeftClickElsewhereIsNoAnswer", "1 mouse 5 5\n2 press left\n3 release left", {}, 0},
        {"PressOnYesReleaseOnNoIsNoAnswer", "1 mouse 300 260\n2 press left\n3 mouse 300 285\n4 release left", {}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const DialogRun run = Answer(test.script);
        EXPECT_EQ(run.answers, test.answers);
        EXPECT_EQ(run.okPlays, test.okPlays);
        // Every case must leave the dialog at AnswerNone, whether or not it answered.
        EXPECT_EQ(run.finalState, CYesNoDialog::AnswerNone) << "ready for the next question";
    }
}

// The release comes in frame 3, and the answer must be recorded by the end of that same frame.
TEST(YesNoDialog, AnsweredInTheFrameOfTheClick)
{
    WidgetWorld world("1 mouse 300 260\n2 press left\n3 release left");
    CRecordingDialog dialog;
    dialog.SetPosition(DialogX, DialogY);
    dialog.Build(world.context);
    for (int frame = 0; frame < 3; ++frame) world.RunFrame(dialog);
    EXPECT_EQ(dialog.answers, std::vector<std::string>{"yes"});
}

// The whole back buffer against tests/fixtures/widgets/golden/yes_no_dialog.png;
// QLN_UPDATE_GOLDEN=1 rewrites it.
TEST(YesNoDialog, DrawnHeadlessMatchesItsGoldenImage)
{
    // The mouse rests over "no", so the golden image shows that button hovered.
    WidgetWorld world("1 mouse 300 285");
    CYesNoDialog dialog;
    dialog.SetPosition(DialogX, DialogY);
    dialog.Build(world.context);
    // The question a question mode adds.
    auto question = std::make_unique<CTextLabel>();
    // The label is positioned relative to the dialog, as a question mode would add it.
    question->SetPosition(9, 18);
    question->GetFont().SetSize(12);
    question->GetFont().SetFace(CFontSettings::GothicFace);
    question->GetFont().SetText(Sjis("セーブしますか？"));
    question->UpdateText();
    // The label is placed under the dialog's question key, where the dialog draws it with its
    // other children.
    dialog.AddChild(std::move(question), CYesNoDialog::QuestionKey);
    // A known background fill makes pixels outside the dialog comparable too.
    world.Screen().Fill(0xFFD0D8E0);
    // A single full frame runs input and both passes.
    world.RunFrame(dialog);

    const std::string path = QLN_FIXTURES "/widgets/golden/yes_no_dialog.png";
    const char* update = std::getenv("QLN_UPDATE_GOLDEN");
    // In update mode the screenshot is written first, so the comparison below reads the new file.
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(SaveScreenshot(world.Screen(), path));
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "no golden image " << path << " (run with QLN_UPDATE_GOLDEN=1 to write it)";
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    CFastPlane golden;
    // The decoded golden image must match the back buffer's size before pixels are compared.
    ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), golden));
    ASSERT_EQ(golden.GetWidth(), world.Screen().GetWidth());
    ASSERT_EQ(golden.GetHeight(), world.Screen().GetHeight());
    int differing = 0;
    for (int y = 0; y < golden.GetHeight(); ++y)
        for (int x = 0; x < golden.GetWidth(); ++x)
            if ((golden.GetPixel(x, y) & 0xFFFFFF) != (world.Screen().GetPixel(x, y) & 0xFFFFFF)) ++differing;
    EXPECT_EQ(differing, 0) << "pixels that differ from the golden image";
}

} // namespace
} // namespace QLN
