// The battle demo's timeline over hand-built latched steps: one step shown
// at a time, the frames each one lasts, and at most one step ending a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/demo/demo_timeline.h"
#include "battle/demo/one_shot_clip.h"
#include "framework/movie/keyframe.h"
#include "framework/movie/movie_layer.h"

namespace {

using namespace QLN;
using namespace QLN::Demo;

// Logs its name when drawn.
class CDrawnNode : public CNode {
public:
    CDrawnNode(std::string name, std::string& log) : name_(std::move(name)), log_(log) {}
    void Draw(CSceneContext&) override { log_ += name_; }

private:
    std::string name_;
    std::string& log_;
};

struct TimelineFixture {
    // A latched step of one layer that shows `name` for `frames` frames.
    void AddStep(const char* name, int frames)
    {
        auto keyframe = std::make_unique<CKeyframe>();
        keyframe->AdoptTarget(std::make_unique<CDrawnNode>(name, log));
        keyframe->SetDuration(frames);
        auto layer = std::make_unique<CMovieLayer>();
        layer->SetKeyframeCount(1);
        layer->SetKeyframe(std::move(keyframe), 0);
        auto step = std::make_unique<COneShotClip>();
        step->AddChild(std::move(layer), 0);
        timeline.AddStep(std::move(step));
    }

    // What each frame drew, until the timeline finished or `limit` frames.
    std::vector<std::string> Play(int limit = 100)
    {
        std::vector<std::string> drawn;
        while (!timeline.IsFinished() && static_cast<int>(drawn.size()) < limit) {
            log.clear();
            context.pass = true;
            timeline.Dispatch(context);
            context.pass = false;
            timeline.Dispatch(context);
            drawn.push_back(log);
        }
        return drawn;
    }

    std::string log;
    CSceneContext context;
    CDemoTimeline timeline;
};

TEST(DemoTimeline, ShowsOneStepAtATimeForItsFrames)
{
    TimelineFixture fixture;
    fixture.AddStep("A", 2);
    fixture.AddStep("B", 1);
    fixture.AddStep("C", 3);
    fixture.timeline.Reset(fixture.context);
    // The frames add up to the steps' durations; the draw pass of the frame
    // in which a step ends already shows the next one.
    EXPECT_EQ(fixture.Play(), (std::vector<std::string>{"A", "B", "C", "C", "C", ""}));
}

TEST(DemoTimeline, StepsKeyedByTheirIndex)
{
    TimelineFixture fixture;
    fixture.AddStep("A", 1);
    fixture.AddStep("B", 1);
    ASSERT_EQ(fixture.timeline.CountSteps(), 2);
    EXPECT_EQ(fixture.timeline.GetStep(1)->GetKey(), 1);
    EXPECT_EQ(fixture.timeline.GetStep(1)->GetParent().get(), &fixture.timeline);
    EXPECT_EQ(fixture.timeline.GetStep(2), nullptr);
}

TEST(DemoTimeline, AtMostOneStepEndsAFrame)
{
    TimelineFixture fixture;
    fixture.AddStep("A", 1);
    fixture.AddStep("B", 1);
    fixture.AddStep("C", 1);
    // Latched before they run: still one step per frame.
    for (int index = 0; index < 3; ++index) fixture.timeline.GetStep(index)->SetState(1);
    CSceneContext& context = fixture.context;
    for (int frame = 1; frame <= 3; ++frame) {
        context.pass = true;
        fixture.timeline.Dispatch(context);
        EXPECT_EQ(fixture.timeline.GetCurrent(), frame);
    }
    EXPECT_TRUE(fixture.timeline.IsFinished());
}

TEST(DemoTimeline, DrawPassNeverAdvancesAndInactiveStillRuns)
{
    TimelineFixture fixture;
    fixture.AddStep("A", 1);
    fixture.timeline.SetActive(false);
    fixture.timeline.SetVisible(false);
    fixture.context.pass = false;
    fixture.timeline.GetStep(0)->SetState(1);
    fixture.timeline.Dispatch(fixture.context);
    EXPECT_EQ(fixture.timeline.GetCurrent(), 0) << "the draw pass moved on";
    EXPECT_EQ(fixture.log, "A") << "an invisible timeline still draws its step";
    fixture.context.pass = true;
    fixture.timeline.Dispatch(fixture.context);
    EXPECT_TRUE(fixture.timeline.IsFinished()) << "an inactive timeline still runs";
}

TEST(DemoTimeline, EmptyTimelineIsFinishedAndDispatchesNothing)
{
    TimelineFixture fixture;
    fixture.timeline.Reset(fixture.context);
    EXPECT_TRUE(fixture.timeline.IsFinished());
    fixture.context.pass = true;
    fixture.timeline.Dispatch(fixture.context);
    EXPECT_EQ(fixture.timeline.GetCurrent(), 0);
}

} // namespace
