// The objective window of every stage type: its three texts, which line
// each row shows for its variable, the click that closes it, and C_01's
// window as drawn.
#include <gtest/gtest.h>

#include "framework/widgets/text_switch.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tactics/modes/mode_id.h"
#include "tests/stages/stage_bench.h"
#include "tests/support/golden_image.h"

namespace QLN::SLG {
namespace {

using Testing::StageBench;
using Testing::StageClassRegistration;

// Asks the built stage for its objective mode. The dynamic_cast to a reference throws
// std::bad_cast if the stage makes another class, failing the test at that point.
CObjectiveWindow& ObjectiveWindowOf(StageBench& bench)
{
    CSmartPointer<CCompositeNode> state;
    bench.stage->Create(state, ModeObjective);
    return dynamic_cast<CObjectiveWindow&>(*state);
}

CTextSwitch& Row(CObjectiveWindow& window, int key)
{
    // Each row is the text switch the window built under that key.
    return BuiltChild<CTextSwitch>(window, key);
}

// The row's current line in UTF-8; "(none)" for a state without one.
std::string ShownLine(CObjectiveWindow& window, int key)
{
    const CTextLabel* label = Row(window, key).GetCurrentChild();
    // ToUtf8 converts the font text so it compares with the UTF-8 literals in the tests. The
    // const_cast lets GetFont be called through the const label pointer.
    return label != nullptr ? ToUtf8(const_cast<CTextLabel*>(label)->GetFont().GetText()) : "(none)";
}

TEST(ObjectiveWindow, EachStageTypeShowsItsThreeTexts)
{
    struct Case {
        int type;
        const char* victory;
        const char* defeat;
        const char* bonus;
    };
    // One case per stage type; T05 and H05 show the same three lines.
    const Case cases[] = {
        {StageC01, "・敵の全滅", "・味方の全滅", "・4ターン以内の勝利条件の達成"},
        {StageT02, "・敵の全滅", "・味方の全滅", "・8ターン以内の勝利条件の達成"},
        {StageT03, "・敵の全滅", "・味方の全滅", "・5ターン以内の勝利条件の達成"},
        {StageT04, "・敵の全滅", "・味方の全滅", "・10ターン以内の勝利条件の達成"},
        {StageT05, "・ゆらのの撃破", "・味方の誰かの戦闘不能", "・ゆらの撃破前にすべての敵を倒す"},
        {StageH02, "・敵の全滅", "・味方の全滅", "・5ターン以内の勝利条件の達成"},
        {StageH03, "・敵の全滅", "・味方の全滅", "・5ターン以内の勝利条件の達成"},
        {StageH04, "・敵の全滅", "・味方の誰かの戦闘不能", "・6ターン以内の勝利条件の達成"},
        {StageH05, "・ゆらのの撃破", "・味方の誰かの戦闘不能", "・ゆらの撃破前にすべての敵を倒す"},
        {StageC06, "・敵の全滅", "・味方の誰かの戦闘不能", "・ヴォルネ撃破前にすべての敵を倒す"},
    };
    Testing::BattleGame game;
    // The registration spans the whole loop, so every case's Build finds the stage classes.
    StageClassRegistration registration;
    for (const Case& c : cases) {
        // A fresh bench per type on the one game, so no stage's world or stack carries into the
        // next case.
        StageBench bench(game);
        ASSERT_TRUE(bench.Build(c.type));
        CObjectiveWindow& window = ObjectiveWindowOf(bench);
        // OnInit picks each row's line from the world's variables, so it must run before any row
        // is read.
        window.OnInit(bench.world);
        struct RowText {
            int key;
            const char* text;
            int y;
        };
        for (RowText row : {RowText{CObjectiveWindow::VictoryKey, c.victory, 110},
                            RowText{CObjectiveWindow::DefeatKey, c.defeat, 218},
                            RowText{CObjectiveWindow::BonusKey, c.bonus, 327}}) {
            EXPECT_EQ(ShownLine(window, row.key), row.text) << "type " << c.type << " row " << row.key;
            // Position is read from the switch's first label whichever line is current. All three
            // rows stand at x 28, at y 110, 218 and 327.
            const CTextLabel* label = Row(window, row.key).GetChild(0);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetX(), 28) << "type " << c.type << " row " << row.key;
            EXPECT_EQ(label->GetY(), row.y) << "type " << c.type << " row " << row.key;
        }
    }
}

TEST(ObjectiveWindow, EachRowShowsTheLineOfItsVariable)
{
    struct Case {
        const char* what;
        int bonus;
        int defeatState;
        int victoryState;
        const char* victory;
        const char* defeat;
        const char* bonusLine;
    };
    // In C_01, bonus 0 shows the condition, -1 shows "なし", -2 shows "？？？" and -3 shows no line. A
    // defeat state of 1 or a victory state of 2 leaves that row without a line.
    const Case cases[] = {
        {"bonus open", 0, 0, 0, "・敵の全滅", "・味方の全滅", "・4ターン以内の勝利条件の達成"},
        {"bonus taken or forfeited", -1, 0, 0, "・敵の全滅", "・味方の全滅", "なし"},
        {"bonus hidden", -2, 0, 0, "・敵の全滅", "・味方の全滅", "？？？"},
        {"other bonus value", -3, 0, 0, "・敵の全滅", "・味方の全滅", "(none)"},
        {"defeat text changed", 0, 1, 0, "・敵の全滅", "(none)", "・4ターン以内の勝利条件の達成"},
        {"victory text changed", 0, 0, 2, "(none)", "・味方の全滅", "・4ターン以内の勝利条件の達成"},
    };
    Testing::BattleGame game;
    StageClassRegistration registration;
    StageBench bench(game);
    ASSERT_TRUE(bench.Build(StageC01));
    // The window is made once and OnInit is rerun per case, so each call must choose the lines
    // afresh rather than keep the previous case's.
    CObjectiveWindow& window = ObjectiveWindowOf(bench);
    for (const Case& c : cases) {
        bench.world.GetVariable(VarBonusState) = c.bonus;
        bench.world.GetVariable(VarDefeatTextState) = c.defeatState;
        bench.world.GetVariable(VarVictoryTextState) = c.victoryState;
        window.OnInit(bench.world);
        EXPECT_EQ(ShownLine(window, CObjectiveWindow::VictoryKey), c.victory) << c.what;
        EXPECT_EQ(ShownLine(window, CObjectiveWindow::DefeatKey), c.defeat) << c.what;
        EXPECT_EQ(ShownLine(window, CObjectiveWindow::BonusKey), c.bonusLine) << c.what;
    }
}

TEST(ObjectiveWindow, ALeftClickClosesItAndLocksTheInput)
{
    // The input script moves the mouse to (320, 240) and taps the left button; only that tap may
    // close the window.
    Testing::BattleGame game("1 mouse 320 240\n3 tap left\n");
    StageClassRegistration registration;
    StageBench bench(game);
    ASSERT_TRUE(bench.Build(StageC01));
    bench.opener.SetTarget(ModeObjective);
    // At most six frames, stopping as soon as the window has returned to the opener.
    for (int frame = 0; frame < 6 && bench.opener.resumedBy.empty(); ++frame) {
        game.RunFrame(bench.world, *bench.stack);
        // A window that returns within the first two frames closed without waiting for the tap.
        if (frame < 2) {
            EXPECT_TRUE(bench.opener.resumedBy.empty()) << "closed before the click, frame " << frame;
        }
    }
    EXPECT_EQ(bench.opener.resumedBy, std::vector<int>{ModeObjective});
    EXPECT_TRUE(game.Input().IsLocked());
    EXPECT_EQ(bench.world.CountValues(), 0);
}

// C_01's window of chapter 1 over a black screen, against
// tests/fixtures/stages/objective_c01.png; QLN_UPDATE_GOLDEN=1 rewrites it.
TEST(ObjectiveWindow, StageC01WindowMatchesItsGoldenImage)
{
    Testing::BattleGame game;
    StageClassRegistration registration;
    StageBench bench(game);
    CScenario scenario;
    scenario.chapterNumber = 1;
    scenario.title = Sjis("はじまりの野");
    // The scenario supplies the chapter number and title drawn in the window. It lives on the
    // test's stack for the whole test.
    bench.world.scenario = CSmartPointer<CScenario>::Link(&scenario);
    ASSERT_TRUE(bench.Build(StageC01));
    CObjectiveWindow& window = ObjectiveWindowOf(bench);
    window.OnInit(bench.world);
    // Filling the screen with opaque black first gives a fixed background, so the comparison does
    // not depend on earlier screen contents.
    game.Screen().Fill(0xFF000000);
    // The window itself is the frame's root here, not the bench's mode stack.
    game.RunFrame(bench.world, window);
    QLN::Testing::ExpectMatchesGoldenImage(game.Screen(), QLN_FIXTURES "/stages/objective_c01.png");
}

} // namespace
} // namespace QLN::SLG
