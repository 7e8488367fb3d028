// The condition notice (mode 37): the notice of the code it takes, centred
// in its frame, until a left click closes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/widgets/text_switch.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tactics/modes/condition_notice_mode.h"
#include "tactics/modes/mode_id.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::FieldBattle;

// Each case pushes a code, opens the notice through a caller, and checks that the code was taken
// off the stack and that the frame sits at (160, 190). It also checks that the label of the
// matching text is centred in a 300 by 100 area. A left tap at frame 14 must then close the notice
// and leave the stack empty.
TEST(ConditionNotice, ShowsTheNoticeOfItsCodeCentredUntilALeftClick)
{
    struct Case {
        int code;
        // A code with no text shows an empty switch: no current label and a size of 0 by 0.
        const char* text;   // null: no notice, only the frame
        int size;           // 0: the label's default
    };
    const Case cases[] = {
        {0, "勝利条件が変わりました", 0},
        {1, "敗北条件が変わりました", 16},
        {2, "熟練度条件が変わりました", 16},
        {3, "熟練度を獲得しました", 16},
        {4, "中断データを保存できませんでした", 16},
        {5, nullptr, 0},
    };
    // Taken from a fresh label, so a case whose size is 0 is compared with the label's default
    // height.
    const int defaultSize = CTextLabel().GetFont().GetHeight();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        FieldBattle battle("14 tap left\n");
        battle.world->PushValue(test.code);
        auto driver = std::make_unique<CCallerMode>(ModeConditionNotice);
        CCallerMode& caller = *driver;
        battle.Start(std::move(driver));
        ASSERT_TRUE(battle.RunUntil([&] { return battle.modeStack->GetCurrentType() == ModeConditionNotice; }, 5));
        auto& notice = dynamic_cast<CConditionNoticeMode&>(*battle.modeStack->GetCurrentScene());
        EXPECT_EQ(battle.world->CountValues(), 0) << "the code was taken";
        EXPECT_EQ(notice.GetX(), 160);
        EXPECT_EQ(notice.GetY(), 190);

        auto& texts = BuiltChild<CTextSwitch>(notice, CConditionNoticeMode::TextKey);
        int width = 0;
        int height = 0;
        texts.GetSize(width, height);
        CTextLabel* label = texts.GetCurrentChild();
        if (test.text == nullptr) {
            EXPECT_EQ(label, nullptr);
            EXPECT_EQ(std::make_pair(width, height), std::make_pair(0, 0));
        } else {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(ToUtf8(label->GetFont().GetText()), test.text);
            EXPECT_EQ(label->GetFont().GetHeight(), test.size == 0 ? defaultSize : test.size);
            EXPECT_GT(width, 0);
            // A label 200 wide would sit at x = (300 - 200) / 2 = 50.
            EXPECT_EQ(label->GetX(), (300 - width) / 2);
            EXPECT_EQ(label->GetY(), (100 - height) / 2);
        }

        ASSERT_TRUE(battle.RunUntil([&] { return battle.modeStack->GetCurrentType() != ModeConditionNotice; }, 30));
        EXPECT_EQ(caller.resumedBy, std::vector<int>{ModeConditionNotice});
        EXPECT_EQ(battle.world->CountValues(), 0) << "the notice leaves nothing";
        // After the notice closes, the input is expected to be locked.
        EXPECT_TRUE(battle.game.Input().IsLocked());
    }
}

// The right tap comes at frame 8, and 20 frames later the notice must still be the current mode.
TEST(ConditionNotice, ARightClickDoesNotCloseIt)
{
    FieldBattle battle("8 tap right\n");
    battle.world->PushValue(3);
    battle.Start(std::make_unique<CCallerMode>(ModeConditionNotice));
    battle.RunUntil([] { return false; }, 20);
    EXPECT_EQ(battle.modeStack->GetCurrentType(), ModeConditionNotice);
}

} // namespace
} // namespace QLN::SLG
