// The battle demo's fixed displays and the commands that steer them: the
// speech window's face, name and text, the damage figure's fade-in, and the
// step commands reaching both through the scene's context.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/backgrounds/back_settings.h"
#include "battle/demo/battle_demo_context.h"
#include "battle/demo/damage_number.h"
#include "battle/demo/demo_commands.h"
#include "battle/demo/demo_message_box.h"
#include "battle/demo/demo_status_panel.h"
#include "framework/widgets/gauge.h"
#include "framework/script/command_list.h"
#include "platform/text_codec.h"
#include "tests/story/story_world.h"

namespace {

using namespace QLN;
using namespace QLN::Demo;
using QLN::Battle::BackDrawEnabled;
using QLN::Battle::BackVelocity;

// Slot 0 in the face map and expression 0 of that face, used throughout as the known speaker.
constexpr int Speaker = 0;
constexpr int Smile = 0;

class DemoPanels : public testing::Test {
protected:
    // The face gets a CP932 name and two sprite definitions, 0 and 1, which its expression 0 plays
    // as two frames.
    void SetUp() override
    {
        // Face 0: expression 0 has two frames.
        auto face = std::make_unique<CFace>();
        face->name = Sjis("ミラ");
        face->spriteSet.SetSpriteDef({-1, 0, 0, 120, 80, 0, 0}, 0);
        face->spriteSet.SetSpriteDef({-1, 200, 0, 320, 80, 0, 0}, 1);
        face->expressions = {{Smile, {0, 1}}};
        world_.Database().faces.faces[Speaker] = std::move(face);
        GUI::CGuiLibrary& layout = world_.Game().GetSystemLayout();
        // Graphics 205 and 273 are registered in the system layout, each with a sprite definition
        // and a graphic drawing the sprite of the same number.
        for (int graphic : {205, 273}) {
            layout.SetSpriteDef({-1, graphic, 0, graphic + 10, 10, 0, 0}, graphic);
            layout.SetGraphic(graphic, std::make_unique<GUI::CGuiGraphic>()).sprites = {graphic};
        }
        // The box and the number are built against the context first and only then stored in it;
        // commands dispatched later reach them through these two pointers.
        context_.game = world_.context.game;
        box_.Build(context_);
        number_.OnInit(context_);
        context_.messageBox = &box_;
        context_.damageNumber = &number_;
    }

    // Reads the text the label's font currently holds.
    static std::string Text(CTextLabel& label) { return label.GetFont().GetText(); }

    // lines_ owns every line, so the pointer handed to AddMessage stays valid until the fixture is
    // destroyed; the text is stored converted by Sjis.
    CDemoMsg& Line(int side, int chara, int expression, const char* utf8, bool mask)
    {
        auto line = std::make_unique<CDemoMsg>();
        line->side = side;
        line->chara = chara;
        line->expression = expression;
        line->text = Sjis(utf8);
        line->mask = mask;
        lines_.push_back(std::move(line));
        return *lines_.back();
    }

    // The command as a keyframe dispatches it: the update pass of a frame.
    void RunCommand(CCommand& command)
    {
        context_.pass = true;
        command.Dispatch(context_);
    }

