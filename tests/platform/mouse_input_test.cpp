// The pointer as the game reads it: its position comes from the device's
// moves, so a position the game set (a pointer glided onto a cell) rests
// until the device moves; a click where the device's pointer rests leaves it.
#include "platform/mouse_input.h"

#include <gtest/gtest.h>

#include <string>

namespace QLN {
namespace {

std::string Where(const CMouseInput& mouse)
{
    int x = 0;
    int y = 0;
    mouse.GetPos(x, y);
    return std::to_string(x) + "," + std::to_string(y);
}

TEST(MouseInput, APositionTheGameSetRestsUntilTheDeviceMoves)
{
    CInputLatch latch;
    CMouseInput mouse;
    latch.SetMouse(100, 200);
    mouse.Update(latch.Latch());
    EXPECT_EQ(Where(mouse), "100,200");

    mouse.SetPos(300, 40);
    mouse.Update(latch.Latch());
    EXPECT_EQ(Where(mouse), "300,40") << "no move reported: the pointer rests where the game put it";

    latch.SetMouseAtButton(100, 200);
    latch.SetButton(false, true);
    mouse.Update(latch.Latch());
    EXPECT_EQ(Where(mouse), "300,40") << "a click where the device's pointer rests";
    EXPECT_TRUE(mouse.IsPush(MouseButton::Left));

    latch.SetMouse(100, 200);
    mouse.Update(latch.Latch());
    EXPECT_EQ(Where(mouse), "100,200") << "a move, though back to where the device's pointer was";

    mouse.SetPos(300, 40);
    latch.SetMouseAtButton(50, 60);
    latch.SetButton(false, false);
    mouse.Update(latch.Latch());
    EXPECT_EQ(Where(mouse), "50,60") << "a touch lands where it touched";
    EXPECT_TRUE(mouse.IsRelease(MouseButton::Left));
}

} // namespace
} // namespace QLN
