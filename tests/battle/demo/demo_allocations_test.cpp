// Once started, the battle demo allocates nothing in any frame, not even when
// a line appears (its face and text were made at the start): played over the
// demo data with the heaviest fixture exchange (cut-ins that blink by keep
// references, a clip per weapon, a line at every blow).
#include <gtest/gtest.h>

#include "battle/demo/battle_demo.h"
#include "framework/widgets/fade_layer.h"
#include "platform/plane.h"
#include "tests/app/demo_exchange.h"
#include "tests/support/allocation_counter.h"

namespace {

using namespace QLN;

TEST(DemoSceneMemory, StartedFramesAllocateNothing)
{
    Testing::CDemoExchange exchange(DemoData::LooseTree, "heaviest.txt");
    CSceneContext& context = exchange.Story().context;
    CSmartPointer<CFastPlane> screen = CSmartPointer<CFastPlane>::Link(exchange.Story().Game().GetScreen().GetSecondary());
    context.screen = &screen;
    CFadeLayer& fade = *exchange.Story().Game().GetFadeLayer();
    Demo::CBattleDemo demo;
    demo.OnInit(context);
    int linesShown = 0;
    for (int frame = 1; frame < 2000 && !(demo.GetState() == Demo::CBattleDemo::StateFadingOut && !fade.IsFading());
         ++frame) {
        const int shown = demo.GetMessageBox().GetShownIndex();
        const long before = Testing::CountAllocations();
        context.pass = true;
        demo.Dispatch(context);
        fade.Dispatch(context);
        context.pass = false;
        demo.Dispatch(context);
        EXPECT_EQ(Testing::CountAllocations() - before, 0)
            << "frame " << frame << " of step " << demo.GetTimeline().GetCurrent();
        linesShown += demo.GetMessageBox().GetShownIndex() != shown;
    }
    EXPECT_TRUE(demo.GetTimeline().IsFinished());
    EXPECT_GE(linesShown, 4) << "the frames that show a line are among those checked";
    exchange.Story().Input().SetLocked(false);
}

} // namespace
