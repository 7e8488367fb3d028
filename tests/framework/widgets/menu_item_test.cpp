// A menu entry turns its button's click into its item code.
#include <gtest/gtest.h>

#include <memory>

#include "framework/widgets/button.h"
#include "framework/widgets/menu_item.h"
#include "tests/framework/widgets/widget_world.h"

namespace QLN {
namespace {

TEST(MenuItem, ClickSetsTheMenuStateToTheItemCodeInTheSameFrame)
{
    WidgetTest::WidgetWorld world("1 mouse 15 15\n2 press left\n3 release left");
    CNodeList menu;
    auto item = std::make_unique<CMenuItem>(7);
    // A reference is kept before ownership moves into the menu. The unique_ptr is empty after the
    // move.
    CMenuItem& entry = *item;
    menu.AddChild(std::move(item), 0);
    auto button = std::make_unique<CChoiceButton>();
    button->SetHitRect({0, 0, 40, 20});
    // The hit rect 0,0 to 40,20 contains the scripted pointer at 15,15, so the click lands on this
    // button.
    entry.AddChild(std::move(button), 1);

    world.RunFrame(menu);
    world.RunFrame(menu);
    // After the press in frame 2 nothing is reported. Only the release counts as a click.
    EXPECT_EQ(menu.GetState(), 0);
    world.RunFrame(menu);
    EXPECT_EQ(menu.GetState(), 7);
    // The entry's own state is back to 0 after passing 7 up, so another click can be seen.
    EXPECT_EQ(entry.GetState(), 0) << "the entry is ready for the next click";
}

} // namespace
} // namespace QLN
