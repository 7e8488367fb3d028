// The adventure commands: what each element's emitter appends, and what the
// window, fade, party and next-chapter commands do when run.
#include <gtest/gtest.h>

#include <functional>

#include "framework/name_table.h"
#include "framework/script/call_command.h"
#include "framework/script/fade_command.h"
#include "framework/script/script_keywords.h"
#include "framework/widgets/fade_layer.h"
#include "story/adventure/adv_emitters.h"
#include "story/adventure/adv_program.h"
#include "tactics/modes/mode_id.h"
#include "tests/story/adventure/adv_world.h"

namespace QLN {
namespace {

using AdvTest::AdvBlockText;
using AdvTest::AdvWorld;

// SetUp registers NARRATE as the program's first function, which gives it the number 9 that the
// call case expects.
class AdvCommands : public testing::Test {
protected:
    void SetUp() override
    {
        adventure_.AddNames();
        program_.RegisterFunction("NARRATE", CSmartPointer<CCommandBlock>(new CCommandBlock));
    }

    // Each emitter runs on its own empty block, so the returned text holds only that emitter's
    // commands; the fixture's context, though, is shared by all cases.
    std::string Emit(const std::function<void(CCommandBlock&)>& emit)
    {
        CCommandBlock block;
        emit(block);
        return AdvBlockText(block);
    }