    StoryTest::StoryWorld world_;
    CBattleDemoContext context_;
    CDemoMessageBox box_;
    CDamageNumber number_;
    std::vector<std::unique_ptr<CDemoMsg>> lines_;
};

TEST_F(DemoPanels, MessageBoxPartsStandInTheBox)
{
    // The name and text labels are placed relative to the box's y of 353: the name 35 below it at
    // x 160, the text 63 below it at x 180.
    EXPECT_EQ(box_.GetX(), 0);
    EXPECT_EQ(box_.GetY(), 353);
    EXPECT_EQ(box_.GetName().GetTransform(true).x, 160);
    EXPECT_EQ(box_.GetName().GetTransform(true).y, 353 + 35);
    EXPECT_EQ(box_.GetText().GetTransform(true).x, 180);
    EXPECT_EQ(box_.GetText().GetTransform(true).y, 353 + 63);
    EXPECT_EQ(box_.GetText().GetFont().GetLinePitch(), 20);
    EXPECT_EQ(box_.GetName().GetFont().GetHeight(), 14);
}

// The face's frame and cut are the face map's; here its place, the name
// and the text.
TEST_F(DemoPanels, ShownLineSetsFaceNameAndText)
{
    struct Case {
        const char* what;
        int side, chara, expression;
        bool mask;
        const char* name;
    };
    const Case cases[] = {
        {"a LEFT line", 0, Speaker, Smile, false, "ミラ"},
        {"a RIGHT line", 1, Speaker, Smile, false, "ミラ"},
        {"a masked line hides the name", 1, Speaker, Smile, true, "？？？"},
        {"an unknown face: no name", 0, -1, -1, false, ""},
        {"an unknown face masked", 0, 7, 0, true, "？？？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The text holds a backslash followed by n; the shown text must hold a real line break
        // instead.
        const int index = box_.AddMessage(&Line(c.side, c.chara, c.expression, "表\\nそして", c.mask));
        box_.ShowMessage(index, context_);
        // The face position 40, 27 is checked only for the known speaker, and it is the same for a
        // LEFT and a RIGHT line.
        if (c.chara == Speaker) {
            EXPECT_EQ(box_.GetFace().GetX(), 40);
            EXPECT_EQ(box_.GetFace().GetY(), 27);
        }
        EXPECT_EQ(Text(box_.GetName()), Sjis(c.name));
        EXPECT_EQ(Text(box_.GetText()), Sjis("表\nそして")) << "0x5C second byte kept, escape turned";
    }
}

TEST_F(DemoPanels, ShowingTheShownLineAgainRendersNothing)
{
    CDemoMsg& line = Line(0, Speaker, Smile, "一", false);
    const int index = box_.AddMessage(&line);
    box_.ShowMessage(index, context_);
    // The text changes between the two calls, but showing the index already shown leaves the box
    // as first rendered.
    line.text = Sjis("二");
    box_.ShowMessage(index, context_);
    EXPECT_EQ(Text(box_.GetText()), Sjis("一"));
}

// Lines rendered at the start show as they were rendered, in any order and
// again after another line.
TEST_F(DemoPanels, RenderedLinesShowInAnyOrder)
{
    const int first = box_.AddMessage(&Line(0, Speaker, Smile, "左\\n二行", false));
    const int masked = box_.AddMessage(&Line(1, Speaker, Smile, "右", true));
    const int faceless = box_.AddMessage(&Line(0, -1, -1, "無", false));
    // All three lines are rendered here, before any is shown, so the text changes made after this
    // must not reach what the box shows.
    box_.RenderMessages(context_);
    for (const auto& line : lines_) line->text = Sjis("後");
    struct Shown {
        int index;
        const char *name, *text;
    };
    // The order returns to the masked and first lines after others have been shown, so each index
    // must restore its own name and text.
    const Shown order[] = {{masked, "？？？", "右"}, {first, "ミラ", "左\n二行"}, {faceless, "", "無"},
                           {masked, "？？？", "右"}, {first, "ミラ", "左\n二行"}};
    for (const Shown& shown : order) {
        box_.ShowMessage(shown.index, context_);
        SCOPED_TRACE(shown.text);
        EXPECT_EQ(box_.GetShownIndex(), shown.index);
        EXPECT_EQ(Text(box_.GetName()), Sjis(shown.name));
        EXPECT_EQ(Text(box_.GetText()), Sjis(shown.text));
    }
}

// A line given by its fields shows as a list line would, and the list's
// lines show as they were rendered before and after it.
TEST_F(DemoPanels, SetMessageShowsALineOutsideTheList)
{
    struct Case {
        const char* what;
        int side, face, expression;
        bool mask;
        const char* name;
    };
    const Case cases[] = {
        {"a LEFT line", 0, Speaker, Smile, false, "ミラ"},
        {"a RIGHT line", 1, Speaker, Smile, false, "ミラ"},
        {"masked: no name", 1, Speaker, Smile, true, "？？？"},
        {"an unknown face", 0, 7, 0, false, ""},
    };
    const int listed = box_.AddMessage(&Line(0, Speaker, Smile, "一", false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts and ends on the listed line, so a line set by fields must not overwrite
        // what that index shows.
        box_.ShowMessage(listed, context_);
        const std::string text = Sjis("表\\nそして");
        // A line given by its fields replaces the shown one and resets the shown index to -1; the
        // caller's string keeps its escape.
        box_.SetMessage(c.side, c.face, c.expression, text, c.mask, context_);
        EXPECT_EQ(Text(box_.GetName()), Sjis(c.name));
        EXPECT_EQ(Text(box_.GetText()), Sjis("表\nそして")) << "0x5C second byte kept, escape turned";
        EXPECT_EQ(text, Sjis("表\\nそして")) << "the caller's text stays as it was";
        EXPECT_EQ(box_.GetShownIndex(), -1);
        EXPECT_EQ(box_.GetFace().GetX(), 40);
        EXPECT_EQ(box_.GetFace().GetY(), 27);
        box_.ShowMessage(listed, context_);
        EXPECT_EQ(Text(box_.GetName()), Sjis("ミラ"));
        EXPECT_EQ(Text(box_.GetText()), Sjis("一")) << "the listed line is shown again as it was rendered";
    }
}

TEST_F(DemoPanels, IndexOutsideTheListShowsNothing)
{
    box_.ShowMessage(box_.AddMessage(&Line(0, Speaker, Smile, "一", false)), context_);
    for (int index : {-1, 1, 99}) {
        box_.ShowMessage(index, context_);
        EXPECT_EQ(box_.GetShownIndex(), 0) << index;
        EXPECT_EQ(Text(box_.GetText()), Sjis("一")) << index;
    }
}

TEST_F(DemoPanels, DamageNumberFadesInOverTheStruckSide)
{
    // Side 0 puts the figure at x 260 and side 1 at x 380.
    for (const auto& [xIndex, x] : {std::pair{0, 260}, std::pair{1, 380}}) {
        // Hidden first, so the Show call is seen to make it visible again.
        number_.SetVisible(false);
        number_.Show(xIndex, 900);
        EXPECT_EQ(number_.GetX(), x);
        EXPECT_EQ(number_.GetNumber().GetValue(), 900);
        EXPECT_TRUE(number_.IsVisible());
        EXPECT_EQ(number_.GetAlpha(), 0);
        std::vector<int> alphas;
        context_.pass = true;
        for (int frame = 0; frame < 11; ++frame) {
            number_.Dispatch(context_);
            alphas.push_back(number_.GetAlpha());
        }
        // Alpha after frame n is 255 × n / 10 truncated, so frame 3 gives 76 and frame 5 gives
        // 127; from frame 10 it holds at 255, with the state back at 0.
        EXPECT_EQ(alphas, (std::vector<int>{25, 51, 76, 102, 127, 153, 178, 204, 229, 255, 255}));
        EXPECT_EQ(number_.GetState(), 0);
    }
}

TEST_F(DemoPanels, CommandsReachTheSceneThroughItsContext)
{
    box_.AddMessage(&Line(0, Speaker, Smile, "一", false));
    CDemoMessageCommand show(0);
    RunCommand(show);
    EXPECT_EQ(box_.GetShownIndex(), 0);

    // Side 1 with value 321: the figure must stand at x 380 and show 321.
    CDamageNumberShowCommand showNumber(1, 321);
    RunCommand(showNumber);
    EXPECT_TRUE(number_.IsVisible());
    EXPECT_EQ(number_.GetX(), 380);
    EXPECT_EQ(number_.GetNumber().GetValue(), 321);
    CDamageNumberHideCommand hide;
    RunCommand(hide);
    EXPECT_FALSE(number_.IsVisible());
}

TEST_F(DemoPanels, CommandsOutsideTheDemoDoNothing)
{
    // The commands run against a plain scene context instead of context_, and the fixture's box
    // and number must stay as they were.
    CSceneContext plain;
    plain.pass = true;
    CDemoMessageCommand show(0);
    CDamageNumberShowCommand showNumber(1, 321);
    show.Dispatch(plain);
    showNumber.Dispatch(plain);
    EXPECT_EQ(box_.GetShownIndex(), -1);
    EXPECT_EQ(number_.GetNumber().GetValue(), 0);
}

TEST_F(DemoPanels, BackgroundCommandsSetTheSwitchAndEndTheTurn)
{
    // BackVelocity and BackDrawEnabled are globals; they are saved here and restored at the end so
    // later tests start from the same values.
    const int savedVelocity = BackVelocity;
    const bool savedDrawing = BackDrawEnabled;
    CSmartPointer<CCommandBlock> block(new CCommandBlock);
    block->AddCommand(std::make_unique<CBackVelocityCommand>(17));
    block->AddCommand(std::make_unique<CBackDrawCommand>(0));
    block->AddCommand(std::make_unique<CBackDrawCommand>(1));
    // The runner executes one command per Run, so the three calls give velocity 17, then drawing
    // off with 0, then drawing on with 1.
    CRetryCommandList runner;
    runner.SetBlock(block);
    context_.pass = true;
    runner.Run(context_);
    EXPECT_EQ(BackVelocity, 17);
    EXPECT_EQ(runner.GetProgramCounter(), 1) << "one command a turn";
    runner.Run(context_);
    EXPECT_FALSE(BackDrawEnabled);
    runner.Run(context_);
    EXPECT_TRUE(BackDrawEnabled) << "only 1 switches drawing on";
    BackVelocity = savedVelocity;
    BackDrawEnabled = savedDrawing;
}

} // namespace

namespace {

using namespace QLN;
using namespace QLN::Demo;

// Status-panel fixture: both drop gauges get a maximum of 1000 and start at 100.
class DemoPanelsStatus : public testing::Test {
protected:
    void SetUp() override
    {
        panel_.OnInit(world_.context);
        for (int type : {CDemoStatusPanel::HpDrop, CDemoStatusPanel::EnDrop}) {
            ASSERT_NE(panel_.GetGauge(type), nullptr);
            panel_.GetGauge(type)->GetMaximum().SetValue(1000);
            panel_.GetGauge(type)->SetValue(100);
        }
    }
    // Runs the update pass for the given number of frames, recording the chosen gauge's value
    // after each one.
    std::vector<int> Run(int type, int frames)
    {
        std::vector<int> values;
        world_.context.pass = true;
        for (int frame = 0; frame < frames; ++frame) {
            panel_.Update(world_.context);
            values.push_back(panel_.GetGauge(type)->GetValue());
        }
        return values;
    }

    StoryTest::StoryWorld world_;
    CDemoStatusPanel panel_{1};
};

TEST_F(DemoPanelsStatus, DropRunsFifteenFramesAndStopsAtZero)
{
    panel_.StartGaugeDrop(250, CDemoStatusPanel::HpDrop);
    EXPECT_EQ(panel_.GetState(), CDemoStatusPanel::HpDrop);
    // A drop larger than the value still ends after 15 frames, at 0 and no lower, with the state
    // back at NoDrop.
    const std::vector<int> values = Run(CDemoStatusPanel::HpDrop, 15);
    EXPECT_EQ(values.front(), 94);
    EXPECT_EQ(values.back(), 0) << "not below zero";
    EXPECT_EQ(panel_.GetState(), CDemoStatusPanel::NoDrop);
    EXPECT_EQ(panel_.GetGauge(CDemoStatusPanel::EnDrop)->GetValue(), 100) << "the other gauge stays";
}

TEST_F(DemoPanelsStatus, SecondDropReplacesTheFirst)
{
    panel_.StartGaugeDrop(60, CDemoStatusPanel::HpDrop);
    // After 5 of its frames the 60 drop stands at 80; the EN drop started next takes over, and the
    // HP gauge is not moved again.
    EXPECT_EQ(Run(CDemoStatusPanel::HpDrop, 5).back(), 80);
    panel_.StartGaugeDrop(30, CDemoStatusPanel::EnDrop);
    Run(CDemoStatusPanel::EnDrop, 15);
    EXPECT_EQ(panel_.GetGauge(CDemoStatusPanel::HpDrop)->GetValue(), 80) << "the HP drop was left where it stood";
    EXPECT_EQ(panel_.GetGauge(CDemoStatusPanel::EnDrop)->GetValue(), 70);
    // Type 7 is neither drop type, so nothing moves.
    panel_.StartGaugeDrop(10, 7);
    Run(CDemoStatusPanel::EnDrop, 3);
    EXPECT_EQ(panel_.GetGauge(CDemoStatusPanel::EnDrop)->GetValue(), 70) << "an unknown type drops nothing";
}

TEST_F(DemoPanelsStatus, CaptionsByRecord)
{
    // The caption is the label under RoleKey; kinds 0 to 3 each give their own caption, and kind 4
    // changes nothing.
    auto& label = dynamic_cast<CTextLabel&>(*panel_.FindChild(CDemoStatusPanel::RoleKey));
    const char* captions[] = {"攻撃", "反撃", "援攻", "援防"};
    for (int kind = 0; kind < 4; ++kind) {
        panel_.SetCaption(kind);
        EXPECT_EQ(label.GetFont().GetText(), Sjis(captions[kind])) << kind;
    }
    panel_.SetCaption(4);
    EXPECT_EQ(label.GetFont().GetText(), Sjis("援防")) << "an unknown kind leaves the caption";
}

} // namespace
