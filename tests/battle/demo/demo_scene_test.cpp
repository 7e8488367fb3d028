// The battle demo scene run in process over a plain hit: the timeline runs
// from the first frame, the fade-out starts once the last step has ended,
// the panels show the two records on their sides, and the exchange and its
// units are the same afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "battle/backgrounds/back_settings.h"
#include "battle/demo/battle_demo.h"
#include "battle/demo/demo_status_panel.h"
#include "database/weapon_action.h"
#include "framework/input_node.h"
#include "framework/movie/keyframe.h"
#include "framework/movie/movie_layer.h"
#include "framework/widgets/fade_layer.h"
#include "platform/text_codec.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/unit.h"
#include "tests/story/story_world.h"

namespace {

using namespace QLN;
using namespace QLN::Demo;

class DemoScene : public testing::Test {
protected:
    DemoScene()
    {
        world_.context.exchange = CSmartPointer<CBattleExchange>::Link(&exchange_);
        for (int record = 0; record < 2; ++record) {
            units_[record].status.battle.hp = 1000;
            exchange_.records[record].unit = CSmartPointer<SLG::CUnit>::Link(&units_[record]);
        }
        weapon_ = CreateWeaponAction(WeaponKind::FIGHT);
        exchange_.records[0].action.weapon = CSmartPointer<CWeaponAction>::Link(weapon_.get());
        exchange_.records[0].action.damage = 300;
        exchange_.records[1].reaction.outcome = OutcomeHit;
    }

    // One frame as the loop runs it: the scene, then the fade layer.
    void RunFrame(CBattleDemo& demo)
    {
        world_.context.pass = true;
        demo.Dispatch(world_.context);
        world_.Game().GetFadeLayer()->Dispatch(world_.context);
        world_.context.pass = false;
        demo.Dispatch(world_.context);
    }

    int TimelineFrames(CBattleDemo& demo)
    {
        int frames = 0;
        // A step's frames are its longest layer's (the plain hit's steps all
        // have one layer that counts); a step that shows nothing still takes
        // the frame in which it latches its end.
        for (int index = 0; index < demo.GetTimeline().CountSteps(); ++index) {
            auto& clip = dynamic_cast<CMovieClip&>(*demo.GetTimeline().GetStep(index));
            auto* layer = dynamic_cast<CMovieLayer*>(clip.FindChild(0));
            if (layer == nullptr) {
                ++frames;
                continue;
            }
            int layerFrames = 0;
            for (int keyframe = 0; keyframe < layer->GetKeyframeCount(); ++keyframe)
                layerFrames += layer->GetKeyframe(keyframe)->GetDuration();
            frames += std::max(layerFrames, 1);
        }
        return frames;
    }

    StoryTest::StoryWorld world_;
    CBattleExchange exchange_;
    SLG::CUnit units_[2];
    std::unique_ptr<CWeaponAction> weapon_;
};

TEST_F(DemoScene, PlaysEveryStepThenFadesOut)
{
    for (int player : {0, 1}) {
        SCOPED_TRACE(player);
        exchange_.attackerIsPlayer = player;
        CBattleDemo demo;
        demo.OnInit(world_.context);
        EXPECT_EQ(Battle::BackVelocity, player == 1 ? 5 : 15);
        EXPECT_EQ(demo.GetState(), CBattleDemo::StateFadingIn);
        EXPECT_FALSE(world_.Input().IsLocked());
        const int stepFrames = TimelineFrames(demo);
        ASSERT_GT(stepFrames, CBattleDemo::FadeFrames);

        int frame = 0;
        while (demo.GetState() != CBattleDemo::StateFadingOut && frame < 1000) {
            RunFrame(demo);
            ++frame;
        }
        // Not 15 frames later: the timeline ran while the scene faded in.
        EXPECT_EQ(frame, stepFrames + 1) << "the fade-out starts the frame after the last step ended";
        EXPECT_TRUE(demo.GetTimeline().IsFinished());
        EXPECT_TRUE(world_.Input().IsLocked());
        for (int fade = 0; fade < CBattleDemo::FadeFrames; ++fade) RunFrame(demo);
        EXPECT_FALSE(world_.Game().GetFadeLayer()->IsFading());
        world_.Input().SetLocked(false);
    }
}

TEST_F(DemoScene, PanelsShowTheRecordsOnTheirSides)
{
    exchange_.attackerIsPlayer = 1;
    CBattleDemo demo;
    demo.OnInit(world_.context);
    const auto caption = [&](int xIndex) {
        return dynamic_cast<CTextLabel&>(*demo.GetPanel(xIndex).FindChild(CDemoStatusPanel::RoleKey))
            .GetFont()
            .GetText();
    };
    EXPECT_EQ(caption(1), Sjis("攻撃")) << "a player attacker's panel is the right one";
    EXPECT_EQ(caption(0), Sjis("反撃"));
    EXPECT_EQ(demo.GetPanel(0).GetX(), 10);
    EXPECT_EQ(demo.GetPanel(1).GetX(), 388);
}

TEST_F(DemoScene, ChangesNeitherTheExchangeNorTheUnits)
{
    const int hpBefore = units_[1].status.GetHp();
    const int enBefore = units_[0].status.GetEn();
    const int damageBefore = exchange_.records[0].action.damage;
    {
        CBattleDemo demo;
        demo.OnInit(world_.context);
        for (int frame = 0; frame < 400; ++frame) RunFrame(demo);
        EXPECT_EQ(demo.GetState(), CBattleDemo::StateFadingOut);
    }
    EXPECT_EQ(units_[1].status.GetHp(), hpBefore);
    EXPECT_EQ(units_[0].status.GetEn(), enBefore);
    EXPECT_EQ(exchange_.records[0].action.damage, damageBefore);
    EXPECT_EQ(exchange_.records[1].reaction.outcome, OutcomeHit);
    EXPECT_EQ(exchange_.records[0].unit.get(), &units_[0]);
    world_.Input().SetLocked(false);
}

} // namespace