    AdvWorld adventure_;
    CAdvProgram program_;
};

TEST_F(AdvCommands, ElementsCompileIntoTheirCommands)
{
    // The msg cases store their texts in this shared context, so the fourth push, the text's
    // index, reads 0, 1 and 2 in table order. An unknown chara also makes its expression -1.
    CAdvContext& context = adventure_.context;
    const CBackTable& backs = context.backs;
    struct Case {
        const char* what;
        std::function<void(CCommandBlock&)> emit;
        const char* commands;
    };
    // In the party cases -1 is pushed first, under the known ids in their given order, and unknown
    // names push nothing; CLEAR pushes nothing at all. A call of a function never registered emits
    // no command.
    const Case cases[] = {
        {"msg", [&](CCommandBlock& b) { EmitMsgCommand({1, "MIRA", "SMILE", "", 1}, context, b); },
         "PUSH 1, PUSH 3, PUSH 1, PUSH 0, PUSH 1, CALL 0"},
        {"msg of an unknown expression", [&](CCommandBlock& b) { EmitMsgCommand({0, "MIRA", "CRY", "", 0}, context, b); },
         "PUSH 0, PUSH 3, PUSH -1, PUSH 1, PUSH 0, CALL 0"},
        {"msg of an unknown chara", [&](CCommandBlock& b) { EmitMsgCommand({0, "NOBODY", "SMILE", "", 0}, context, b); },
         "PUSH 0, PUSH -1, PUSH -1, PUSH 2, PUSH 0, CALL 0"},
        {"state", [](CCommandBlock& b) { EmitWindowCtrl({1, CWindowCtrlCommand::Visible, 1}, b); }, "PUSH 1, WINDOW 2 on"},
        {"wait INPUT", [](CCommandBlock& b) { EmitWaitCall(WaitInput, b); }, "CALL 2"},
        {"wait BGM", [](CCommandBlock& b) { EmitWaitCall(WaitBgm, b); }, "CALL 3"},
        {"wait SE waits for the fade", [](CCommandBlock& b) { EmitWaitCall(WaitSe, b); }, "CALL 5"},
        {"wait FADE", [](CCommandBlock& b) { EmitWaitCall(WaitFade, b); }, "CALL 5"},
        {"back of an unknown id", [&](CCommandBlock& b) { EmitBackCommand("NOWHERE", backs, b); }, "PUSH -1, CALL 1"},
        {"se PLAY", [](CCommandBlock& b) { EmitSoundEffect({SoundCtrlPlay, "CHIME"}, b, AdvWaitSoundState); }, "PUSH 2, SE 1"},
        {"se WAIT", [](CCommandBlock& b) { EmitSoundEffect({SoundCtrlWait, "CHIME"}, b, AdvWaitSoundState); }, "PUSH 2, CALL 4"},
        {"se WAIT in a stage", [](CCommandBlock& b) { EmitSoundEffect({SoundCtrlWait, "CHIME"}, b, SLG::ModeWaitSound); }, "PUSH 2, CALL 56"},
        {"fade", [](CCommandBlock& b) { EmitFade({FadeUncover, 30, FadeWhite}, b); }, "PUSH 1, PUSH 30, PUSH 1, FADE"},
        {"call", [&](CCommandBlock& b) { EmitFunctionCall("NARRATE", program_, b); }, "CALL 9"},
        {"call of no function", [&](CCommandBlock& b) { EmitFunctionCall("LATER", program_, b); }, ""},
        {"next", [&](CCommandBlock& b) { EmitNextScenario("02_T", context, b); }, "NEXT 1"},
        {"next of no chapter", [&](CCommandBlock& b) { EmitNextScenario("99_X", context, b); }, "NEXT -1"},
        {"valid CLEAR", [&](CCommandBlock& b) { EmitPartyCtrl({CPartyCtrlCommand::Clear, {"ALLY_A"}}, b); }, "PARTY 2"},
        {"valid ADD skips unknown names",
         [&](CCommandBlock& b) { EmitPartyCtrl({CPartyCtrlCommand::Add, {"ALLY_A", "NOBODY", "ALLY_B"}}, b); },
         "PUSH -1, PUSH 4, PUSH 6, PARTY 0"},
        {"valid ADD of nobody", [&](CCommandBlock& b) { EmitPartyCtrl({CPartyCtrlCommand::Add, {}}, b); }, "PUSH -1, PARTY 0"},
        {"scenario", [](CCommandBlock& b) { EmitHeroRouteCall(b); }, "CALL 7"},
        {"end of a body", [](CCommandBlock& b) { EmitReturn(b); }, "RETURN"},
    };
    for (const Case& c : cases) EXPECT_EQ(Emit(c.emit), c.commands) << c.what;
}

// The backslash-n in the text is stored as a line feed, and an empty text still takes the next
// index. Each msg emits six commands with the text index fourth, so command 3 belongs to the first
// msg and command 9 to the second.
TEST_F(AdvCommands, MessagesStoreTheirTextsInOrderWithLineFeeds)
{
    CCommandBlock block;
    EmitMsgCommand({0, "MIRA", "DEFAULT", "abcd\\nefgh", 0}, adventure_.context, block);
    EmitMsgCommand({1, "MIRA", "DEFAULT", "", 0}, adventure_.context, block);
    EXPECT_EQ(adventure_.context.GetText(0), "abcd\nefgh");
    EXPECT_EQ(adventure_.context.GetText(1), "");
    EXPECT_EQ(block.GetCommand(3)->GetOperand(), 0);
    EXPECT_EQ(block.GetCommand(9)->GetOperand(), 1);
}

TEST_F(AdvCommands, WindowCommandsActivateDimShowAndHide)
{
    struct Case {
        int side, ctrl, flag;
        bool visible;
        int alpha;
    };
    const Case cases[] = {
        {0, CWindowCtrlCommand::Visible, 1, true, 255},
        {1, CWindowCtrlCommand::Invalid, 1, false, 127},
        {1, CWindowCtrlCommand::Visible, 0, false, 255},
        {0, CWindowCtrlCommand::Valid, 0, false, 255},
        {5, CWindowCtrlCommand::Visible, 1, false, 255},   // no such window
    };
    for (const Case& c : cases) {
        // Every case gets its own world; side & 1 picks the window the case reads, so side 5 reads
        // window 1, which the command for the missing window 5 must leave as it was.
        AdvWorld adventure;
        // The window is made inactive first so that the command's effect on alpha shows.
        adventure.windows[c.side & 1].SetActive(false);
        CCommandBlock block;
        EmitWindowCtrl({c.side, c.ctrl, c.flag}, block);
        adventure.Execute(block);
        const CMessageWindow& window = adventure.windows[c.side & 1];
        EXPECT_EQ(window.IsVisible(), c.visible) << c.side << " " << c.ctrl;
        // Alpha is checked by command kind alone: after SetActive(false) only Valid brings the
        // window to 255, and every other case expects 127.
        EXPECT_EQ(window.GetAlpha(), c.ctrl == CWindowCtrlCommand::Valid ? 255 : 127) << c.side << " " << c.ctrl;
        // The side the emitter pushed must be consumed by the window command.
        EXPECT_EQ(adventure.context.CountValues(), 0);
    }
}

// Traced with ALLY_A as 4 and ALLY_B as 6: adding to {1, 6} gives {1, 4, 6}, while deleting B and
// A from it removes 6 and ignores 4, which is not in the party.
TEST_F(AdvCommands, PartyCommandsChangeThePartyAndLeaveTheStackAsItWas)
{
    struct Case {
        const char* what;
        PartyRecord record;
        std::set<int> party;
    };
    const Case cases[] = {
        {"add", {CPartyCtrlCommand::Add, {"ALLY_A", "NOBODY", "ALLY_B"}}, {1, 4, 6}},
        {"delete, one not in the party", {CPartyCtrlCommand::Del, {"ALLY_B", "ALLY_A"}}, {1}},
        {"clear", {CPartyCtrlCommand::Clear, {}}, {}},
        {"add nobody", {CPartyCtrlCommand::Add, {}}, {1, 6}},
    };
    for (const Case& c : cases) {
        adventure_.Database().campaign.party = {1, 6};
        // 77 sits under the command's own pushes and must be the only value left afterwards, so
        // each party kind consumes exactly what its emitter pushed.
        adventure_.context.PushValue(77);
        CCommandBlock block;
        EmitPartyCtrl(c.record, block);
        adventure_.Execute(block);
        EXPECT_EQ(adventure_.Database().campaign.party, c.party) << c.what;
        EXPECT_EQ(adventure_.context.CountValues(), 1) << c.what;
        EXPECT_EQ(adventure_.context.TopValue(), 77) << c.what;
        adventure_.context.PopValue();
    }
}

// A bare Add command runs with nothing pushed, not even the -1 that normally ends its list; it
// must stop at the empty stack and change nothing.
TEST_F(AdvCommands, PartyCommandStopsAtTheBottomOfAnEmptyStack)
{
    adventure_.Database().campaign.party = {};
    CCommandBlock block;
    block.AddCommand(std::make_unique<CPartyCtrlCommand>(CPartyCtrlCommand::Add));
    adventure_.Execute(block);
    EXPECT_TRUE(adventure_.Database().campaign.party.empty());
}

TEST_F(AdvCommands, NextSetsTheCampaignsNextChapter)
{
    for (const char* name : {"02_T", "99_X"}) {
        CCommandBlock block;
        EmitNextScenario(name, adventure_.context, block);
        adventure_.Execute(block);
        // 02_T resolves to chapter 1 and 99_X to none, -1; the first character of the name picks
        // which value is expected.
        EXPECT_EQ(adventure_.Database().campaign.nextScenario, name[0] == '0' ? 1 : -1) << name;
    }
}

TEST_F(AdvCommands, FadeCoversAndUncoversAndOnlyRecoloursWhileRunning)
{
    CFadeLayer& layer = adventure_.Fade();
    // runFade only starts a fade; finish then updates the layer until it stops fading, giving up
    // after 100 frames so a fade that never ends cannot hang the test.
    const auto runFade = [&](int direction, int frames, int colour) {
        CCommandBlock block;
        EmitFade({direction, frames, colour}, block);
        adventure_.Execute(block);
    };
    const auto finish = [&] {
        for (int frame = 0; frame < 100 && layer.IsFading(); ++frame) layer.Update(adventure_.context);
    };
    // Clears to grey, draws the layer and reads the centre pixel without its top byte, so where
    // the layer fully covers the result is the fade's colour.
    const auto drawnColour = [&] {
        adventure_.screen->Clear(0x808080);
        adventure_.context.pass = false;
        layer.Dispatch(adventure_.context);
        return adventure_.screen->GetPixel(320, 240) & 0xFFFFFF;
    };
    runFade(FadeCover, 10, FadeBlack);
    EXPECT_TRUE(layer.IsFading());
    // The cover begun above keeps running, so the screen ends covered, only now in white.
    runFade(FadeUncover, 10, FadeWhite);   // during the fade: only the colour changes
    finish();
    EXPECT_EQ(drawnColour(), 0xFFFFFFu) << "covered in white";
    runFade(FadeUncover, 5, 7);   // a colour from a bad file is black
    finish();
    EXPECT_FALSE(layer.IsVisible()) << "uncovered";
    // A zero-frame cover with the bad colour still ends covered, drawn black.
    runFade(FadeCover, 0, 7);
    finish();
    EXPECT_EQ(drawnColour(), 0x000000u);
    // Each fade command consumes the direction, frame count and colour its emitter pushed.
    EXPECT_EQ(adventure_.context.CountValues(), 0);
}

} // namespace
} // namespace QLN
